// Keys as the Windows console's _getch gives them: one code a read, and a
// key without a character (arrow, function key) as two codes on two
// successive reads, 0 or 224 first, then the key's scan code.
#pragma once

#include <functional>

namespace tq560 {

class GetchKeys {
public:
    using Source = std::function<int()>;

    explicit GetchKeys(Source getch);

    // The next code exactly as the source gave it, so the second code of an
    // extended key answers the next key wait. A source that fails (EOF) has
    // ended: Esc, at once and for every later read, without asking it again.
    int readKey();

private:
    Source getch_;
    bool ended_ = false;
};

}  // namespace tq560
