#include "envelope.h"

#include <algorithm>

namespace tq560::recording {

void Band::add(double value, std::int64_t calls) {
    min = std::min(min, value);
    max = std::max(max, value);
    last = value;
    count += calls;
}

void Band::merge(const Band& later) {
    if (later.count == 0) return;
    min = std::min(min, later.min);
    max = std::max(max, later.max);
    last = later.last;
    count += later.count;
}

void Bits::add(std::int32_t word) {
    const auto bits = static_cast<std::uint16_t>(word & 0xFFFF);
    seenHigh = static_cast<std::uint16_t>(seenHigh | bits);
    seenLow = static_cast<std::uint16_t>(seenLow | ~bits);
    last = bits;
    any = true;
}

void Bits::merge(const Bits& later) {
    if (!later.any) return;
    seenHigh = static_cast<std::uint16_t>(seenHigh | later.seenHigh);
    seenLow = static_cast<std::uint16_t>(seenLow | later.seenLow);
    last = later.last;
    any = true;
}

void Bin::add(const Reading& r) {
    switch (r.signal) {
        case Signal::AnalogIn:
            if (r.channel < 0 || r.channel >= 16) break;
            if (r.hasVolts) input[static_cast<std::size_t>(r.channel)].add(r.volts, r.count);
            if (r.failed) inputFailed = static_cast<std::uint16_t>(inputFailed | 1u << r.channel);
            break;
        case Signal::AnalogOut:
            if ((r.channel == 0 || r.channel == 1) && r.hasVolts) {
                output[static_cast<std::size_t>(r.channel)].add(r.volts, r.count);
            }
            break;
        case Signal::DigitalOut:
            digitalOut.add(r.code);
            break;
        case Signal::DigitalIn:
            if (r.hasCode) digitalIn.add(r.code);
            break;
        case Signal::Counter:
            if (r.code < 0) {
                overflows += r.count;
            } else if (r.mode == kFrequencyMode) {
                // While the board still measures, the reading is no frequency.
                if (r.state == 0) frequency.add(r.code, r.count);
            } else {
                counts.add(r.code, r.count);
            }
            break;
    }
}

void Bin::addFailure(std::int64_t timeNs, int function, std::int64_t calls) {
    if (failures == 0) {
        firstFailureNs = timeNs;
        firstFailureFunction = function;
    }
    failures += calls;
}

void Bin::merge(const Bin& later) {
    for (std::size_t i = 0; i < input.size(); ++i) input[i].merge(later.input[i]);
    inputFailed = static_cast<std::uint16_t>(inputFailed | later.inputFailed);
    for (std::size_t i = 0; i < output.size(); ++i) output[i].merge(later.output[i]);
    counts.merge(later.counts);
    frequency.merge(later.frequency);
    overflows += later.overflows;
    digitalOut.merge(later.digitalOut);
    digitalIn.merge(later.digitalIn);
    if (later.failures > 0) addFailure(later.firstFailureNs, later.firstFailureFunction, 0);
    failures += later.failures;
}

TimeBins::TimeBins(std::size_t capacity) : bins_(std::max<std::size_t>(capacity, 2)) {}

std::size_t TimeBins::binOf(std::int64_t timeNs) const {
    return timeNs <= origin_ ? 0 : static_cast<std::size_t>((timeNs - origin_) / width_);
}

Bin& TimeBins::at(std::int64_t timeNs) {
    if (used_ == 0) origin_ = timeNs;
    // Twice as wide: each pair of bins becomes one.
    while (binOf(timeNs) >= bins_.size()) {
        const std::size_t half = bins_.size() / 2;
        for (std::size_t i = 0; i < half; ++i) {
            Bin merged = bins_[2 * i];
            merged.merge(bins_[2 * i + 1]);
            bins_[i] = merged;
        }
        for (std::size_t i = half; i < bins_.size(); ++i) bins_[i] = Bin();
        used_ = (used_ + 1) / 2;
        width_ *= 2;
    }
    const std::size_t bin = binOf(timeNs);
    used_ = std::max(used_, bin + 1);
    return bins_[bin];
}

std::size_t TimeBins::columnOf(std::int64_t timeNs, std::size_t width) const {
    if (used_ == 0) return 0;
    return std::min(binOf(timeNs), used_ - 1) * width / used_;
}

std::vector<Bin> TimeBins::columns(std::size_t width) const {
    std::vector<Bin> out(width);
    for (std::size_t i = 0; i < used_; ++i) out[i * width / used_].merge(bins_[i]);
    return out;
}

}  // namespace tq560::recording
