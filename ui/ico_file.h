// The images an .ico file holds, as its directory lists them. Each image is
// a device-independent bitmap (header, colours, AND mask) or a PNG, as the
// platform's icon resources hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ui {

struct IcoImage {
    int width;
    int height;
    std::span<const unsigned char> data;
};

// The little-endian unsigned number of `size` bytes at `at`, as icon and
// bitmap headers store them. The caller checks that the bytes are there.
std::uint32_t littleEndian(std::span<const unsigned char> bytes, std::size_t at, int size);

// Empty when the bytes are no icon file; entries that lie outside the bytes
// are left out.
std::vector<IcoImage> icoImages(std::span<const unsigned char> file);

}  // namespace ui
