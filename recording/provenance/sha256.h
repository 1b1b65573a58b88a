// SHA-256 (FIPS 180-4), fed in pieces, so that a file of any size is hashed
// in chunks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tq560::provenance {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    void update(const void* data, std::size_t size);
    // The digest of everything fed so far; the object is spent after it.
    Digest finish();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> block_{};
    std::size_t used_ = 0;
    std::uint64_t bytes_ = 0;
};

// Lower-case hexadecimal, two digits a byte.
std::string hex(const Sha256::Digest& digest);
std::string sha256Hex(std::string_view data);

}  // namespace tq560::provenance
