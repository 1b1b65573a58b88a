// A file that a program appends its lines to.
#pragma once

#include <cstdio>
#include <string>

namespace tq560::platform {

// Opens `path` (UTF-8) for appending, created when missing, as a C stream.
// On POSIX its descriptor lies above standard error and is closed on exec: a
// program that runs with standard output closed must not find its own text
// in the file, nor a child of it the file's descriptor. nullptr with errno
// set when it cannot be opened.
std::FILE* openForAppending(const std::string& path);

}  // namespace tq560::platform
