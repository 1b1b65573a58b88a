/*
 * Answers every board call from four things: the time since the model was made, the values last
 * written, the scenario's faults and two seeded noise streams. Nothing runs between calls, so
 * signals and counts are worked out afresh from the elapsed time whenever they are read. Each call
 * first passes answers(), then has its handle and arguments checked, and only then changes state.
 * An analog reading goes from inputVolts through the faults of faultyInputVolts and the pairing of
 * channelVolts to sample, which makes the code. Counter values are differences of edgesUntil
 * between two instants.
 */
#include "board_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "tq560_contract.h"

namespace tq560::sim {
namespace {

using std::chrono::nanoseconds;

constexpr std::int64_t kNsPerSecond = 1000000000;
constexpr nanoseconds kGate = std::chrono::seconds(1);

constexpr std::int32_t kSingleEndedChannels = 16;
constexpr std::int32_t kDifferentialChannels = 8;

bool isAdRange(std::int32_t r) { return r >= 0 && r <= 3; }
bool isAdMode(std::int32_t m) { return m == 0 || m == 1; }
bool isDaRange(std::int32_t r) { return r == 0 || r == 1; }
bool isCode(std::int32_t c) { return c >= 0 && c <= 4095; }
// Differential mode stops at channel 7, which keeps the partner input, channel + 8, within the 16
// inputs.
bool isChannel(std::int32_t channel, std::int32_t adMode) {
    return channel >= 0 && channel < (adMode == 1 ? kDifferentialChannels : kSingleEndedChannels);
}

double fraction(double x) { return x - std::floor(x); }

double seconds(nanoseconds t) { return std::chrono::duration<double>(t).count(); }

// Range 1 is bipolar about code 2048: code 0 is -5 V and 4095 is one step short of +5 V. Range 0
// runs from 0 V to exactly 10 V at code 4095.
double daVolts(std::int32_t code, std::int32_t daRange) {
    return daRange == 1 ? static_cast<double>(code - 2048) * 5.0 / 2048.0
                        : static_cast<double>(code) * 10.0 / 4095.0;
}

// The code a voltage would ideally convert to, before rounding and clipping:
// the input scaling solved for the code.
double exactCode(double volts, std::int32_t adRange) {
    // At 2.5 V the four ranges give 2047.5, 1023.75, 3072 and 2560. The default is range 3, since
    // callers let only 0 to 3 through.
    switch (adRange) {
        case 0:
            return volts * 4095.0 / 5.0;
        case 1:
            return volts * 4095.0 / 10.0;
        case 2:
            return volts * 2048.0 / 5.0 + 2048.0;
        default:
            return volts * 2048.0 / 10.0 + 2048.0;
    }
}

}  // namespace

// The second seed is derived from the first, so one noiseSeed repeats both streams while the two
// still differ from each other.
BoardModel::BoardModel(Clock& clock, Scenario scenario, std::uint64_t noiseSeed, double noiseCodes)
    : clock_(clock),
      scenario_(scenario),
      epoch_(clock.now()),
      noise_(noiseSeed),
      faultNoise_(noiseSeed ^ 0x5EED),
      noiseCodes_(noiseCodes) {}

// Runs before the argument checks, so a rejected call also costs the latency and counts towards
// deadAfterCalls. With deadAfterCalls at 3, calls 1 to 3 are answered and the fourth and later
// ones fail.
bool BoardModel::answers() {
    if (scenario_.latency.count() > 0) clock_.sleepFor(scenario_.latency);
    ++calls_;
    return !(scenario_.deadAfterCalls && calls_ > *scenario_.deadAfterCalls);
}

bool BoardModel::isOpen(std::int32_t h) const { return open_ && h == kHandle; }

// A clock that reads earlier than the epoch counts as time 0, because the edge and phase
// arithmetic needs a time that is not negative.
nanoseconds BoardModel::elapsed() { return std::max(clock_.now() - epoch_, nanoseconds(0)); }

double BoardModel::inputVolts(std::int32_t input, nanoseconds t) const {
    const double s = seconds(t);
    switch (input) {
        case 0:
        case 1: {
            const auto i = static_cast<std::size_t>(input);
            // The gain scales the voltage about 0 V, not about code 0, and the offset comes after
            // it. Code 4095 in range 0 with 1 percent and 5 mV gives 10 * 1.01 + 0.005 = 10.105 V.
            return daVolts(daCode_[i], daRange_[i]) *
                       (1.0 + scenario_.outputGainPercent[i] / 100.0) +
                   scenario_.outputOffsetMv[i] / 1000.0;
        }
        case 2:
            return 2.5 + 2.0 * std::sin(2.0 * std::numbers::pi * 0.5 * s);
        case 3:
            return fraction(s) < 0.5 ? 4.0 : 1.0;
        case 4:
            return -4.0 + 8.0 * fraction(s * 0.25);
        case 5: {
            const double phase = fraction(s * 0.2);
            // The two slopes meet at +8 V at phase 0.5, and the second returns to -8 V at phase 1,
            // so the signal has no jump. One second in, the phase is 0.2 and the input is at -1.6
            // V.
            return phase < 0.5 ? -8.0 + 32.0 * phase : 24.0 - 32.0 * phase;
        }
        case 6:
        case 12:
            return 2.5;
        case 7:
            return -2.5;
        case 10:
            return 1.0;
        case 14:
            return 7.5;
        case 15:
            return -7.5;
        default:
            return 0.0;
    }
}

double BoardModel::faultyInputVolts(std::int32_t input, nanoseconds t) {
    const auto i = static_cast<std::size_t>(input);
    double volts = inputVolts(input, t) + scenario_.inputOffsetMv[i] / 1000.0;
    // An input without the noise fault draws nothing, so it does not shift the fault noise that
    // other inputs get.
    if (scenario_.inputNoiseMv[i] > 0)
        volts += scenario_.inputNoiseMv[i] / 1000.0 * faultNoise_.next();
    return volts;
}

double BoardModel::channelVolts(std::int32_t channel, std::int32_t adMode, nanoseconds t) {
    // Each side carries its own faults, so an offset of +10 mV on input n+8 lowers the
    // differential voltage by 10 mV.
    if (adMode == 1) return faultyInputVolts(channel, t) - faultyInputVolts(channel + 8, t);
    return faultyInputVolts(channel, t);
}

std::int32_t BoardModel::deadCode(std::int32_t channel, std::int32_t adMode) const {
    const auto code = [this](std::int32_t input) {
        return scenario_.deadInputCode[static_cast<std::size_t>(input)];
    };
    // One dead input is enough to fix a differential channel's code, and that of input n wins over
    // that of n+8. A negative result means that neither is dead.
    if (adMode == 1) return code(channel) >= 0 ? code(channel) : code(channel + 8);
    return code(channel);
}

std::int32_t BoardModel::sample(double volts, std::int32_t adRange) {
    // Noise is added before rounding and clipping, so it cannot push a code outside 0 to 4095.
    // Halves round up: an exact 2047.5 reads 2048 without noise.
    const double noisy = exactCode(volts, adRange) + noiseCodes_ * noise_.next();
    return static_cast<std::int32_t>(std::clamp(std::floor(noisy + 0.5), 0.0, 4095.0));
}

std::int32_t BoardModel::reading(std::int32_t channel, std::int32_t adRange, std::int32_t adMode,
                                 nanoseconds t) {
    // Sampled even when a dead code will replace the result: the noise stream then advances as
    // usual, and the other channels read the same as without the fault.
    const std::int32_t volts = sample(channelVolts(channel, adMode, t), adRange);
    const std::int32_t dead = deadCode(channel, adMode);
    return dead >= 0 ? dead : volts;
}

std::int32_t BoardModel::digitalInputs(nanoseconds t) const {
    // Output bit 15 is dropped here, since the frequency source drives that input.
    std::int32_t lines = (doWord_ & 0x7FFF) | (sourceHigh(t) ? 0x8000 : 0);
    std::int32_t shorted = lines;
    for (std::size_t line = 0; line < scenario_.shortedTo.size(); ++line) {
        const std::int32_t other = scenario_.shortedTo[line];
        if (other >= 0 && !(lines & (1 << other))) shorted &= ~(1 << line);
    }
    // Stuck high is applied last and so wins on a line that is marked both ways.
    return (shorted & ~static_cast<std::int32_t>(scenario_.stuckLow)) |
           static_cast<std::int32_t>(scenario_.stuckHigh & 0xFFFF);
}

std::int64_t BoardModel::countedEdges(nanoseconds t) const {
    const std::int64_t edges = edgesUntil(t) - edgesUntil(counterStart_);
    // With loseEdgeEvery at 10, 25 edges count as 23. Zero turns the loss off.
    return scenario_.loseEdgeEvery > 0 ? edges - edges / scenario_.loseEdgeEvery : edges;
}

std::int64_t BoardModel::edgesUntil(nanoseconds t) const {
    // Whole seconds and the rest apart, so that t times f cannot overflow.
    const std::int64_t f = scenario_.frequencyHz;
    const std::int64_t ns = t.count();
    // A whole second holds exactly f edges, so the split loses none. At 3 Hz and 2.5 s this is 2 *
    // 3 + 1 = 7, the half-finished eighth period being rounded away.
    return (ns / kNsPerSecond) * f + (ns % kNsPerSecond) * f / kNsPerSecond;
}

bool BoardModel::sourceHigh(nanoseconds t) const {
    const std::int64_t f = scenario_.frequencyHz;
    // Without this, the phase would stay 0 and a stopped source would read high.
    if (f == 0) return false;
    // The position in the period, scaled to 0 up to 1000000000. At 1 kHz, 0.3 ms gives 300000000,
    // which is high, and 0.7 ms gives 700000000, which is low.
    const std::int64_t phase = (t.count() % kNsPerSecond) * f % kNsPerSecond;
    return phase < kNsPerSecond / 2;
}

std::int32_t BoardModel::counterReading(std::int64_t count) const {
    return count > scenario_.counterCapacity ? -1 : static_cast<std::int32_t>(count);
}

std::int32_t BoardModel::TQ560_OpenDevice(std::int32_t index) {
    if (!answers() || index != 0 || scenario_.noBoard) return -1;
    open_ = true;
    return kHandle;
}

std::int32_t BoardModel::TQ560_CloseDevice(std::int32_t h) {
    if (!answers() || !isOpen(h)) return -1;
    // Outputs, register 6 and the counter keep their state, so a program that reopens the board
    // finds them as it left them.
    open_ = false;
    return 0;
}

std::int32_t BoardModel::TQ560_BoardInfo(std::int32_t h, char* text80) {
    if (!answers() || !isOpen(h) || !text80) return -1;
    // The view's size leaves out the terminator, so the strict comparison keeps a byte for it.
    static_assert(kBoardInfo.size() < kBoardInfoSize);
    std::memcpy(text80, kBoardInfo.data(), kBoardInfo.size());
    text80[kBoardInfo.size()] = '\0';
    // The text is written whatever result the scenario asks for.
    return scenario_.boardInfoResult;
}

std::int32_t BoardModel::TQ560_DI(std::int32_t h) {
    if (!answers() || !isOpen(h)) return -1;
    return digitalInputs(elapsed());
}

std::int32_t BoardModel::TQ560_DO(std::int32_t h, std::int32_t word) {
    if (!answers() || !isOpen(h) || word < 0 || word > 0xFFFF) return -1;
    doWord_ = word;
    return 0;
}

std::int32_t BoardModel::TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                                  std::int32_t adMode, std::int32_t) {
    if (!answers() || !isOpen(h) || !isAdRange(adRange) || !isAdMode(adMode) ||
        !isChannel(channel, adMode))
        return -1;
    return reading(channel, adRange, adMode, elapsed());
}

std::int32_t BoardModel::TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                       std::int32_t lastChannel, std::int32_t adRange,
                                       std::int32_t adMode, std::int32_t* codes) {
    if (!answers() || !isOpen(h) || !codes || !isAdRange(adRange) || !isAdMode(adMode) ||
        !isChannel(firstChannel, adMode) || !isChannel(lastChannel, adMode) ||
        firstChannel > lastChannel || scenario_.scanFails)
        return -1;
    // One scan samples every channel at the same instant.
    const nanoseconds t = elapsed();
    for (std::int32_t channel = firstChannel; channel <= lastChannel; ++channel) {
        // The buffer starts at the first channel asked for: a scan of 2 to 5 fills codes[0] to
        // codes[3].
        codes[channel - firstChannel] = reading(channel, adRange, adMode, t);
    }
    return 0;
}

std::int32_t BoardModel::TQ560_IN8(std::int32_t h, std::int32_t reg) {
    if (!answers() || !isOpen(h) || reg != kRegister) return -1;
    return register6_ & 0xFF;
}

std::int32_t BoardModel::TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) {
    if (!answers() || !isOpen(h) || reg != kRegister || byte < 0 || byte > 0xFF) return -1;
    // The high byte survives: 0x1234 followed by the byte 0xFF gives 0x12FF.
    register6_ = (register6_ & 0xFF00) | byte;
    return 0;
}

std::int32_t BoardModel::TQ560_IN16(std::int32_t h, std::int32_t reg) {
    if (!answers() || !isOpen(h) || reg != kRegister) return -1;
    return register6_;
}

std::int32_t BoardModel::TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) {
    if (!answers() || !isOpen(h) || reg != kRegister || word < 0 || word > 0xFFFF) return -1;
    register6_ = word;
    return 0;
}

std::int32_t BoardModel::TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) {
    if (!answers() || !isOpen(h) || (channel != 0 && channel != 1) || !isCode(code)) return -1;
    daCode_[channel] = code;
    return 0;
}

std::int32_t BoardModel::TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                       std::int32_t daRange1) {
    if (!answers() || !isOpen(h) || !isDaRange(daRange0) || !isDaRange(daRange1)) return -1;
    // Codes are stored, not volts, so a new range moves an output at once: code 2048 is about 5 V
    // in range 0 and 0 V in range 1.
    daRange_ = {daRange0, daRange1};
    return 0;
}

std::int32_t BoardModel::TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    if (!answers() || !isOpen(h) || (counterMode != 0 && counterMode != 1)) return -1;
    counterRun_ = counterMode == 0 ? CounterRun::Counting : CounterRun::Measuring;
    // Starting again discards the old count or gate, since readings subtract the edges up to this
    // instant.
    counterStart_ = elapsed();
    return 0;
}

std::int32_t BoardModel::TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    // Kept apart from the handle check because a dead board writes the state, while a bad handle
    // leaves it untouched.
    if (!answers()) {
        if (state) *state = 0;
        return -1;
    }
    if (!isOpen(h) || !state) return -1;
    const nanoseconds now = elapsed();
    switch (counterRun_) {
        case CounterRun::Idle:
            *state = 0;
            return 0;
        case CounterRun::Counting:
            *state = 0;
            return counterReading(countedEdges(now));
        case CounterRun::Measuring:
            break;
    }
    if (scenario_.frequencyHangs || now < counterStart_ + kGate) {
        *state = 1;
        return 0;
    }
    *state = 0;
    // Uses the gate's own ends rather than the present time, so later reads repeat the figure
    // until the next TQ560_CNT_RUN. Lost edges play no part here.
    return counterReading(edgesUntil(counterStart_ + kGate) - edgesUntil(counterStart_));
}

}  // namespace tq560::sim
