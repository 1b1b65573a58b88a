/*
 * Writes fixed patterns to one register at two widths and compares each with what reads back. The
 * register's earlier value is taken first and written back after the last pattern. Each width ends
 * in one verdict, whatever the number of patterns that failed.
 */
#include <array>

#include "stages.h"
#include "text.h"

namespace tq560::selftest {
namespace {

constexpr std::int32_t kRegister = 6;
constexpr std::array<std::int32_t, 4> kBytes{0x00, 0xFF, 0x55, 0xAA};
constexpr std::array<std::int32_t, 6> kWords{0x0000, 0xFFFF, 0x5555, 0xAAAA, 0x00FF, 0xFF00};

}  // namespace

void RegisterStage::run(Board& board, Findings& findings) {
    // Read at 16 bits before the first write, so that the write at the end covers what both loops
    // change.
    const std::int32_t kept = board.in16(kRegister);
    std::string bad8;
    for (std::int32_t byte : kBytes) {
        board.out8(kRegister, byte);
        const std::int32_t read = board.in8(kRegister);
        // Keeps the first mismatch only, as the verdict's figure; the remaining patterns are still
        // written.
        if (read != byte && bad8.empty()) bad8 = hex(byte, 2) + " read back " + hex(read, 2);
    }
    std::string bad16;
    for (std::int32_t word : kWords) {
        board.out16(kRegister, word);
        const std::int32_t read = board.in16(kRegister);
        if (read != word && bad16.empty()) bad16 = hex(word, 4) + " read back " + hex(read, 4);
    }
    board.out16(kRegister, kept);
    board.in16(kRegister);
    // An empty `bad` means no mismatch, and four byte patterns then give "4 of 4 read back".
    const auto figure = [](const std::string& bad, std::size_t n) {
        return bad.empty() ? std::to_string(n) + " of " + std::to_string(n) + " read back" : bad;
    };
    findings.verdicts.push_back(verdict(*this, "8-bit patterns", "", bad8.empty(),
                                        figure(bad8, kBytes.size()), "each reads back"));
    findings.verdicts.push_back(verdict(*this, "16-bit patterns", "", bad16.empty(),
                                        figure(bad16, kWords.size()), "each reads back"));
}

}  // namespace tq560::selftest
