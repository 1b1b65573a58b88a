/*
 * Forwards each board call to real_ and reports it to sink_, once before it runs and once after it
 * returns, with its arguments, times and result. The public methods name their function, list
 * their integer arguments and wrap the real call in a lambda; recorded does the rest and passes
 * the real result back unchanged. Where the board writes through a pointer, a PointerWatch is
 * handed in beside the arguments.
 */
#include "recording_device.h"

#include <type_traits>

#include "pointer_argument.h"
#include "recording_writer.h"

namespace tq560::recorder {

using namespace recording;

// Calls without a pointer to watch come through here; the nullptr makes Watch a null pointer type,
// which compiles the watch steps out below.
template <class Call>
std::int32_t RecordingDevice::recorded(Function function, std::initializer_list<std::int32_t> args,
                                       Call forward) {
    return recorded(function, args, nullptr, forward);
}

template <class Watch, class Call>
std::int32_t RecordingDevice::recorded(Function function, std::initializer_list<std::int32_t> args,
                                       const Watch& watch, Call forward) {
    CallRecord call;
    call.thread = currentThreadNumber();
    call.function = function;
    call.args.assign(args);
    // Set before sink_.started, so that the sink has it even for a call that never returns.
    if constexpr (!std::is_null_pointer_v<Watch>) call.written = watch.whileRunning();
    call.timeNs = now_();
    const std::uint64_t ticket = sink_.started(call);
    const std::int32_t r = forward();
    // Taken before the watch does its work, which is therefore not in the duration; the time
    // sink_.started takes is. A start at 1000 and a return at 1250 give 250.
    call.durationNs = now_() - call.timeNs;
    // Must come after the real call, when the output is there, and before finished, which gets the
    // call as it then stands.
    if constexpr (!std::is_null_pointer_v<Watch>) watch.record(r, call);
    call.result = r;
    sink_.finished(ticket, call);
    return r;
}

std::int32_t RecordingDevice::TQ560_OpenDevice(std::int32_t index) {
    return recorded(kOpenDevice, {index}, [&] { return real_.TQ560_OpenDevice(index); });
}

std::int32_t RecordingDevice::TQ560_CloseDevice(std::int32_t h) {
    // When recorded returns, the close has already been passed to finished, so the flush below
    // covers it too.
    const std::int32_t r = recorded(kCloseDevice, {h}, [&] { return real_.TQ560_CloseDevice(h); });
    // The session may end here: its lines go out now.
    sink_.flush();
    return r;
}

// The pointer is not among the arguments, which are 32-bit integers; the text is left to the
// watch.
std::int32_t RecordingDevice::TQ560_BoardInfo(std::int32_t h, char* text80) {
    return recorded(kBoardInfo, {h}, PointerWatch::boardInfo(text80),
                    [&] { return real_.TQ560_BoardInfo(h, text80); });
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
    // The channel range goes in twice: as arguments of the call, and to the watch together with
    // the pointer it belongs to.
    return recorded(
        kAdScan, {h, firstChannel, lastChannel, adRange, adMode},
        PointerWatch::scan(firstChannel, lastChannel, codes),
        [&] { return real_.TQ560_AD_Scan(h, firstChannel, lastChannel, adRange, adMode, codes); });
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

// The arguments hold h alone; what the board writes to state is the watch's part.
std::int32_t RecordingDevice::TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    return recorded(kCntRd, {h}, PointerWatch::counter(state),
                    [&] { return real_.TQ560_CNT_RD(h, state); });
}

}  // namespace tq560::recorder
