/*
 * Wraps a board so that each device call is forwarded, timed and logged, while the caller gets the
 * board's own result. Calls that carry only numbers go through traced, which reads the clock,
 * makes the call and logs it in one step. Calls with an output pointer do the same by hand,
 * because what the board wrote has to be copied into the record before it goes to the log. The
 * board, clock and log are held by reference and must outlive this object.
 */
#include "tracing_device.h"

#include <cstring>
#include <limits>

#include "tq560_contract.h"

namespace tq560::sim {

using namespace recording;

CallRecord TracingDevice::record(Function function, std::initializer_list<std::int32_t> args,
                                 std::int64_t startNs, std::int32_t result) {
    CallRecord call;
    call.timeNs = startNs;
    // The end time is read here, so callers build the record directly after the board call.
    // Copying text or codes comes later and does not count as duration.
    call.durationNs = nowNs() - startNs;
    call.thread = currentThreadNumber();
    call.function = function;
    call.args.assign(args);
    // The default for the function; the methods with an output pointer replace it once they know
    // whether the board wrote.
    call.written = shapeOf(function).pointer;
    call.result = result;
    return call;
}

template <class Call>
std::int32_t TracingDevice::traced(Function function, std::initializer_list<std::int32_t> args,
                                   Call call) {
    // The clock is read before the call and the line is logged after it, so the time spent writing
    // the trace is not part of the duration.
    const std::int64_t start = nowNs();
    const std::int32_t r = call();
    log_.write(record(function, args, start, r));
    return r;
}

std::int32_t TracingDevice::TQ560_OpenDevice(std::int32_t index) {
    return traced(kOpenDevice, {index}, [&] { return board_.TQ560_OpenDevice(index); });
}

std::int32_t TracingDevice::TQ560_CloseDevice(std::int32_t h) {
    return traced(kCloseDevice, {h}, [&] { return board_.TQ560_CloseDevice(h); });
}

std::int32_t TracingDevice::TQ560_BoardInfo(std::int32_t h, char* text80) {
    const std::int64_t start = nowNs();
    const std::int32_t r = board_.TQ560_BoardInfo(h, text80);
    CallRecord call = record(kBoardInfo, {h}, start, r);
    // The pointer is tested before the result, so a null one is recorded as Null whatever the
    // board returns. The buffer's content counts as text only when the result is 0.
    call.written = !text80 ? Written::Null : r == 0 ? Written::Text : Written::Unwritten;
    if (call.written == Written::Text) {
        // The search stops at kBoardInfoSize. Text that fills the buffer without a terminator is
        // taken at that full length instead of being read past its end.
        const void* nul = std::memchr(text80, '\0', kBoardInfoSize);
        call.text.assign(text80,
                         nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text80)
                             : kBoardInfoSize);
    }
    log_.write(call);
    return r;
}

std::int32_t TracingDevice::TQ560_DI(std::int32_t h) {
    return traced(kDi, {h}, [&] { return board_.TQ560_DI(h); });
}

std::int32_t TracingDevice::TQ560_DO(std::int32_t h, std::int32_t word) {
    return traced(kDo, {h, word}, [&] { return board_.TQ560_DO(h, word); });
}

std::int32_t TracingDevice::TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                                     std::int32_t adMode, std::int32_t arg5) {
    return traced(kAd, {h, channel, adRange, adMode, arg5},
                  [&] { return board_.TQ560_AD(h, channel, adRange, adMode, arg5); });
}

std::int32_t TracingDevice::TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                          std::int32_t lastChannel, std::int32_t adRange,
                                          std::int32_t adMode, std::int32_t* codes) {
    const std::int64_t start = nowNs();
    const std::int32_t r =
        board_.TQ560_AD_Scan(h, firstChannel, lastChannel, adRange, adMode, codes);
    CallRecord call = record(kAdScan, {h, firstChannel, lastChannel, adRange, adMode}, start, r);
    call.written = !codes ? Written::Null : r == 0 ? Written::Codes : Written::Unwritten;
    // A scan that succeeds has written every channel from first to last.
    if (call.written == Written::Codes) {
        // Both ends are included: channels 0 to 3 give 3 - 0 + 1 = 4 codes, with the code of
        // firstChannel at index 0.
        call.codes.assign(codes, codes + (lastChannel - firstChannel + 1));
    }
    log_.write(call);
    return r;
}

std::int32_t TracingDevice::TQ560_IN8(std::int32_t h, std::int32_t reg) {
    return traced(kIn8, {h, reg}, [&] { return board_.TQ560_IN8(h, reg); });
}

std::int32_t TracingDevice::TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) {
    return traced(kOut8, {h, reg, byte}, [&] { return board_.TQ560_OUT8(h, reg, byte); });
}

std::int32_t TracingDevice::TQ560_IN16(std::int32_t h, std::int32_t reg) {
    return traced(kIn16, {h, reg}, [&] { return board_.TQ560_IN16(h, reg); });
}

std::int32_t TracingDevice::TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) {
    return traced(kOut16, {h, reg, word}, [&] { return board_.TQ560_OUT16(h, reg, word); });
}

std::int32_t TracingDevice::TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) {
    return traced(kDaData, {h, channel, code},
                  [&] { return board_.TQ560_DA_Data(h, channel, code); });
}

std::int32_t TracingDevice::TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                          std::int32_t daRange1) {
    return traced(kDaMode, {h, daRange0, daRange1},
                  [&] { return board_.TQ560_DA_Mode(h, daRange0, daRange1); });
}

std::int32_t TracingDevice::TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    return traced(kCntRun, {h, counterMode}, [&] { return board_.TQ560_CNT_RUN(h, counterMode); });
}

std::int32_t TracingDevice::TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    // The board writes only 0 or 1, so the marker tells whether it wrote.
    constexpr std::int32_t kUnwritten = std::numeric_limits<std::int32_t>::min();
    std::int32_t local = kUnwritten;
    const std::int64_t start = nowNs();
    // The board writes into a local variable, since the caller's may hold any value beforehand and
    // could not show whether it was written. A null pointer is passed on as null, so the board
    // sees the same kind of call the program made.
    const std::int32_t r = board_.TQ560_CNT_RD(h, state ? &local : nullptr);
    CallRecord call = record(kCntRd, {h}, start, r);
    call.written = state ? Written::Unwritten : Written::Null;
    // The marker decides here, not the result. The caller's variable is changed only when the
    // board wrote, just as it would be without the trace in between.
    if (local != kUnwritten) {
        *state = local;
        call.written = Written::State;
        call.state = local;
    }
    log_.write(call);
    return r;
}

}  // namespace tq560::sim
