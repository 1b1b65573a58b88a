#include "platform.h"

#include <fcntl.h>
#include <unistd.h>

namespace tq560::recorder {

const char* const kRealLibraryFileName = "libtq560.real.so";

// Unloading runs the recording's end, which waits for its thread; that is
// safe here, so the library may go.
void keepLoaded() {}

// Threads live on until the program's end has run.
bool otherThreadsEnded() { return false; }

void overwriteStart(const std::filesystem::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = ::pwrite(fd, text.data() + at, text.size() - at, static_cast<off_t>(at));
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace tq560::recorder
