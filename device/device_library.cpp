#include "device_library.h"

#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace tq560 {
namespace {

#if defined(_WIN32)
void* loadFile(const std::filesystem::path& file, std::string& why) {
    HMODULE m = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!m) why = "error " + std::to_string(GetLastError());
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

template <class Fn>
void assign(Fn& slot, void* symbol) {
    slot = reinterpret_cast<Fn>(reinterpret_cast<std::uintptr_t>(symbol));
}

}  // namespace

std::unique_ptr<DeviceLibrary> DeviceLibrary::open(const std::filesystem::path& file, BindBy by,
                                                   std::string& error) {
    std::string why;
    void* handle = loadFile(file, why);
    if (!handle) {
        error = "cannot load the board library " + file.string() + ": " + why;
        return nullptr;
    }
    void* symbols[kContract.size()];
    for (std::size_t i = 0; i < kContract.size(); ++i) {
        symbols[i] = findSymbol(handle, kContract[i], by);
        if (!symbols[i]) {
            const ContractEntry& e = kContract[i];
            error = "the board library " + file.string() + " lacks function " +
                    std::string(e.name) + " (ordinal " + std::to_string(e.ordinal) + ")";
            unloadFile(handle);
            return nullptr;
        }
    }
    BoundFunctions f;
    assign(f.openDevice, symbols[0]);
    assign(f.closeDevice, symbols[1]);
    assign(f.boardInfo, symbols[2]);
    assign(f.di, symbols[3]);
    assign(f.doWord, symbols[4]);
    assign(f.ad, symbols[5]);
    assign(f.adScan, symbols[6]);
    assign(f.in8, symbols[7]);
    assign(f.out8, symbols[8]);
    assign(f.in16, symbols[9]);
    assign(f.out16, symbols[10]);
    assign(f.daData, symbols[11]);
    assign(f.daMode, symbols[12]);
    assign(f.cntRun, symbols[13]);
    assign(f.cntRd, symbols[14]);
    return std::unique_ptr<DeviceLibrary>(new DeviceLibrary(handle, file, f));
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
            error += candidates[i].parent_path().string();
        }
    }
    return nullptr;
}

DeviceLibrary::DeviceLibrary(void* handle, std::filesystem::path file, const BoundFunctions& fns)
    : handle_(handle), file_(std::move(file)), fns_(fns) {}

DeviceLibrary::~DeviceLibrary() { unloadFile(handle_); }

std::int32_t DeviceLibrary::TQ560_OpenDevice(std::int32_t index) { return fns_.openDevice(index); }
std::int32_t DeviceLibrary::TQ560_CloseDevice(std::int32_t h) { return fns_.closeDevice(h); }
std::int32_t DeviceLibrary::TQ560_BoardInfo(std::int32_t h, char* text80) {
    return fns_.boardInfo(h, text80);
}
std::int32_t DeviceLibrary::TQ560_DI(std::int32_t h) { return fns_.di(h); }
std::int32_t DeviceLibrary::TQ560_DO(std::int32_t h, std::int32_t word) {
    return fns_.doWord(h, word);
}
std::int32_t DeviceLibrary::TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                                     std::int32_t adMode, std::int32_t arg5) {
    return fns_.ad(h, channel, adRange, adMode, arg5);
}
std::int32_t DeviceLibrary::TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                          std::int32_t lastChannel, std::int32_t adRange,
                                          std::int32_t adMode, std::int32_t* codes) {
    return fns_.adScan(h, firstChannel, lastChannel, adRange, adMode, codes);
}
std::int32_t DeviceLibrary::TQ560_IN8(std::int32_t h, std::int32_t reg) { return fns_.in8(h, reg); }
std::int32_t DeviceLibrary::TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) {
    return fns_.out8(h, reg, byte);
}
std::int32_t DeviceLibrary::TQ560_IN16(std::int32_t h, std::int32_t reg) {
    return fns_.in16(h, reg);
}
std::int32_t DeviceLibrary::TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) {
    return fns_.out16(h, reg, word);
}
std::int32_t DeviceLibrary::TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) {
    return fns_.daData(h, channel, code);
}
std::int32_t DeviceLibrary::TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                          std::int32_t daRange1) {
    return fns_.daMode(h, daRange0, daRange1);
}
std::int32_t DeviceLibrary::TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    return fns_.cntRun(h, counterMode);
}
std::int32_t DeviceLibrary::TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    return fns_.cntRd(h, state);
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
        return std::filesystem::path(std::wstring(buf, n)).stem().string();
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
