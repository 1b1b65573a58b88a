/*
 * Wraps the descriptor from openAppendingDescriptor() in a C stream, which then owns it.
 */
#include "append_file.h"

#include <unistd.h>

#include <cerrno>

#include "posix/descriptor.h"

namespace tq560::platform {

std::FILE* openForAppending(const std::string& path) {
    const int fd = openAppendingDescriptor(path);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "a");
    if (!file) {
        // close() may change errno, and the caller needs fdopen's reason.
        const int savedErrno = errno;
        ::close(fd);
        errno = savedErrno;
    }
    return file;
}

}  // namespace tq560::platform
