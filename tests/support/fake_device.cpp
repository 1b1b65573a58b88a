/*
 * Answers board calls from fields the test sets and logs each call as text. A method fills the
 * caller's buffers, passes its text to record() and then returns its result. As record() runs the
 * onCall hook, the moment a field is read matters: most methods read their result after the hook,
 * which can therefore still change it, while TQ560_AD, TQ560_AD_Scan and TQ560_CNT_RD have already
 * chosen theirs.
 */
#include "fake_device.h"

#include <algorithm>
#include <cstring>

namespace tq560::test {
namespace {

// Joins the arguments with commas and no spaces; tests compare this text, so its form must stay
// fixed.
std::string callText(const char* name, std::initializer_list<std::string> args) {
    std::string s = name;
    s += '(';
    bool first = true;
    for (const auto& a : args) {
        if (!first) s += ',';
        s += a;
        first = false;
    }
    s += ')';
    return s;
}

std::string n(std::int32_t v) { return std::to_string(v); }

}  // namespace

void FakeDevice::record(std::string text) {
    // Stored before the hook runs, so a hook that uses count() finds the current call included.
    // The hook gets the local text, not the stored element, and may therefore clear or extend the
    // list.
    calls.push_back(text);
    if (onCall) onCall(text);
}

// Compares only the start of each text: "TQ560_AD" also counts TQ560_AD_Scan calls, while
// "TQ560_AD(" counts single conversions alone.
std::size_t FakeDevice::count(const std::string& prefix) const {
    return static_cast<std::size_t>(std::count_if(
        calls.begin(), calls.end(),
        [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; }));
}

std::int32_t FakeDevice::TQ560_OpenDevice(std::int32_t index) {
    record(callText("TQ560_OpenDevice", {n(index)}));
    return openResult;
}

std::int32_t FakeDevice::TQ560_CloseDevice(std::int32_t h) {
    record(callText("TQ560_CloseDevice", {n(h)}));
    return 0;
}

std::int32_t FakeDevice::TQ560_BoardInfo(std::int32_t h, char* text80) {
    // The added 1 is for the closing NUL: the 10 characters of "TQ560 fake" copy 11 bytes. A text
    // of 80 characters would need 81 and is cut to 80, which leaves the NUL out.
    const std::size_t len = std::min<std::size_t>(boardInfo.size() + 1, 80);
    if (text80) std::memcpy(text80, boardInfo.c_str(), len);
    record(callText("TQ560_BoardInfo", {n(h), "*"}));
    return boardInfoResult;
}

std::int32_t FakeDevice::TQ560_DI(std::int32_t h) {
    record(callText("TQ560_DI", {n(h)}));
    return diWord;
}

std::int32_t FakeDevice::TQ560_DO(std::int32_t h, std::int32_t word) {
    record(callText("TQ560_DO", {n(h), n(word)}));
    return 0;
}

std::int32_t FakeDevice::TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                                  std::int32_t adMode, std::int32_t arg5) {
    std::int32_t code = 0;
    // A channel outside 0 to 15 reads as 0 and is still recorded.
    if (channel >= 0 && channel < 16) {
        code = adCodes[static_cast<std::size_t>(channel)];
    }
    record(callText("TQ560_AD", {n(h), n(channel), n(adRange), n(adMode), n(arg5)}));
    return code;
}

std::int32_t FakeDevice::TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                       std::int32_t lastChannel, std::int32_t adRange,
                                       std::int32_t adMode, std::int32_t* codes) {
    std::int32_t result = scanResult;
    // Each scan uses up one queued result, even when the caller passes no buffer.
    if (!scanResults.empty()) {
        result = scanResults.front();
        scanResults.pop_front();
    }
    // Both ends count: channels 6 to 7 give 2 codes. Reversed channels give 0, and the upper limit
    // of 16 keeps the copy inside scanCodes.
    const std::int32_t count = std::clamp(lastChannel - firstChannel + 1, 0, 16);
    // Only -1 counts as a failure here; with another negative result the codes are still written.
    if ((result != -1 || scanWritesWhenFailing) && codes) {
        for (std::int32_t k = 0; k < count; ++k) codes[k] = scanCodes[static_cast<std::size_t>(k)];
        // Runs after the copy, so it can alter what the caller receives, and before the call is
        // recorded.
        if (scanHook) scanHook(codes, count);
    }
    record(callText("TQ560_AD_Scan",
                    {n(h), n(firstChannel), n(lastChannel), n(adRange), n(adMode), "*"}));
    return result;
}

std::int32_t FakeDevice::TQ560_IN8(std::int32_t h, std::int32_t reg) {
    record(callText("TQ560_IN8", {n(h), n(reg)}));
    return in8Value;
}

std::int32_t FakeDevice::TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) {
    record(callText("TQ560_OUT8", {n(h), n(reg), n(byte)}));
    return 0;
}

std::int32_t FakeDevice::TQ560_IN16(std::int32_t h, std::int32_t reg) {
    record(callText("TQ560_IN16", {n(h), n(reg)}));
    return in16Value;
}

std::int32_t FakeDevice::TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) {
    record(callText("TQ560_OUT16", {n(h), n(reg), n(word)}));
    return 0;
}

std::int32_t FakeDevice::TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) {
    record(callText("TQ560_DA_Data", {n(h), n(channel), n(code)}));
    return 0;
}

std::int32_t FakeDevice::TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                       std::int32_t daRange1) {
    record(callText("TQ560_DA_Mode", {n(h), n(daRange0), n(daRange1)}));
    return 0;
}

std::int32_t FakeDevice::TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    record(callText("TQ560_CNT_RUN", {n(h), n(counterMode)}));
    return 0;
}

std::int32_t FakeDevice::TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    // Copied before the queue is touched, so the state and the reading come from the same entry
    // even if the hook changes the script.
    CounterRead r = counterDefault;
    if (!counterReads.empty()) {
        r = counterReads.front();
        counterReads.pop_front();
    }
    if (state) *state = r.state;
    record(callText("TQ560_CNT_RD", {n(h), "*"}));
    return r.reading;
}

}  // namespace tq560::test
