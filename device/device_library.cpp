/*
 * Finds the board library, loads it and forwards each device call to the function bound for it. A
 * search builds candidate paths from the executable's directory, openFirst picks the first that is
 * a regular file, and open loads it and fills a BoundFunctions from kBindings. A DeviceLibrary
 * exists only once every slot is filled, so its methods call through fns_ without testing for
 * null. From then on the object owns the loader handle and closes it on destruction.
 */
#include "device_library.h"

#include <cstdint>
#include <system_error>
#include <type_traits>

#include "executable.h"
#include "foreign_call.h"
#include "library_loader.h"

namespace tq560 {
namespace {

// Each slot of BoundFunctions with the name and ordinal of the function it
// holds, side by side, so that no slot depends on the order of a table.
struct Binding {
    ContractEntry entry;
    void (*store)(BoundFunctions&, void*);
};

// Each member pointer gives its own instance with the same plain signature, which lets slots of
// different function types share one table. The symbol arrives as void*, so the compiler cannot
// check that it fits the slot's type.
template <auto Slot>
void store(BoundFunctions& functions, void* symbol) {
    using Fn = std::remove_reference_t<decltype(functions.*Slot)>;
    functions.*Slot = reinterpret_cast<Fn>(reinterpret_cast<std::uintptr_t>(symbol));
}

// The static_assert below compares names and ordinals only; the slot in a row must be paired with
// its name by hand. Rows are bound from top to bottom, so the first one missing from a library is
// the one the error names.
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
    // With equal counts and each contract name seen exactly once, no row can be left over for a
    // name outside the contract.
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

// A path for a message, in UTF-8 whatever the system's code page.
std::string displayPath(const std::filesystem::path& path) {
    // u8string yields char8_t units, which are copied one by one into chars because the two string
    // types do not convert.
    const std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

#if defined(TQ560_FOREIGN_CALL)
// Plain integers take this overload and pointers the template below. Pointers are 32 bits wide
// where this is compiled, so the cast keeps every bit.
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
    // The words keep the order of the parameters: TQ560_DO(h, word) becomes {h, word} with a count
    // of 2. At least one argument is needed, as an array cannot have zero elements.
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
    void* handle = loader::openLibrary(file, why);
    if (!handle) {
        error = "cannot load the board library " + displayPath(file) + ": " + why;
        return nullptr;
    }
    // Filled locally first, so a library that lacks a function never becomes a DeviceLibrary.
    BoundFunctions functions;
    for (const Binding& binding : kBindings) {
        void* symbol = loader::findFunction(handle, binding.entry, by);
        if (!symbol) {
            error = "the board library " + displayPath(file) + " lacks function " +
                    std::string(binding.entry.name) + " (ordinal " +
                    std::to_string(binding.entry.ordinal) + ")";
            // No object owns the handle yet, so this early return has to close it itself.
            loader::closeLibrary(handle);
            return nullptr;
        }
        binding.store(functions, symbol);
    }
    // The constructor is private, which rules out make_unique. The new object takes over the
    // handle.
    return std::unique_ptr<DeviceLibrary>(new DeviceLibrary(handle, file, functions));
}

std::unique_ptr<DeviceLibrary> DeviceLibrary::openFirst(
    const std::vector<std::filesystem::path>& candidates, BindBy by, std::string& error) {
    for (const auto& file : candidates) {
        std::error_code ec;
        // The first existing file settles the search: if it fails to load or lacks a function,
        // open's error is returned and later candidates are not tried. The error_code overload
        // turns a failed file query into false instead of an exception.
        if (std::filesystem::is_regular_file(file, ec)) return open(file, by, error);
    }
    error = std::string("cannot find the board library ") + kLibraryFileName;
    if (!candidates.empty()) {
        error += " in ";
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            // Two folders read "A or B", three "A, B or C". Only the folders are listed, since the
            // message already gives the file name.
            if (i) error += i + 1 == candidates.size() ? " or " : ", ";
            error += displayPath(candidates[i].parent_path());
        }
    }
    return nullptr;
}

DeviceLibrary::DeviceLibrary(void* handle, std::filesystem::path file, const BoundFunctions& fns)
    : handle_(handle), file_(std::move(file)), fns_(fns) {}

// Function pointers obtained from this library, including those from optionalExport, must not be
// used after this.
DeviceLibrary::~DeviceLibrary() { loader::closeLibrary(handle_); }

std::int32_t DeviceLibrary::TQ560_OpenDevice(std::int32_t index) {
    return callBound(fns_.openDevice, index);
}
std::int32_t DeviceLibrary::TQ560_CloseDevice(std::int32_t h) {
    return callBound(fns_.closeDevice, h);
}
// The text pointer is passed on without a length, so the caller must supply a buffer large enough
// for what the library writes.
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
// The return value is the reading, while the library reports progress through state;
// waitForFrequency repeats this call until state is 0.
std::int32_t DeviceLibrary::TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    return callBound(fns_.cntRd, h, state);
}

std::vector<std::filesystem::path> defaultLibraryCandidates() {
    return libraryCandidatesFor(platform::executableDirectory());
}

std::filesystem::path installLibraryFolderFor(const std::filesystem::path& dir) {
    if (dir.empty() || *kInstallLibraryFolder == '\0') return {};
    // The ".." parts are folded in the text alone, without consulting the file system:
    // "/opt/x/bin" with "../lib/y" gives "/opt/x/lib/y".
    return (dir / kInstallLibraryFolder).lexically_normal();
}

std::vector<std::filesystem::path> libraryCandidatesFor(const std::filesystem::path& dir) {
    // Without this return, an empty directory would leave the bare file name, a path relative to
    // the current directory. With no candidates, openFirst reports the library as not found and
    // names no folder.
    if (dir.empty()) return {};
    std::vector<std::filesystem::path> candidates{dir / kLibraryFileName};
    const std::filesystem::path installed = installLibraryFolderFor(dir);
    if (!installed.empty()) candidates.push_back(installed / kLibraryFileName);
    return candidates;
}

std::unique_ptr<DeviceLibrary> loadBoardLibrary(BindBy by, std::string& error) {
    return DeviceLibrary::openFirst(defaultLibraryCandidates(), by, error);
}

}  // namespace tq560
