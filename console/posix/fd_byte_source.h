// Bytes from a file descriptor, one at a time, for the key decoder.
#pragma once

#include "key_decoder.h"

namespace tq560 {

class FdByteSource : public ByteSource {
public:
    explicit FdByteSource(int fd) : fd_(fd) {}

    // End of file and read errors both end the input, for good.
    int next(std::optional<std::chrono::milliseconds> wait) override;

private:
    int fd_;
    bool ended_ = false;
};

}  // namespace tq560
