/*
 * Gathers the wired inputs into one set for each input mode, then scans each set's whole span in
 * one call and reads its channels singly for comparison. Where the outputs may be driven, they are
 * set before the first reading and put back to code 0 after the last. Each wired channel gets its
 * own verdict, including when the scan as a whole fails.
 */
#include <cmath>
#include <set>

#include "stages.h"
#include "text.h"

namespace tq560::selftest {
namespace {

// The widest range, where every wired voltage reads without clipping.
constexpr std::int32_t kRange = 3;
// The outputs at +2.5 V (DaRange 0), so that looped channels read something
// other than ground.
constexpr std::int32_t kOutputCode = 1024;

}  // namespace

void ScanStage::run(Board& board, Findings& findings) {
    // Sets, because an input named by both an analog pair and a known voltage must be tested once,
    // and because their order gives the scan's first and last channel.
    std::set<int> singleEnded;
    std::set<int> differential;
    if (outputs_) {
        board.daMode(0, 0);
        for (const AnalogLoop& loop : wiring_.analog) {
            board.daData(loop.output, kOutputCode);
            if (loop.singleEnded) singleEnded.insert(*loop.singleEnded);
            if (loop.differential) differential.insert(*loop.differential);
        }
    }
    for (const KnownVoltage& known : wiring_.known) singleEnded.insert(known.input);
    // No return is needed here: both sets are empty, so the loop below skips both modes and the
    // outputs are still put back to 0.
    if (singleEnded.empty() && differential.empty()) {
        findings.verdicts.push_back(notTested(*this, "all channels", "no input wired"));
    }
    const std::string limit =
        "within " + fixed(wiring_.limits.scanLsb, 1) + " LSB of a single reading";
    for (int mode = 0; mode < 2; ++mode) {
        const std::set<int>& channels = mode ? differential : singleEnded;
        if (channels.empty()) continue;
        const int first = *channels.begin();
        std::vector<std::int32_t> scanned;
        // The scan covers every channel from the lowest wired to the highest, wired or not.
        // Single-ended inputs 0, 1, 8 and 9 make it read 0 to 9.
        const bool scanOk = board.scan(first, *channels.rbegin(), kRange, mode, scanned);
        for (int c : channels) {
            const std::string channel = (mode ? "differential " : "AI") + std::to_string(c);
            const std::int32_t single = board.ad(c, kRange, mode);
            if (!scanOk) {
                findings.verdicts.push_back(verdict(*this, channel, "", false,
                                                    "the scan failed (TQ560_AD_Scan returned -1)",
                                                    limit));
                continue;
            }
            // `scanned` starts at `first`, not at channel 0: with inputs 3 and 5 wired, channel 5
            // is at index 2.
            const std::int32_t code = scanned[static_cast<std::size_t>(c - first)];
            const int apart = std::abs(code - single);
            findings.verdicts.push_back(verdict(*this, channel, "", apart <= wiring_.limits.scanLsb,
                                                "scan " + std::to_string(code) + ", single " +
                                                    std::to_string(single) + " (" +
                                                    std::to_string(apart) + " LSB apart)",
                                                limit));
        }
    }
    if (outputs_) {
        for (const AnalogLoop& loop : wiring_.analog) board.daData(loop.output, 0);
        board.di();
    }
}

}  // namespace tq560::selftest
