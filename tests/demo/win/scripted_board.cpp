// A board library for the end-to-end tests of tq560.exe: it exports the
// contract's functions by name only (its ordinals are shuffled, so a program
// that bound by ordinal would call the wrong ones), answers from a script and
// writes each call to a trace file.
//
// TQ560TEST_SCRIPT names the script, one setting a line:
//   open H                 the handle TQ560_OpenDevice returns (default 7)
//   ad C0 .. C15           codes of TQ560_AD by channel
//   scan R C0 .. C15       result and codes of TQ560_AD_Scan
//   di W                   the input word
//   cnt R:S R:S ...        counter readings and states, in turn
//   cnt_default R:S        the reading once those are used up
//   cnt_delay_ms N         each counter read takes N ms, like a USB round trip
// TQ560TEST_TRACE names the trace; each call appends one line such as
// "TQ560_DA_Mode(7,0,0)", pointers shown as "*".
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "tq560_contract.h"

namespace {

struct Script {
    std::int32_t open = 7;
    std::array<std::int32_t, 16> ad{};
    std::int32_t scanResult = 0;
    std::array<std::int32_t, 16> scan{};
    std::int32_t di = 0;
    std::deque<std::pair<std::int32_t, std::int32_t>> cnt;
    std::pair<std::int32_t, std::int32_t> cntDefault{0, 0};
    DWORD cntDelayMs = 0;
};

std::mutex lock;
bool loaded = false;
Script script;

std::string env(const char* name) {
    char buf[1024];
    const DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
}

std::pair<std::int32_t, std::int32_t> readingAndState(const std::string& item) {
    const auto colon = item.find(':');
    return {std::stoi(item.substr(0, colon)),
            colon == std::string::npos ? 0 : std::stoi(item.substr(colon + 1))};
}

Script& current() {
    if (loaded) return script;
    loaded = true;
    std::ifstream in(env("TQ560TEST_SCRIPT"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "open") {
            words >> script.open;
        } else if (key == "ad") {
            for (auto& c : script.ad) words >> c;
        } else if (key == "scan") {
            words >> script.scanResult;
            for (auto& c : script.scan) words >> c;
        } else if (key == "di") {
            words >> script.di;
        } else if (key == "cnt") {
            for (std::string item; words >> item;) script.cnt.push_back(readingAndState(item));
        } else if (key == "cnt_default") {
            std::string item;
            words >> item;
            script.cntDefault = readingAndState(item);
        } else if (key == "cnt_delay_ms") {
            words >> script.cntDelayMs;
        }
    }
    return script;
}

// Opened and closed on every call, so the test can read the trace while the
// program runs.
void trace(const std::string& call) {
    const std::string file = env("TQ560TEST_TRACE");
    if (file.empty()) return;
    if (std::FILE* f = std::fopen(file.c_str(), "ab")) {
        std::fprintf(f, "%s\n", call.c_str());
        std::fclose(f);
    }
}

template <class... Args>
std::string call(const char* name, Args... args) {
    std::string text = std::string(name) + "(";
    bool first = true;
    auto add = [&](const std::string& a) {
        if (!first) text += ",";
        text += a;
        first = false;
    };
    (add(std::to_string(args)), ...);
    return text + ")";
}

// A call whose last argument is a pointer: "F(7)" becomes "F(7,*)".
std::string withPointer(std::string text) {
    text.insert(text.size() - 1, text[text.size() - 2] == '(' ? "*" : ",*");
    return text;
}

}  // namespace

extern "C" {

std::int32_t TQ560_CALL TQ560_OpenDevice(std::int32_t index) {
    std::lock_guard g(lock);
    trace(call("TQ560_OpenDevice", index));
    return current().open;
}
std::int32_t TQ560_CALL TQ560_CloseDevice(std::int32_t h) {
    std::lock_guard g(lock);
    trace(call("TQ560_CloseDevice", h));
    return 0;
}
std::int32_t TQ560_CALL TQ560_BoardInfo(std::int32_t h, char* text80) {
    std::lock_guard g(lock);
    trace(withPointer(call("TQ560_BoardInfo", h)));
    if (text80) std::snprintf(text80, 80, "scripted board");
    return 0;
}
std::int32_t TQ560_CALL TQ560_DI(std::int32_t h) {
    std::lock_guard g(lock);
    trace(call("TQ560_DI", h));
    return current().di;
}
std::int32_t TQ560_CALL TQ560_DO(std::int32_t h, std::int32_t word) {
    std::lock_guard g(lock);
    trace(call("TQ560_DO", h, word));
    return 0;
}
std::int32_t TQ560_CALL TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                                 std::int32_t adMode, std::int32_t arg5) {
    std::lock_guard g(lock);
    trace(call("TQ560_AD", h, channel, adRange, adMode, arg5));
    return channel >= 0 && channel < 16 ? current().ad[static_cast<std::size_t>(channel)] : 0;
}
std::int32_t TQ560_CALL TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                      std::int32_t lastChannel, std::int32_t adRange,
                                      std::int32_t adMode, std::int32_t* codes) {
    std::lock_guard g(lock);
    trace(withPointer(call("TQ560_AD_Scan", h, firstChannel, lastChannel, adRange, adMode)));
    const Script& s = current();
    if (s.scanResult < 0 || !codes) return s.scanResult;
    for (std::int32_t c = firstChannel; c <= lastChannel && c >= 0 && c < 16; ++c) {
        codes[c - firstChannel] = s.scan[static_cast<std::size_t>(c)];
    }
    return s.scanResult;
}
std::int32_t TQ560_CALL TQ560_IN8(std::int32_t h, std::int32_t reg) {
    std::lock_guard g(lock);
    trace(call("TQ560_IN8", h, reg));
    return 0;
}
std::int32_t TQ560_CALL TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t value) {
    std::lock_guard g(lock);
    trace(call("TQ560_OUT8", h, reg, value));
    return 0;
}
std::int32_t TQ560_CALL TQ560_IN16(std::int32_t h, std::int32_t reg) {
    std::lock_guard g(lock);
    trace(call("TQ560_IN16", h, reg));
    return 0;
}
std::int32_t TQ560_CALL TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) {
    std::lock_guard g(lock);
    trace(call("TQ560_OUT16", h, reg, word));
    return 0;
}
std::int32_t TQ560_CALL TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) {
    std::lock_guard g(lock);
    trace(call("TQ560_DA_Data", h, channel, code));
    return 0;
}
std::int32_t TQ560_CALL TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                      std::int32_t daRange1) {
    std::lock_guard g(lock);
    trace(call("TQ560_DA_Mode", h, daRange0, daRange1));
    return 0;
}
std::int32_t TQ560_CALL TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    std::lock_guard g(lock);
    trace(call("TQ560_CNT_RUN", h, counterMode));
    return 0;
}
std::int32_t TQ560_CALL TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    std::lock_guard g(lock);
    trace(withPointer(call("TQ560_CNT_RD", h)));
    Script& s = current();
    if (s.cntDelayMs) Sleep(s.cntDelayMs);
    auto read = s.cntDefault;
    if (!s.cnt.empty()) {
        read = s.cnt.front();
        s.cnt.pop_front();
    }
    if (state) *state = read.second;
    return read.first;
}

}  // extern "C"
