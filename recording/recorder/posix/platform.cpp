#include "platform.h"

namespace tq560::recorder {

const char* const kRealLibraryFileName = "libtq560.real.so";

// Unloading runs the recording's end, which waits for its thread; that is
// safe here, so the library may go.
void keepLoaded() {}

// Threads live on until the program's end has run.
bool otherThreadsEnded() { return false; }

}  // namespace tq560::recorder
