#include "append_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "posix/descriptor.h"
#include "system_message.h"

namespace tq560::platform {

FileHandle openForAppending(const std::filesystem::path& path, std::string& why) {
    const int fd = openAppendingDescriptor(path);
    if (fd < 0) why = systemMessage(static_cast<unsigned long>(errno));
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

}  // namespace tq560::platform
