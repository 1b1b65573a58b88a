// What the recording library does differently on each platform; one of
// posix/ and win32/ implements it. Its files are the platform's own
// (platform/append_file.h).
#pragma once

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

// Keeps the library in memory until the program ends, so that its thread
// never runs in unloaded code and is never waited for under the loader's lock.
void keepLoaded();
// True when the program is ending and its other threads are gone already
// (Windows ends them before a library's end runs); they cannot be waited for
// then, nor a lock they held taken.
bool otherThreadsEnded();

}  // namespace tq560::recorder
