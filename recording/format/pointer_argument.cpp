#include "pointer_argument.h"

#include <algorithm>
#include <cstring>

namespace tq560::recording {

std::size_t scanCodesCovered(std::int32_t firstChannel, std::int32_t lastChannel) {
    const std::int64_t channels = std::int64_t{lastChannel} - firstChannel + 1;
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(channels, 0, static_cast<std::int64_t>(kMaxScanCodes)));
}

PointerWatch::PointerWatch(Written kind, const void* pointer, std::size_t bytes)
    : kind_(kind), pointer_(pointer), bytes_(pointer ? bytes : 0) {
    if (bytes_) std::memcpy(before_.data(), pointer_, bytes_);
}

PointerWatch PointerWatch::boardInfo(const char* text80) {
    return {Written::Text, text80, kBoardInfoSize};
}

PointerWatch PointerWatch::scan(std::int32_t firstChannel, std::int32_t lastChannel,
                                const std::int32_t* codes) {
    return {Written::Codes, codes,
            scanCodesCovered(firstChannel, lastChannel) * sizeof(std::int32_t)};
}

PointerWatch PointerWatch::counter(const std::int32_t* state) {
    return {Written::State, state, sizeof(std::int32_t)};
}

void PointerWatch::record(std::int32_t result, CallRecord& call) const {
    call.written = whileRunning();
    if (!bytes_) return;
    if (result == -1 && std::memcmp(before_.data(), pointer_, bytes_) == 0) return;
    call.written = kind_;
    switch (kind_) {
        case Written::Text: {
            const char* text = static_cast<const char*>(pointer_);
            const void* nul = std::memchr(text, '\0', bytes_);
            call.text.assign(
                text,
                nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : bytes_);
            break;
        }
        case Written::Codes: {
            const auto* codes = static_cast<const std::int32_t*>(pointer_);
            call.codes.assign(codes, codes + bytes_ / sizeof(std::int32_t));
            break;
        }
        case Written::State:
            std::memcpy(&call.state, pointer_, sizeof call.state);
            break;
        default:
            break;
    }
}

void writeBoardInfo(const CallRecord& recorded, char* text80) {
    if (!text80 || recorded.written != Written::Text) return;
    const std::size_t n = std::min(recorded.text.size(), kBoardInfoSize);
    std::memcpy(text80, recorded.text.data(), n);
    if (n < kBoardInfoSize) text80[n] = '\0';
}

void writeScan(const CallRecord& recorded, std::int32_t firstChannel, std::int32_t lastChannel,
               std::int32_t* codes) {
    if (!codes || recorded.written != Written::Codes) return;
    const std::size_t n =
        std::min(recorded.codes.size(), scanCodesCovered(firstChannel, lastChannel));
    std::copy_n(recorded.codes.begin(), n, codes);
}

void writeCounter(const CallRecord& recorded, std::int32_t* state) {
    if (state && recorded.written == Written::State) *state = recorded.state;
}

}  // namespace tq560::recording
