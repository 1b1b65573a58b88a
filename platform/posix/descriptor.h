// POSIX descriptors that stay out of the program's way.
#pragma once

#include <filesystem>

namespace tq560::platform {

// Opens `path` for appending, created when missing, on a descriptor above
// standard error that is closed on exec; -1 with errno set when it cannot.
int openAppendingDescriptor(const std::filesystem::path& path);

}  // namespace tq560::platform
