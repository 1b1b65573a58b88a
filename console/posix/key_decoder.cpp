#include "key_decoder.h"

#include "console.h"

namespace tq560 {
namespace {

constexpr int kCsiIntroducer = '[';
constexpr int kSs3Introducer = 'O';
// A longer run of parameter bytes is no key a terminal sends.
constexpr int kMaxSequenceParameters = 16;

bool isByte(int b) { return b >= 0; }
bool isParameterOrIntermediate(int b) { return b >= 0x20 && b <= 0x3F; }
bool isFinal(int b) { return b >= 0x40 && b <= 0x7E; }
bool isContinuation(int b) { return b >= 0x80 && b <= 0xBF; }

}  // namespace

KeyDecoder::KeyDecoder(ByteSource& source, std::chrono::milliseconds sequenceGap)
    : source_(source), gap_(sequenceGap) {}

int KeyDecoder::nextByte(std::optional<std::chrono::milliseconds> wait) {
    if (pending_) {
        const int b = *pending_;
        pending_.reset();
        return b;
    }
    return source_.next(wait);
}

int KeyDecoder::readKey() {
    const int b = nextByte(std::nullopt);
    if (!isByte(b)) return kEscKey;
    if (b == kEscKey) {
        const int after = nextByte(gap_);
        if (after == kCsiIntroducer) {
            swallowControlSequence();
            return kExtendedKey;
        }
        if (after == kSs3Introducer) {
            const int final = nextByte(gap_);
            if (isByte(final) && !isFinal(final)) pending_ = final;
            return kExtendedKey;
        }
        // Esc pressed on its own; a key typed right after it is a key of its own.
        if (isByte(after)) pending_ = after;
        return kEscKey;
    }
    if (b >= 0xC0) swallowCharacterTail(b);
    return b;
}

void KeyDecoder::swallowControlSequence() {
    int b = nextByte(gap_);
    // The Linux console's F1..F5 are ESC [ [ A .. ESC [ [ E.
    if (b == kCsiIntroducer) {
        b = nextByte(gap_);
        if (isByte(b) && !isFinal(b)) pending_ = b;
        return;
    }
    for (int n = 0; isParameterOrIntermediate(b) && n < kMaxSequenceParameters; ++n) {
        b = nextByte(gap_);
    }
    if (isByte(b) && !isFinal(b)) pending_ = b;
}

void KeyDecoder::swallowCharacterTail(int lead) {
    const int tail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    for (int i = 0; i < tail; ++i) {
        const int b = nextByte(gap_);
        if (!isContinuation(b)) {
            if (isByte(b)) pending_ = b;
            return;
        }
    }
}

}  // namespace tq560
