/*
 * Builds the system's name from three of uname's fields, joined by spaces, and reports no file
 * version.
 */
#include <sys/utsname.h>

#include "provenance.h"

namespace tq560::provenance {

std::string systemName() {
    utsname names{};
    if (::uname(&names) != 0) return {};
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

std::string fileVersion(const std::filesystem::path&) { return {}; }

}  // namespace tq560::provenance
