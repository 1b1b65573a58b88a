#include "platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tq560::recorder {

const char* const kRealLibraryFileName = "libtq560.real.so";

std::filesystem::path ownDirectory() {
    Dl_info info{};
    // dladdr finds the library by an address inside it; when that fails, the path returned is
    // empty.
    if (!dladdr(reinterpret_cast<void*>(&ownDirectory), &info) || !info.dli_fname) return {};
    return std::filesystem::absolute(info.dli_fname).parent_path();
}

std::optional<std::filesystem::path> recordingFileSetting() {
    const char* value = std::getenv(kFileVariable);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::FILE* openForAppending(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0 && fd <= STDERR_FILENO) {
        const int above = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        const int savedErrno = errno;
        ::close(fd);
        errno = savedErrno;
        fd = above;
    }
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "a");
    if (!file) ::close(fd);
    return file;
}

// Unloading runs the recording's end, which waits for its thread; that is
// safe here, so the library may go.
void keepLoaded() {}

// Threads live on until the program's end has run.
bool otherThreadsEnded() { return false; }

}  // namespace tq560::recorder
