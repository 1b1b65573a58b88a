// What the recording library does differently on each platform; one of
// posix/ and win32/ implements it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tq560::recorder {

// The board's own library, beside the recording library under this name.
extern const char* const kRealLibraryFileName;
// The variable that names the recording file.
inline constexpr const char* kFileVariable = "TQ560REC_FILE";

// The folder that holds the recording library itself.
std::filesystem::path ownDirectory();
// The recording file the variable names, or nullopt when it is unset or empty.
std::optional<std::filesystem::path> recordingFileSetting();
// The recording file as the system knows it: written straight through, with
// no C library stream between, which the program's end may close first.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Opens `path` for appending, out of the way of the program's own
// descriptors and handles and of its children; kNoFile and the reason in
// `why` when it cannot.
FileHandle openForAppending(const std::filesystem::path& path, std::string& why);
void writeAll(FileHandle file, std::string_view text);
void closeFile(FileHandle file);
// How long the file is now; nullopt when the system cannot tell.
std::optional<std::uint64_t> fileSize(FileHandle file);
// Keeps the library in memory until the program ends, so that its thread
// never runs in unloaded code and is never waited for under the loader's lock.
void keepLoaded();
// True when the program is ending and its other threads are gone already
// (Windows ends them before a library's end runs); they cannot be waited for
// then, nor a lock they held taken.
bool otherThreadsEnded();

}  // namespace tq560::recorder
