#include <dlfcn.h>
#include <sys/utsname.h>

#include "provenance.h"

namespace tq560::provenance {

std::string systemName() {
    utsname names{};
    if (::uname(&names) != 0) return {};
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

std::string fileVersion(const std::filesystem::path&) { return {}; }

std::filesystem::path thisModuleFile() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&thisModuleFile), &info) || !info.dli_fname ||
        !*info.dli_fname) {
        return {};
    }
    std::error_code ignored;
    return std::filesystem::absolute(info.dli_fname, ignored);
}

}  // namespace tq560::provenance
