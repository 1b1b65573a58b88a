/*
 * Looks a variable up with getenv; one set to nothing gives an empty string, not nullopt.
 */
#include "environment.h"

#include <cstdlib>

namespace tq560::platform {

std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace tq560::platform
