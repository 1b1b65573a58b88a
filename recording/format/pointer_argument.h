// What a call wrote through its pointer argument, one rule per argument,
// used by everything that records a call and by the replay that plays it
// back. What a call wrote is read from the buffer itself: a board library's
// result does not say it (a maker's TQ560_BoardInfo may return 0, 1, -1 or
// the text's length, and a failing scan may still have written codes).
//
// The part of the caller's buffer that a call's arguments cover:
//   TQ560_BoardInfo  the 80 bytes of the text buffer
//   TQ560_AD_Scan    one code per channel first..last, at most 16; none
//                    when first > last
//   TQ560_CNT_RD     the one state
// and none behind a null pointer. Nothing beyond it is ever read or written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "call_record.h"
#include "tq560_contract.h"

namespace tq560::recording {

// The codes a scan of first..last covers in the caller's buffer.
std::size_t scanCodesCovered(std::int32_t firstChannel, std::int32_t lastChannel);

// The covered part of a call's buffer as it was before the call. A call
// wrote when it changed that part or did not fail (-1): a call that wrote
// what was there already leaves the caller as replaying it would.
class PointerWatch {
public:
    static PointerWatch boardInfo(const char* text80);
    static PointerWatch scan(std::int32_t firstChannel, std::int32_t lastChannel,
                             const std::int32_t* codes);
    static PointerWatch counter(const std::int32_t* state);

    // What the call shows while it runs: NULL or *.
    Written whileRunning() const { return pointer_ ? Written::Unwritten : Written::Null; }
    // After the call returned `result`: what it wrote, put into `call` (the
    // text up to its first NUL within the 80 bytes, every covered code, the
    // state), or * when it wrote nothing.
    void record(std::int32_t result, CallRecord& call) const;

private:
    PointerWatch(Written kind, const void* pointer, std::size_t bytes);

    static constexpr std::size_t kMaxCovered = kBoardInfoSize;
    static_assert(kMaxScanCodes * sizeof(std::int32_t) <= kMaxCovered);

    Written kind_;
    const void* pointer_;
    std::size_t bytes_;
    std::array<unsigned char, kMaxCovered> before_{};
};

// The replay: what `recorded` shows written, put into the replaying call's
// buffer and never beyond what that call's own arguments cover. Nothing for
// a recorded * or NULL.
//   text: the recorded bytes, at most 80, and a NUL after them when fewer
//   codes: the first min(recorded, covered) codes
void writeBoardInfo(const CallRecord& recorded, char* text80);
void writeScan(const CallRecord& recorded, std::int32_t firstChannel, std::int32_t lastChannel,
               std::int32_t* codes);
void writeCounter(const CallRecord& recorded, std::int32_t* state);

}  // namespace tq560::recording
