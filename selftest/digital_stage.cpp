#include <cstdint>
#include <vector>

#include "stages.h"

namespace tq560::selftest {
namespace {

bool bit(std::uint32_t word, int n) { return (word >> n) & 1u; }

std::string lineName(const DigitalLoop& loop) {
    if (loop.output == loop.input) return "line " + std::to_string(loop.input);
    return "DO " + std::to_string(loop.output) + " -> DI " + std::to_string(loop.input);
}

// What input `loop` read over the patterns: "good", "stuck at 0", "shorted to
// line 5", ... With walking ones and zeros every single stuck line and every
// short between two lines tells itself apart: a stuck line reads the same in
// all patterns; a shorted one is wrong exactly where its partner differs
// from it, and then reads its partner's level.
std::string diagnosis(const std::vector<DigitalLoop>& loops, std::size_t which,
                      const std::vector<std::uint32_t>& patterns,
                      const std::vector<std::uint32_t>& reads) {
    const DigitalLoop& loop = loops[which];
    std::size_t wrong = 0;
    bool ever0 = false;
    bool ever1 = false;
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        const bool read = bit(reads[p], loop.input);
        (read ? ever1 : ever0) = true;
        if (read != bit(patterns[p], loop.output)) ++wrong;
    }
    if (wrong == 0) return "good";
    if (!ever1) return "stuck at 0";
    if (!ever0) return "stuck at 1";
    for (std::size_t other = 0; other < loops.size(); ++other) {
        if (other == which) continue;
        bool explains = true;
        for (std::size_t p = 0; p < patterns.size() && explains; ++p) {
            const bool set = bit(patterns[p], loop.output);
            const bool partner = bit(patterns[p], loops[other].output);
            const bool read = bit(reads[p], loop.input);
            if (read != set) explains = partner != set && read == partner;
        }
        if (explains) return "shorted to line " + std::to_string(loops[other].input);
    }
    return "wrong in " + std::to_string(wrong) + " of " + std::to_string(patterns.size()) +
           " patterns";
}

}  // namespace

void DigitalStage::run(Board& board, Findings& findings) {
    const std::vector<DigitalLoop>& loops = wiring_.digital;
    std::uint32_t wiredOutputs = 0;
    std::uint32_t wiredInputs = 0;
    for (const DigitalLoop& loop : loops) {
        wiredOutputs |= 1u << loop.output;
        wiredInputs |= 1u << loop.input;
    }
    std::vector<std::uint32_t> patterns{0, wiredOutputs};
    for (const DigitalLoop& loop : loops) {
        patterns.push_back(1u << loop.output);
        patterns.push_back(wiredOutputs & ~(1u << loop.output));
    }
    std::vector<std::uint32_t> reads;
    if (!loops.empty()) {
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            board.doWord(static_cast<std::int32_t>(patterns[p]));
            reads.push_back(static_cast<std::uint32_t>(board.di()));
            board.progress(name(), static_cast<int>(p + 1), static_cast<int>(patterns.size()));
        }
        // The outputs left low, and the stage ending on a reading.
        board.doWord(0);
        board.di();
    }
    for (std::size_t i = 0; i < loops.size(); ++i) {
        const std::string found = diagnosis(loops, i, patterns, reads);
        findings.verdicts.push_back(
            verdict(*this, lineName(loops[i]), "", found == "good", found, "reads what is set"));
    }
    // Input 15 is the counter's when a source is wired there.
    for (int line = 0; line < 16; ++line) {
        if (bit(wiredInputs, line) || (line == 15 && wiring_.frequencyHz > 0)) continue;
        findings.verdicts.push_back(notTested(*this, "line " + std::to_string(line), "not wired"));
    }
}

}  // namespace tq560::selftest
