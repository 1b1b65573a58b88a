#include "device_library.h"

#include <cctype>
#include <cstdint>
#include <system_error>
#include <type_traits>

#include "foreign_call.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace tq560 {
namespace {

// Each slot of BoundFunctions with the name and ordinal of the function it
// holds, side by side, so that no slot depends on the order of a table.
struct Binding {
    ContractEntry entry;
    void (*store)(BoundFunctions&, void*);
};

template <auto Slot>
void store(BoundFunctions& functions, void* symbol) {
    using Fn = std::remove_reference_t<decltype(functions.*Slot)>;
    functions.*Slot = reinterpret_cast<Fn>(reinterpret_cast<std::uintptr_t>(symbol));
}

constexpr Binding kBindings[] = {
    {{1, "TQ560_OpenDevice"}, &store<&BoundFunctions::openDevice>},
    {{2, "TQ560_CloseDevice"}, &store<&BoundFunctions::closeDevice>},
    {{3, "TQ560_BoardInfo"}, &store<&BoundFunctions::boardInfo>},
    {{6, "TQ560_DI"}, &store<&BoundFunctions::di>},
    {{7, "TQ560_DO"}, &store<&BoundFunctions::doWord>},
    {{12, "TQ560_AD"}, &store<&BoundFunctions::ad>},
    {{13, "TQ560_AD_Scan"}, &store<&BoundFunctions::adScan>},
    {{20, "TQ560_IN8"}, &store<&BoundFunctions::in8>},
    {{21, "TQ560_OUT8"}, &store<&BoundFunctions::out8>},
    {{22, "TQ560_IN16"}, &store<&BoundFunctions::in16>},
    {{23, "TQ560_OUT16"}, &store<&BoundFunctions::out16>},
    {{24, "TQ560_DA_Data"}, &store<&BoundFunctions::daData>},
    {{25, "TQ560_DA_Mode"}, &store<&BoundFunctions::daMode>},
    {{30, "TQ560_CNT_RUN"}, &store<&BoundFunctions::cntRun>},
    {{31, "TQ560_CNT_RD"}, &store<&BoundFunctions::cntRd>},
};

// Every function of the contract is bound once, under its own ordinal.
consteval bool bindingsMatchContract() {
    if (std::size(kBindings) != kContract.size()) return false;
    for (const ContractEntry& c : kContract) {
        int seen = 0;
        for (const Binding& b : kBindings) {
            if (b.entry.name == c.name) {
                if (b.entry.ordinal != c.ordinal) return false;
                ++seen;
            }
        }
        if (seen != 1) return false;
    }
    return true;
}
static_assert(bindingsMatchContract());

// A path for a message; never throws, whatever characters the path holds.
std::string displayPath(const std::filesystem::path& path) {
    try {
        return path.string();
    } catch (...) {
        const std::u8string u8 = path.u8string();
        return std::string(u8.begin(), u8.end());
    }
}

#if defined(_WIN32)
std::string describeError(DWORD code) {
    if (code == ERROR_BAD_EXE_FORMAT) {
        return "error 193: not built for this program's architecture (a 32-bit program needs a "
               "32-bit TQ560.dll, a 64-bit program a 64-bit one)";
    }
    std::string text = "error " + std::to_string(code);
    char* buffer = nullptr;
    const DWORD n = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    if (n > 0 && buffer) {
        std::string message(buffer, n);
        while (!message.empty() && (std::isspace(static_cast<unsigned char>(message.back())) ||
                                    message.back() == '.')) {
            message.pop_back();
        }
        // One line, whatever the system's text holds.
        for (char& c : message) {
            if (c == '\r' || c == '\n') c = ' ';
        }
        if (!message.empty()) text += ": " + message;
    }
    if (buffer) LocalFree(buffer);
    return text;
}

void* loadFile(const std::filesystem::path& file, std::string& why) {
    // By full path only; the library's own dependencies come from its folder
    // or the system's, never from the current directory or PATH.
    HMODULE m = LoadLibraryExW(file.c_str(), nullptr,
                               LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!m) why = describeError(GetLastError());
    return reinterpret_cast<void*>(m);
}
void unloadFile(void* handle) { FreeLibrary(reinterpret_cast<HMODULE>(handle)); }
void* findSymbol(void* handle, const ContractEntry& entry, BindBy by) {
    HMODULE m = reinterpret_cast<HMODULE>(handle);
    FARPROC p = by == BindBy::Ordinal ? GetProcAddress(m, MAKEINTRESOURCEA(entry.ordinal))
                                      : GetProcAddress(m, std::string(entry.name).c_str());
    return reinterpret_cast<void*>(p);
}
#else
void* loadFile(const std::filesystem::path& file, std::string& why) {
    void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        why = e ? e : "unknown error";
    }
    return h;
}
void unloadFile(void* handle) { dlclose(handle); }
// A shared object has no ordinals: the ordinal names its function through
// the contract table, so both ways end in a lookup by name.
void* findSymbol(void* handle, const ContractEntry& entry, BindBy) {
    dlerror();
    return dlsym(handle, std::string(entry.name).c_str());
}
#endif

#if defined(TQ560_FOREIGN_CALL)
std::int32_t asWord(std::int32_t value) { return value; }
template <class T>
std::int32_t asWord(T* pointer) {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}
#endif

// Every call into the library goes through here.
template <class Fn, class... Args>
std::int32_t callBound(Fn function, Args... args) {
#if defined(TQ560_FOREIGN_CALL)
    const std::int32_t words[] = {asWord(args)...};
    return tq560CallForeign(
        reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(function)), words,
        sizeof...(Args));
#else
    return function(args...);
#endif
}

}  // namespace

std::unique_ptr<DeviceLibrary> DeviceLibrary::open(const std::filesystem::path& file, BindBy by,
                                                   std::string& error) {
    std::string why;
    void* handle = loadFile(file, why);
    if (!handle) {
        error = "cannot load the board library " + displayPath(file) + ": " + why;
        return nullptr;
    }
    BoundFunctions functions;
    for (const Binding& binding : kBindings) {
        void* symbol = findSymbol(handle, binding.entry, by);
        if (!symbol) {
            error = "the board library " + displayPath(file) + " lacks function " +
                    std::string(binding.entry.name) + " (ordinal " +
                    std::to_string(binding.entry.ordinal) + ")";
            unloadFile(handle);
            return nullptr;
        }
        binding.store(functions, symbol);
    }
    return std::unique_ptr<DeviceLibrary>(new DeviceLibrary(handle, file, functions));
}

std::unique_ptr<DeviceLibrary> DeviceLibrary::openFirst(
    const std::vector<std::filesystem::path>& candidates, BindBy by, std::string& error) {
    for (const auto& file : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return open(file, by, error);
    }
    error = std::string("cannot find the board library ") + kLibraryFileName;
    if (!candidates.empty()) {
        error += " in ";
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (i) error += i + 1 == candidates.size() ? " or " : ", ";
            error += displayPath(candidates[i].parent_path());
        }
    }
    return nullptr;
}

DeviceLibrary::DeviceLibrary(void* handle, std::filesystem::path file, const BoundFunctions& fns)
    : handle_(handle), file_(std::move(file)), fns_(fns) {}

DeviceLibrary::~DeviceLibrary() { unloadFile(handle_); }

std::int32_t DeviceLibrary::TQ560_OpenDevice(std::int32_t index) {
    return callBound(fns_.openDevice, index);
}
std::int32_t DeviceLibrary::TQ560_CloseDevice(std::int32_t h) {
    return callBound(fns_.closeDevice, h);
}
std::int32_t DeviceLibrary::TQ560_BoardInfo(std::int32_t h, char* text80) {
    return callBound(fns_.boardInfo, h, text80);
}
std::int32_t DeviceLibrary::TQ560_DI(std::int32_t h) { return callBound(fns_.di, h); }
std::int32_t DeviceLibrary::TQ560_DO(std::int32_t h, std::int32_t word) {
    return callBound(fns_.doWord, h, word);
}
std::int32_t DeviceLibrary::TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                                     std::int32_t adMode, std::int32_t arg5) {
    return callBound(fns_.ad, h, channel, adRange, adMode, arg5);
}
std::int32_t DeviceLibrary::TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                          std::int32_t lastChannel, std::int32_t adRange,
                                          std::int32_t adMode, std::int32_t* codes) {
    return callBound(fns_.adScan, h, firstChannel, lastChannel, adRange, adMode, codes);
}
std::int32_t DeviceLibrary::TQ560_IN8(std::int32_t h, std::int32_t reg) {
    return callBound(fns_.in8, h, reg);
}
std::int32_t DeviceLibrary::TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) {
    return callBound(fns_.out8, h, reg, byte);
}
std::int32_t DeviceLibrary::TQ560_IN16(std::int32_t h, std::int32_t reg) {
    return callBound(fns_.in16, h, reg);
}
std::int32_t DeviceLibrary::TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) {
    return callBound(fns_.out16, h, reg, word);
}
std::int32_t DeviceLibrary::TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) {
    return callBound(fns_.daData, h, channel, code);
}
std::int32_t DeviceLibrary::TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                          std::int32_t daRange1) {
    return callBound(fns_.daMode, h, daRange0, daRange1);
}
std::int32_t DeviceLibrary::TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    return callBound(fns_.cntRun, h, counterMode);
}
std::int32_t DeviceLibrary::TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    return callBound(fns_.cntRd, h, state);
}

std::filesystem::path executableDirectory() {
#if defined(_WIN32)
    wchar_t buf[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
    if (n == 0 || n >= std::size(buf)) return {};
    return std::filesystem::path(std::wstring(buf, n)).parent_path();
#else
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
#endif
}

std::vector<std::filesystem::path> defaultLibraryCandidates() {
    const auto dir = executableDirectory();
    if (dir.empty()) return {};
    return {dir / kLibraryFileName,
            (dir.parent_path() / "lib" / kLibraryFileName).lexically_normal()};
}

std::string programName() {
#if defined(_WIN32)
    wchar_t buf[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
    if (n > 0 && n < std::size(buf)) {
        return displayPath(std::filesystem::path(std::wstring(buf, n)).stem());
    }
    return "tq560";
#else
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("tq560") : exe.stem().string();
#endif
}

std::unique_ptr<DeviceLibrary> loadBoardLibrary(BindBy by, std::string& error) {
    return DeviceLibrary::openFirst(defaultLibraryCandidates(), by, error);
}

}  // namespace tq560
