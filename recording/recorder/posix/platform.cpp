#include "platform.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "posix/descriptor.h"

namespace tq560::recorder {

const char* const kRealLibraryFileName = "libtq560.real.so";

std::filesystem::path ownDirectory() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ownDirectory), &info) || !info.dli_fname) return {};
    return std::filesystem::absolute(info.dli_fname).parent_path();
}

std::optional<std::filesystem::path> recordingFileSetting() {
    const char* value = std::getenv(kFileVariable);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

FileHandle openForAppending(const std::filesystem::path& path, std::string& why) {
    const int fd = platform::openAppendingDescriptor(path);
    if (fd < 0) why = std::strerror(errno);
    return fd < 0 ? kNoFile : fd;
}

void writeAll(FileHandle file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(static_cast<int>(file), text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

void closeFile(FileHandle file) { ::close(static_cast<int>(file)); }

std::optional<std::uint64_t> fileSize(FileHandle file) {
    struct stat status {};
    if (::fstat(static_cast<int>(file), &status) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

// Unloading runs the recording's end, which waits for its thread; that is
// safe here, so the library may go.
void keepLoaded() {}

// Threads live on until the program's end has run.
bool otherThreadsEnded() { return false; }

}  // namespace tq560::recorder
