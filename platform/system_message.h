// The operating system's own words for an error code.
#pragma once

#include <string>
#include <system_error>

namespace tq560::platform {

// The system's message for `code` (errno on POSIX, GetLastError() on
// Windows) in UTF-8, on one line, without a closing full stop; empty when
// the system has none.
std::string systemMessage(unsigned long code);

// The words for `error` in UTF-8: the system's own for a system error (the
// C++ library's message() is in the ANSI code page on Windows), else its
// message().
inline std::string errorMessage(const std::error_code& error) {
    if (error.category() == std::system_category()) {
        const std::string words = systemMessage(static_cast<unsigned long>(error.value()));
        if (!words.empty()) return words;
    }
    return error.message();
}

}  // namespace tq560::platform
