// A file that a program appends its lines to.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tq560::platform {

// Opens `path` (UTF-8) for appending, created when missing, as a C stream.
// On POSIX its descriptor lies above standard error and is closed on exec: a
// program that runs with standard output closed must not find its own text
// in the file, nor a child of it the file's descriptor. nullptr with errno
// set when it cannot be opened.
std::FILE* openForAppending(const std::string& path);

// The same kind of file as the system's own handle, written straight through
// with no C library stream between, which the program's end may close first.
// Kept out of the program's own descriptors and handles and of its children.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// kNoFile, and in `why` the system's words for the reason (UTF-8), when it
// cannot be opened.
FileHandle openForAppending(const std::filesystem::path& path, std::string& why);
void writeAll(FileHandle file, std::string_view text);
void closeFile(FileHandle file);
// How long the file is now; nullopt when the system cannot tell.
std::optional<std::uint64_t> fileSize(FileHandle file);

}  // namespace tq560::platform
