/*
 * Classifies a file by walking its header: the "MZ" mark, the offset stored at 0x3c, the "PE"
 * signature found there, the DLL flag and finally the magic that tells 32 from 64 bits.
 * dllKindOfFile reads the first 4096 bytes and leaves the decision to dllKindOf, which checks
 * lengths before it reads a field.
 */
#include "dll_header.h"

#include <cstdint>
#include <fstream>

namespace tq560 {
namespace {

// The header fields are little-endian on every Windows machine.
std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    // Runs from the highest byte down, so the bytes 0b 01 give 0x10b.
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

constexpr std::size_t kNewHeaderOffsetAt = 0x3c;
// After "PE\0\0": the file header (20 bytes), then the optional header's magic.
constexpr std::size_t kCharacteristicsAt = 4 + 18;
constexpr std::size_t kMagicAt = 4 + 20;
constexpr std::uint32_t kDllFlag = 0x2000;
constexpr std::uint32_t kMagic32 = 0x10b;
constexpr std::uint32_t kMagic64 = 0x20b;
// Enough for the DOS header, its stub and the headers after it.
constexpr std::size_t kHeaderBytes = 4096;

}  // namespace

DllKind dllKindOf(std::string_view header) {
    if (header.empty()) return DllKind::Empty;
    if (header.size() < kNewHeaderOffsetAt + 4 || header.substr(0, 2) != "MZ") {
        return DllKind::NotADll;
    }
    const std::size_t pe = littleEndian(header, kNewHeaderOffsetAt, 4);
    // Testing pe against the size first keeps the subtraction from wrapping around; 26 bytes must
    // remain from pe on.
    if (pe > header.size() || header.size() - pe < kMagicAt + 2 ||
        header.substr(pe, 4) != std::string_view("PE\0\0", 4)) {
        return DllKind::NotADll;
    }
    if ((littleEndian(header, pe + kCharacteristicsAt, 2) & kDllFlag) == 0) {
        return DllKind::NotADll;
    }
    switch (littleEndian(header, pe + kMagicAt, 2)) {
        case kMagic32:
            return DllKind::Dll32;
        case kMagic64:
            return DllKind::Dll64;
        default:
            return DllKind::NotADll;
    }
}

DllKind dllKindOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return DllKind::Unreadable;
    std::string header(kHeaderBytes, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // A file shorter than the buffer sets only the end and fail bits, so it is still classified.
    if (in.bad()) return DllKind::Unreadable;
    header.resize(static_cast<std::size_t>(in.gcount()));
    return dllKindOf(header);
}

}  // namespace tq560
