/*
 * Opens a file for appending and keeps it off descriptors 0 to 2.
 */
#include "posix/descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tq560::platform {

int openAppendingDescriptor(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0 && fd <= STDERR_FILENO) {
        // If standard output is closed, open() may return 1; the copy gets the lowest free number
        // from 3 up.
        const int above = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        const int savedErrno = errno;
        ::close(fd);
        errno = savedErrno;
        fd = above;
    }
    return fd;
}

}  // namespace tq560::platform
