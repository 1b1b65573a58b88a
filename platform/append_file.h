// A file that a program appends its lines to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tq560::platform {

// A file written straight through by the system, with no C library stream
// between, which the program's end may close first. Opened for appending,
// created when missing. On POSIX its descriptor lies above standard error and
// is closed on exec: a program that runs with standard output closed must not
// find its own text in the file, nor a child of it the file's descriptor; on
// Windows the handle is not inherited.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// kNoFile, and in `why` the system's words for the reason (UTF-8), when it
// cannot be opened.
FileHandle openForAppending(const std::filesystem::path& path, std::string& why);

// How much of a text reached the file, and when not all of it, why not in
// the system's words (UTF-8): a full disk, an I/O error, a removed drive.
struct WriteResult {
    std::size_t written = 0;
    std::string why;
};
// Writes `text` at the file's end; a write the system cuts short is
// continued until it refuses.
WriteResult writeAll(FileHandle file, std::string_view text);
// Cuts the file back to `size` bytes; false with the system's words in
// `why` when it cannot.
bool truncateFile(FileHandle file, std::uint64_t size, std::string& why);
void closeFile(FileHandle file);
// How long the file is now; nullopt when the system cannot tell.
std::optional<std::uint64_t> fileSize(FileHandle file);

}  // namespace tq560::platform
