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

WriteResult writeAll(FileHandle file, std::string_view text) {
    WriteResult result;
    while (result.written < text.size()) {
        const std::string_view rest = text.substr(result.written);
        const ssize_t n = ::write(static_cast<int>(file), rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.why = systemMessage(static_cast<unsigned long>(errno));
            break;
        }
        // Nothing written without an error: the system takes no more.
        if (n == 0) {
            result.why = systemMessage(ENOSPC);
            break;
        }
        result.written += static_cast<std::size_t>(n);
    }
    return result;
}

bool truncateFile(FileHandle file, std::uint64_t size, std::string& why) {
    while (::ftruncate(static_cast<int>(file), static_cast<off_t>(size)) != 0) {
        if (errno == EINTR) continue;
        why = systemMessage(static_cast<unsigned long>(errno));
        return false;
    }
    return true;
}

void closeFile(FileHandle file) { ::close(static_cast<int>(file)); }

std::optional<std::uint64_t> fileSize(FileHandle file) {
    struct stat status {};
    if (::fstat(static_cast<int>(file), &status) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

}  // namespace tq560::platform
