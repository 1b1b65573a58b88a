/*
 * Reads an icon file's directory into spans over the caller's bytes. No image data is copied, so
 * those bytes must outlive the result.
 */
#include "ico_file.h"

#include <cstddef>
#include <cstdint>

namespace ui {

std::uint32_t littleEndian(std::span<const unsigned char> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    // Starts at the highest byte: the bytes 20 01 in hex give 0x01, then 0x0120, which is 288.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::vector<IcoImage> icoImages(std::span<const unsigned char> file) {
    constexpr std::size_t kHeader = 6;
    constexpr std::size_t kEntry = 16;
    std::vector<IcoImage> images;
    if (file.size() < kHeader || littleEndian(file, 0, 2) != 0 || littleEndian(file, 2, 2) != 1)
        return images;
    const std::size_t count = littleEndian(file, 4, 2);
    if (file.size() < kHeader + count * kEntry) return images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kHeader + i * kEntry;
        // 0 in the directory stands for 256 pixels.
        const int width = file[entry] == 0 ? 256 : file[entry];
        const int height = file[entry + 1] == 0 ? 256 : file[entry + 1];
        const std::size_t size = littleEndian(file, entry + 8, 4);
        const std::size_t offset = littleEndian(file, entry + 12, 4);
        // Comparing size with what is left after offset avoids adding the two, which could
        // overflow where size_t has 32 bits.
        if (offset > file.size() || size > file.size() - offset) continue;
        images.push_back({width, height, file.subspan(offset, size)});
    }
    return images;
}

}  // namespace ui
