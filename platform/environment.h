// The process's environment, in UTF-8.
#pragma once

#include <optional>
#include <string>

namespace tq560::platform {

// The variable's value in UTF-8 (on Windows read through the wide API, not
// in the system's code page); nullopt when it is unset.
std::optional<std::string> environmentVariable(const char* name);

}  // namespace tq560::platform
