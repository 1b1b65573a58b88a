#include <algorithm>
#include <map>
#include <set>

#include "channel_reader.h"
#include "line_fit.h"
#include "ranges.h"
#include "scaling.h"
#include "stages.h"
#include "text.h"

namespace tq560::selftest {
namespace {

constexpr int kSetPoints = 8;
constexpr int kNoiseReadings = 8;
// Set points stay this share of the span inside the ends, where a reading
// would clip.
constexpr double kMargin = 0.05;

struct Series {
    std::vector<double> ideal;
    std::vector<double> read;
    std::vector<double> setVolts;
    std::vector<double> noise;
};

std::string pairName(const AnalogLoop& loop, bool differential, int outRange, int inRange) {
    const std::string input = differential ? "differential " + std::to_string(*loop.differential)
                                           : "AI" + std::to_string(*loop.singleEnded);
    return "AO" + std::to_string(loop.output) + " -> " + input + ", out " +
           kOutputRanges[static_cast<std::size_t>(outRange)].name + ", in " +
           kInputRanges[static_cast<std::size_t>(inRange)].name;
}

}  // namespace

void AnalogStage::run(Board& board, Findings& findings) {
    const Limits& limits = wiring_.limits;
    if (wiring_.analog.empty()) {
        findings.verdicts.push_back(notTested(*this, "analog outputs", "not wired"));
        return;
    }
    std::set<int> singleEnded;
    std::set<int> differential;
    for (const AnalogLoop& loop : wiring_.analog) {
        if (loop.singleEnded) singleEnded.insert(*loop.singleEnded);
        if (loop.differential) differential.insert(*loop.differential);
    }
    const int steps = static_cast<int>(kOutputRanges.size() * kInputRanges.size());
    int step = 0;
    for (int outRange = 0; outRange < static_cast<int>(kOutputRanges.size()); ++outRange) {
        board.daMode(outRange, outRange);
        const Span& out = kOutputRanges[static_cast<std::size_t>(outRange)];
        for (int inRange = 0; inRange < static_cast<int>(kInputRanges.size()); ++inRange) {
            const Span& in = kInputRanges[static_cast<std::size_t>(inRange)];
            const double lo = std::max(out.lo, in.lo);
            const double hi = std::min(out.hi, in.hi);
            // Per loop and wiring (false: single-ended).
            std::map<std::pair<std::size_t, bool>, Series> series;
            const auto read = [&](std::int32_t code, bool noise) {
                const double volts = daCodeToVolts(code, outRange);
                for (int mode = 0; mode < 2; ++mode) {
                    const auto codes =
                        readChannels(board, mode ? differential : singleEnded, inRange, mode);
                    for (std::size_t l = 0; l < wiring_.analog.size(); ++l) {
                        const auto& channel =
                            mode ? wiring_.analog[l].differential : wiring_.analog[l].singleEnded;
                        if (!channel) continue;
                        Series& s = series[{l, mode == 1}];
                        const double got = codes.at(*channel);
                        if (noise) {
                            s.noise.push_back(got);
                        } else {
                            s.ideal.push_back(idealCode(volts, inRange));
                            s.read.push_back(got);
                            s.setVolts.push_back(volts);
                        }
                    }
                }
            };
            std::int32_t middle = 0;
            for (int k = 0; k < kSetPoints; ++k) {
                const double v =
                    lo + (hi - lo) * (kMargin + (1 - 2 * kMargin) * k / (kSetPoints - 1));
                const std::int32_t code = outputCode(v, outRange);
                if (k == kSetPoints / 2) middle = code;
                for (const AnalogLoop& loop : wiring_.analog) board.daData(loop.output, code);
                read(code, false);
            }
            for (const AnalogLoop& loop : wiring_.analog) board.daData(loop.output, middle);
            for (int r = 0; r < kNoiseReadings; ++r) read(middle, true);

            for (auto& [key, s] : series) {
                const AnalogLoop& loop = wiring_.analog[key.first];
                const std::string channel = pairName(loop, key.second, outRange, inRange);
                const LineFit fit = fitLine(s.ideal, s.read, zeroCode(inRange));
                const double noise = rmsAboutMean(s.noise);
                const double lsb = lsbMillivolts(inRange);
                const bool offsetOk = std::fabs(fit.offsetLsb) <= limits.offsetLsb;
                const bool gainOk = std::fabs(fit.gainErrorPercent) <= limits.gainPercent;
                const bool lineOk = fit.worstDeviationLsb <= limits.linearityLsb;
                const bool noiseOk = noise <= limits.noiseLsb;
                findings.verdicts.push_back(
                    verdict(*this, channel, "offset", offsetOk,
                            signedFixed(fit.offsetLsb, 1) + " LSB (" +
                                signedFixed(fit.offsetLsb * lsb, 1) + " mV)",
                            "within " + fixed(limits.offsetLsb, 1) + " LSB (" +
                                fixed(limits.offsetLsb * lsb, 1) + " mV)"));
                findings.verdicts.push_back(
                    verdict(*this, channel, "gain error", gainOk,
                            signedFixed(fit.gainErrorPercent, 2) + " %",
                            "within " + fixed(limits.gainPercent, 2) + " %"));
                findings.verdicts.push_back(
                    verdict(*this, channel, "linearity", lineOk,
                            fixed(fit.worstDeviationLsb, 1) + " LSB from the line",
                            "at most " + fixed(limits.linearityLsb, 1) + " LSB"));
                findings.verdicts.push_back(
                    verdict(*this, channel, "noise", noiseOk, fixed(noise, 2) + " LSB rms",
                            "at most " + fixed(limits.noiseLsb, 2) + " LSB rms"));
                Sweep sweep;
                sweep.channel = channel;
                sweep.outputRange = outRange;
                sweep.inputRange = inRange;
                sweep.differential = key.second;
                sweep.setVolts = s.setVolts;
                for (std::size_t i = 0; i < s.read.size(); ++i) {
                    sweep.readVolts.push_back(
                        adCodeToMillivolts(static_cast<std::int32_t>(s.read[i]), inRange) / 1000.0);
                    sweep.errorLsb.push_back(s.read[i] - s.ideal[i]);
                }
                sweep.limitLsb = limits.offsetLsb;
                sweep.pass = offsetOk && gainOk && lineOk && noiseOk;
                findings.sweeps.push_back(std::move(sweep));
            }
            board.progress(name(), ++step, steps);
        }
    }
    // The outputs left at 0 V, and the stage ending on a reading.
    board.daMode(0, 0);
    for (const AnalogLoop& loop : wiring_.analog) board.daData(loop.output, 0);
    board.di();
}

}  // namespace tq560::selftest
