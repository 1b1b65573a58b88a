// The operating system's own words for an error code.
#pragma once

#include <string>

namespace tq560::platform {

// The system's message for `code` (errno on POSIX, GetLastError() on
// Windows) in UTF-8, on one line, without a closing full stop; empty when
// the system has none.
std::string systemMessage(unsigned long code);

}  // namespace tq560::platform
