#include "fd_byte_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tq560 {
namespace {

using Clock = std::chrono::steady_clock;

// True when a byte (or the end) can be read before the deadline.
bool readableBy(int fd, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        const int n = poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR) return true;  // let read() report the trouble
    }
}

}  // namespace

int FdByteSource::next(std::optional<std::chrono::milliseconds> wait) {
    if (ended_) return kEnded;
    if (wait && !readableBy(fd_, Clock::now() + *wait)) return kTimedOut;
    for (;;) {
        unsigned char b = 0;
        const ssize_t n = read(fd_, &b, 1);
        if (n == 1) return b;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Inherited non-blocking input: wait for the byte instead.
            pollfd p{fd_, POLLIN, 0};
            poll(&p, 1, -1);
            continue;
        }
        ended_ = true;
        return kEnded;
    }
}

}  // namespace tq560
