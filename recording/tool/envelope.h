// A recording's readings gathered into time bins whose width doubles as the
// recording goes on: a fixed number of bins, each with the minimum and
// maximum of what fell in it, whatever the recording's length. Drawn one bin
// group per pixel column, a one-sample glitch in a day-long recording stays
// visible.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "readings.h"

namespace tq560::recording {

// The extremes of a value in a bin, and the last one, for outputs that hold
// it until they are set again.
struct Band {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    double last = 0;
    std::int64_t count = 0;

    void add(double value, std::int64_t calls);
    // `later` follows this bin in time.
    void merge(const Band& later);
};

// Which values each of 16 bits took in a bin.
struct Bits {
    std::uint16_t seenLow = 0;
    std::uint16_t seenHigh = 0;
    std::uint16_t last = 0;
    bool any = false;

    void add(std::int32_t word);
    void merge(const Bits& later);
};

struct Bin {
    std::array<Band, 16> input;
    // Input channels a failed TQ560_AD or TQ560_AD_Scan asked for.
    std::uint16_t inputFailed = 0;
    std::array<Band, 2> output;
    Band counts;
    Band frequency;
    std::int64_t overflows = 0;
    Bits digitalOut;
    Bits digitalIn;
    // Calls that returned -1, and the first of them.
    std::int64_t failures = 0;
    std::int64_t firstFailureNs = 0;
    int firstFailureFunction = -1;

    void add(const Reading& reading);
    void addFailure(std::int64_t timeNs, int function, std::int64_t calls);
    void merge(const Bin& later);
};

class TimeBins {
public:
    // `capacity` bins, each first a microsecond wide.
    explicit TimeBins(std::size_t capacity);

    // The bin of `timeNs`, the bins widened as needed; the first time asked
    // for is the origin, and any earlier time counts into the first bin.
    Bin& at(std::int64_t timeNs);
    bool empty() const { return used_ == 0; }
    std::int64_t originNs() const { return origin_; }
    // The time the bins in use cover, from the origin.
    std::int64_t spanNs() const { return static_cast<std::int64_t>(used_) * width_; }
    // The index into columns(width) of `timeNs`.
    std::size_t columnOf(std::int64_t timeNs, std::size_t width) const;
    // The bins in use, merged into `width` columns of equal time; a column
    // that no bin falls into is empty.
    std::vector<Bin> columns(std::size_t width) const;

private:
    std::size_t binOf(std::int64_t timeNs) const;

    std::vector<Bin> bins_;
    std::size_t used_ = 0;
    std::int64_t origin_ = 0;
    std::int64_t width_ = 1000;
};

}  // namespace tq560::recording
