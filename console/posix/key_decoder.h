// Turns the bytes a terminal sends into key presses: Esc alone is one key,
// and so is an arrow or function key, which arrives as an escape sequence.
#pragma once

#include <chrono>
#include <optional>

namespace tq560 {

// What a key without a character of its own (arrow, function key) reads as:
// never Esc, and the whole sequence is one key.
inline constexpr int kExtendedKey = 224;

// Bytes arrive faster than this within one escape sequence; an Esc followed
// by nothing for this long was pressed on its own.
inline constexpr std::chrono::milliseconds kSequenceGap{100};

class ByteSource {
public:
    static constexpr int kTimedOut = -1;
    static constexpr int kEnded = -2;

    virtual ~ByteSource() = default;
    // The next byte (0..255), or kEnded once input has ended for good. With a
    // wait, gives kTimedOut when no byte arrives within it.
    virtual int next(std::optional<std::chrono::milliseconds> wait) = 0;
};

class KeyDecoder {
public:
    explicit KeyDecoder(ByteSource& source, std::chrono::milliseconds sequenceGap = kSequenceGap);

    // One key press. kEscKey for Esc alone, and at once for every call after
    // input has ended. A multi-byte character reads as its first byte.
    int readKey();

private:
    int nextByte(std::optional<std::chrono::milliseconds> wait);
    void swallowControlSequence();
    void swallowCharacterTail(int lead);

    ByteSource& source_;
    std::chrono::milliseconds gap_;
    // A byte read while deciding on the previous key that belongs to the next.
    std::optional<int> pending_;
};

}  // namespace tq560
