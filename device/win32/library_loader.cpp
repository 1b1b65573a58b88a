#include "library_loader.h"

#include "device_library.h"
#include "windows_load.h"

namespace tq560 {

// Users keep TQ560.dll beside the programs, installed or not: a lib folder
// beside the program's folder belongs to something else (for the installed
// suite, C:\Program Files\lib).
const char* const kLibraryFileName = "TQ560.dll";
const char* const kInstallLibraryFolder = "";

namespace loader {

void* openLibrary(const std::filesystem::path& file, std::string& why) {
    DWORD error = ERROR_SUCCESS;
    HMODULE module = loadByFullPath(file, systemLoadLibrary, error);
    if (!module) why = describeLoadFailure(file, error, sizeof(void*) == 8 ? 64 : 32);
    return reinterpret_cast<void*>(module);
}

void* findFunction(void* library, const ContractEntry& entry, BindBy by) {
    HMODULE module = reinterpret_cast<HMODULE>(library);
    FARPROC p = by == BindBy::Ordinal ? GetProcAddress(module, MAKEINTRESOURCEA(entry.ordinal))
                                      : GetProcAddress(module, std::string(entry.name).c_str());
    return reinterpret_cast<void*>(p);
}

void* findSymbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(library), name));
}

void closeLibrary(void* library) { FreeLibrary(reinterpret_cast<HMODULE>(library)); }

}  // namespace loader
}  // namespace tq560
