// The board as the stages drive it: the device's calls on the opened handle,
// counted, each answer checked against what the board can answer. An answer
// no live board gives (a digital word beyond 16 bits, a code beyond 12, a
// failed scan or negative count on a board that no longer reads its inputs)
// ends the stage with BoardStopped: the board stopped answering.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "device.h"
#include "pace.h"

namespace tq560::selftest {

struct BoardStopped : std::runtime_error {
    explicit BoardStopped(const std::string& what) : std::runtime_error(what) {}
};

// Where a long stage has come to, for the progress line.
using Progress = std::function<void(const std::string& stage, int done, int total)>;

class Board {
public:
    Board(Device& device, Pace& pace, Progress progress = {})
        : device_(device), pace_(pace), progress_(std::move(progress)) {}

    // -1 when no board opens.
    std::int32_t open();
    std::string boardInfo();
    void close();

    std::int32_t di();
    void doWord(std::int32_t word);
    std::int32_t ad(std::int32_t channel, std::int32_t adRange, std::int32_t adMode);
    // Codes of first..last; false when the scan failed on a board that still
    // answers.
    bool scan(std::int32_t first, std::int32_t last, std::int32_t adRange, std::int32_t adMode,
              std::vector<std::int32_t>& codes);
    std::int32_t in8(std::int32_t reg);
    void out8(std::int32_t reg, std::int32_t byte);
    std::int32_t in16(std::int32_t reg);
    void out16(std::int32_t reg, std::int32_t word);
    void daData(std::int32_t channel, std::int32_t code);
    void daMode(std::int32_t range0, std::int32_t range1);
    void cntRun(std::int32_t mode);
    // The reading; negative for an overflow on a board that still answers.
    std::int32_t cntRd(std::int32_t& state);

    std::int64_t calls() const { return calls_; }
    Pace& pace() { return pace_; }
    void progress(const std::string& stage, int done, int total) const {
        if (progress_) progress_(stage, done, total);
    }

private:
    // Throws BoardStopped unless the board still reads its inputs.
    void stillAnswering(const char* after);

    Device& device_;
    Pace& pace_;
    Progress progress_;
    std::int32_t h_ = -1;
    std::int64_t calls_ = 0;
};

}  // namespace tq560::selftest
