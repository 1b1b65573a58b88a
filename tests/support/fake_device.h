// A scripted board for the program tests: records every call as text, such
// as "TQ560_DA_Mode(7,0,1)" (pointer arguments show as "*"), and answers from
// values the test sets.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "device.h"

namespace tq560::test {

class FakeDevice : public Device {
public:
    struct CounterRead {
        std::int32_t reading;
        std::int32_t state;
    };

    // Every call, in order.
    std::vector<std::string> calls;
    // Called after each call is recorded, with its text; lets a test advance
    // a clock or change the script while the program runs.
    std::function<void(const std::string&)> onCall;

    std::int32_t openResult = 7;
    // Up to 80 bytes are copied; a text of 80 or more has no NUL. A maker's
    // library may return 0, 1, -1 or the text's length with it.
    std::string boardInfo = "TQ560 fake";
    std::int32_t boardInfoResult = 0;

    // Single conversions, by channel.
    std::array<std::int32_t, 16> adCodes{};

    // Scans: codes by offset from the first channel; results taken from the
    // queue, then scanResult.
    std::array<std::int32_t, 16> scanCodes{};
    std::deque<std::int32_t> scanResults;
    std::int32_t scanResult = 0;
    // A failing scan writes its codes all the same.
    bool scanWritesWhenFailing = false;
    std::function<void(std::int32_t* codes, std::int32_t count)> scanHook;

    std::int32_t diWord = 0;
    std::int32_t in8Value = 0;
    std::int32_t in16Value = 0;

    // Counter reads: taken from the queue, then counterDefault for ever.
    std::deque<CounterRead> counterReads;
    CounterRead counterDefault{0, 0};

    std::size_t count(const std::string& prefix) const;

    std::int32_t TQ560_OpenDevice(std::int32_t index) override;
    std::int32_t TQ560_CloseDevice(std::int32_t h) override;
    std::int32_t TQ560_BoardInfo(std::int32_t h, char* text80) override;
    std::int32_t TQ560_DI(std::int32_t h) override;
    std::int32_t TQ560_DO(std::int32_t h, std::int32_t word) override;
    std::int32_t TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                          std::int32_t adMode, std::int32_t arg5) override;
    std::int32_t TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel, std::int32_t lastChannel,
                               std::int32_t adRange, std::int32_t adMode,
                               std::int32_t* codes) override;
    std::int32_t TQ560_IN8(std::int32_t h, std::int32_t reg) override;
    std::int32_t TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) override;
    std::int32_t TQ560_IN16(std::int32_t h, std::int32_t reg) override;
    std::int32_t TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) override;
    std::int32_t TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) override;
    std::int32_t TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                               std::int32_t daRange1) override;
    std::int32_t TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) override;
    std::int32_t TQ560_CNT_RD(std::int32_t h, std::int32_t* state) override;

private:
    void record(std::string text);
};

}  // namespace tq560::test
