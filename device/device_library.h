// Loading the board library at run time and binding its functions.
//
// The library is looked for only where this suite put it: the directory of
// the running executable and, on Linux, the install's own library folder,
// found from it by the path the build compiled in. Never the current
// directory, never a search path.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device.h"
#include "library_loader.h"
#include "tq560_contract.h"

namespace tq560 {

// Exit code of a program that cannot bind its board library.
constexpr int kBindFailureExitCode = 2;

// The board library's file name, and the install's library folder relative
// to the installed programs' folder (on Linux ../lib/<triplet>/tq560-suite
// or the like, from the build's install directories), searched after the
// program's own folder; empty where the install keeps everything beside the
// programs. Each platform's loader defines them.
extern const char* const kLibraryFileName;
extern const char* const kInstallLibraryFolder;
// The install's library folder for a program in `programDirectory`, or an
// empty path where there is none.
std::filesystem::path installLibraryFolderFor(const std::filesystem::path& programDirectory);

struct BoundFunctions {
    OpenDeviceFn openDevice = nullptr;
    CloseDeviceFn closeDevice = nullptr;
    BoardInfoFn boardInfo = nullptr;
    DiFn di = nullptr;
    DoFn doWord = nullptr;
    AdFn ad = nullptr;
    AdScanFn adScan = nullptr;
    In8Fn in8 = nullptr;
    Out8Fn out8 = nullptr;
    In16Fn in16 = nullptr;
    Out16Fn out16 = nullptr;
    DaDataFn daData = nullptr;
    DaModeFn daMode = nullptr;
    CntRunFn cntRun = nullptr;
    CntRdFn cntRd = nullptr;
};

// The loaded library; unloads on destruction.
class DeviceLibrary : public Device {
public:
    // Loads `file` (an absolute path) and binds all functions. On failure
    // returns nullptr and sets `error` to one line naming the file and, where
    // it is one, the missing function.
    static std::unique_ptr<DeviceLibrary> open(const std::filesystem::path& file, BindBy by,
                                               std::string& error);
    // Tries each candidate in turn; the first that exists is the one used.
    static std::unique_ptr<DeviceLibrary> openFirst(
        const std::vector<std::filesystem::path>& candidates, BindBy by, std::string& error);

    ~DeviceLibrary() override;
    DeviceLibrary(const DeviceLibrary&) = delete;
    DeviceLibrary& operator=(const DeviceLibrary&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // An export beyond the contract, by its name; nullptr when the library
    // has none (the maker's has none of ours).
    void* optionalExport(const char* name) const { return loader::findSymbol(handle_, name); }

    std::int32_t TQ560_OpenDevice(std::int32_t index) override;
    std::int32_t TQ560_CloseDevice(std::int32_t h) override;
    std::int32_t TQ560_BoardInfo(std::int32_t h, char* text80) override;
    std::int32_t TQ560_DI(std::int32_t h) override;
    std::int32_t TQ560_DO(std::int32_t h, std::int32_t word) override;
    std::int32_t TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                          std::int32_t adMode, std::int32_t arg5) override;
    std::int32_t TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel, std::int32_t lastChannel,
                               std::int32_t adRange, std::int32_t adMode,
                               std::int32_t* codes) override;
    std::int32_t TQ560_IN8(std::int32_t h, std::int32_t reg) override;
    std::int32_t TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) override;
    std::int32_t TQ560_IN16(std::int32_t h, std::int32_t reg) override;
    std::int32_t TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) override;
    std::int32_t TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) override;
    std::int32_t TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                               std::int32_t daRange1) override;
    std::int32_t TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) override;
    std::int32_t TQ560_CNT_RD(std::int32_t h, std::int32_t* state) override;

private:
    DeviceLibrary(void* handle, std::filesystem::path file, const BoundFunctions& fns);

    void* handle_;
    std::filesystem::path file_;
    BoundFunctions fns_;
};

// Where the programs look for the library, in order: beside the executable,
// then in the install's library folder (kInstallLibraryFolder), if any.
std::vector<std::filesystem::path> defaultLibraryCandidates();
// The same for a program in `programDirectory`.
std::vector<std::filesystem::path> libraryCandidatesFor(
    const std::filesystem::path& programDirectory);

// What a program calls at start: the bound library, or nullptr with `error`
// already holding the one-line message for the user.
std::unique_ptr<DeviceLibrary> loadBoardLibrary(BindBy by, std::string& error);

}  // namespace tq560
