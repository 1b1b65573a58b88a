#include "recording_device.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "tq560_contract.h"

namespace tq560::recorder {

using namespace recording;

CallRecord RecordingDevice::begin(Function function, std::initializer_list<std::int32_t> args,
                                  const void* pointer) {
    CallRecord call;
    call.thread = currentThreadNumber();
    call.function = function;
    call.args.assign(args);
    const Written kind = shapeOf(function).pointer;
    call.written = kind == Written::None ? Written::None
                   : pointer             ? Written::Unwritten
                                         : Written::Null;
    call.timeNs = monotonicNs();
    return call;
}

void RecordingDevice::end(std::uint64_t ticket, CallRecord& call, std::int32_t result) {
    call.durationNs = monotonicNs() - call.timeNs;
    call.result = result;
    sink_.finished(ticket, call);
}

template <class Call>
std::int32_t RecordingDevice::recorded(Function function, std::initializer_list<std::int32_t> args,
                                       Call forward) {
    CallRecord call = begin(function, args, nullptr);
    const std::uint64_t ticket = sink_.started(call);
    const std::int32_t r = forward();
    end(ticket, call, r);
    return r;
}

std::int32_t RecordingDevice::TQ560_OpenDevice(std::int32_t index) {
    return recorded(kOpenDevice, {index}, [&] { return real_.TQ560_OpenDevice(index); });
}

std::int32_t RecordingDevice::TQ560_CloseDevice(std::int32_t h) {
    const std::int32_t r = recorded(kCloseDevice, {h}, [&] { return real_.TQ560_CloseDevice(h); });
    // The session may end here: its lines go out now.
    sink_.flush();
    return r;
}

std::int32_t RecordingDevice::TQ560_BoardInfo(std::int32_t h, char* text80) {
    CallRecord call = begin(kBoardInfo, {h}, text80);
    const std::uint64_t ticket = sink_.started(call);
    const std::int32_t r = real_.TQ560_BoardInfo(h, text80);
    // A text is recorded when the call says it gave one; what a failing call
    // left in the buffer is the caller's business.
    if (text80 && r == 0) {
        call.written = Written::Text;
        const void* nul = std::memchr(text80, '\0', kBoardInfoSize);
        call.text.assign(text80,
                         nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text80)
                             : kBoardInfoSize);
    }
    end(ticket, call, r);
    return r;
}

std::int32_t RecordingDevice::TQ560_DI(std::int32_t h) {
    return recorded(kDi, {h}, [&] { return real_.TQ560_DI(h); });
}

std::int32_t RecordingDevice::TQ560_DO(std::int32_t h, std::int32_t word) {
    return recorded(kDo, {h, word}, [&] { return real_.TQ560_DO(h, word); });
}

std::int32_t RecordingDevice::TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                                       std::int32_t adMode, std::int32_t arg5) {
    return recorded(kAd, {h, channel, adRange, adMode, arg5},
                    [&] { return real_.TQ560_AD(h, channel, adRange, adMode, arg5); });
}

std::int32_t RecordingDevice::TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                            std::int32_t lastChannel, std::int32_t adRange,
                                            std::int32_t adMode, std::int32_t* codes) {
    CallRecord call = begin(kAdScan, {h, firstChannel, lastChannel, adRange, adMode}, codes);
    // Only a range of channels that a board can scan says how long the
    // caller's buffer is; of any other nothing is read.
    const bool sized = codes && firstChannel >= 0 && firstChannel <= lastChannel &&
                       lastChannel < static_cast<std::int32_t>(kMaxScanCodes);
    const std::size_t n = sized ? static_cast<std::size_t>(lastChannel - firstChannel + 1) : 0;
    std::array<std::int32_t, kMaxScanCodes> before{};
    std::copy_n(codes ? codes : before.data(), n, before.begin());
    const std::uint64_t ticket = sink_.started(call);
    const std::int32_t r =
        real_.TQ560_AD_Scan(h, firstChannel, lastChannel, adRange, adMode, codes);
    if (n && (r == 0 || !std::equal(before.begin(), before.begin() + n, codes))) {
        call.written = Written::Codes;
        call.codes.assign(codes, codes + n);
    }
    end(ticket, call, r);
    return r;
}

std::int32_t RecordingDevice::TQ560_IN8(std::int32_t h, std::int32_t reg) {
    return recorded(kIn8, {h, reg}, [&] { return real_.TQ560_IN8(h, reg); });
}

std::int32_t RecordingDevice::TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) {
    return recorded(kOut8, {h, reg, byte}, [&] { return real_.TQ560_OUT8(h, reg, byte); });
}

std::int32_t RecordingDevice::TQ560_IN16(std::int32_t h, std::int32_t reg) {
    return recorded(kIn16, {h, reg}, [&] { return real_.TQ560_IN16(h, reg); });
}

std::int32_t RecordingDevice::TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) {
    return recorded(kOut16, {h, reg, word}, [&] { return real_.TQ560_OUT16(h, reg, word); });
}

std::int32_t RecordingDevice::TQ560_DA_Data(std::int32_t h, std::int32_t channel,
                                            std::int32_t code) {
    return recorded(kDaData, {h, channel, code},
                    [&] { return real_.TQ560_DA_Data(h, channel, code); });
}

std::int32_t RecordingDevice::TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                            std::int32_t daRange1) {
    return recorded(kDaMode, {h, daRange0, daRange1},
                    [&] { return real_.TQ560_DA_Mode(h, daRange0, daRange1); });
}

std::int32_t RecordingDevice::TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    return recorded(kCntRun, {h, counterMode}, [&] { return real_.TQ560_CNT_RUN(h, counterMode); });
}

std::int32_t RecordingDevice::TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    CallRecord call = begin(kCntRd, {h}, state);
    const std::int32_t before = state ? *state : 0;
    const std::uint64_t ticket = sink_.started(call);
    const std::int32_t r = real_.TQ560_CNT_RD(h, state);
    // Whether the call wrote cannot be told when it wrote what was there;
    // replaying the state the caller then holds gives the caller the same.
    if (state && (r != -1 || *state != before)) {
        call.written = Written::State;
        call.state = *state;
    }
    end(ticket, call, r);
    return r;
}

}  // namespace tq560::recorder
