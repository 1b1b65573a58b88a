// Made-up Windows executable headers, enough for telling what a file is.
#pragma once

#include <cstdint>
#include <string>

namespace tq560::test {

// A DOS header whose new-header offset points at nothing.
inline std::string dosStubOnly() {
    std::string bytes(0x80, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    return bytes;
}

// "MZ", then at 0x80 "PE\0\0", a file header with the DLL flag or not and an
// optional header's magic (0x10b 32-bit, 0x20b 64-bit).
inline std::string peHeader(std::uint16_t magic, bool dll) {
    std::string bytes = dosStubOnly();
    bytes[0x3c] = '\x80';
    bytes.resize(0x200, '\0');
    bytes.replace(0x80, 4, std::string("PE\0\0", 4));
    const std::uint16_t machine = magic == 0x20b ? 0x8664 : 0x14c;
    bytes[0x84] = static_cast<char>(machine & 0xff);
    bytes[0x85] = static_cast<char>(machine >> 8);
    const std::uint16_t characteristics = dll ? 0x2102 : 0x0102;
    bytes[0x80 + 22] = static_cast<char>(characteristics & 0xff);
    bytes[0x80 + 23] = static_cast<char>(characteristics >> 8);
    bytes[0x80 + 24] = static_cast<char>(magic & 0xff);
    bytes[0x80 + 25] = static_cast<char>(magic >> 8);
    return bytes;
}

}  // namespace tq560::test
