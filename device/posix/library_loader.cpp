#include "library_loader.h"

#include <dlfcn.h>

#include "device_library.h"

namespace tq560 {

const char* const kLibraryFileName = "libtq560.so";
// Compiled in from the install's directories (see device/posix/CMakeLists.txt).
const char* const kInstallLibraryFolder = TQ_INSTALL_LIBRARY_FOLDER;

namespace loader {

void* openLibrary(const std::filesystem::path& file, std::string& why) {
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* e = dlerror();
        why = e ? e : "unknown error";
    }
    return library;
}

// A shared object has no ordinals: the ordinal names its function through
// the contract table, so both ways end in a lookup by name.
void* findFunction(void* library, const ContractEntry& entry, BindBy) {
    dlerror();
    return dlsym(library, std::string(entry.name).c_str());
}

void* findSymbol(void* library, const char* name) {
    dlerror();
    return dlsym(library, name);
}

void closeLibrary(void* library) { dlclose(library); }

}  // namespace loader
}  // namespace tq560
