// What the recording library does differently on each platform; one of
// posix/ and win32/ implements it. Its files are the platform's own
// (platform/append_file.h).
#pragma once

#include <filesystem>
#include <string_view>

#include "append_file.h"

namespace tq560::recorder {

using platform::closeFile;
using platform::FileHandle;
using platform::fileSize;
using platform::kNoFile;
using platform::openForAppending;
using platform::writeAll;

// The board's own library, beside the recording library under this name.
extern const char* const kRealLibraryFileName;
// The variable that names the recording file.
inline constexpr const char* kFileVariable = "TQ560REC_FILE";
// The variable that names the file where the library tells
// `tq560-recording record` that the recording stopped early or could not be
// written at all: one line, "stopped <calls kept> <last kept time or -> <why>"
// or "unwritable <why>". The tool makes the file beforehand, filled with NUL
// bytes, so that telling needs no room on a disk that may be full.
inline constexpr const char* kStatusVariable = "TQ560REC_STATUS";

// Writes `text` over the start of the existing file `path`, without
// making it longer than it is when `text` fits.
void overwriteStart(const std::filesystem::path& path, std::string_view text);

// Keeps the library in memory until the program ends, so that its thread
// never runs in unloaded code and is never waited for under the loader's lock.
void keepLoaded();
// True when the program is ending and its other threads are gone already
// (Windows ends them before a library's end runs); they cannot be waited for
// then, nor a lock they held taken.
bool otherThreadsEnded();

}  // namespace tq560::recorder
