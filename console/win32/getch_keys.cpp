#include "getch_keys.h"

#include <utility>

#include "console.h"

namespace tq560 {

GetchKeys::GetchKeys(Source getch) : getch_(std::move(getch)) {}

int GetchKeys::readKey() {
    if (ended_) return kEscKey;
    const int code = getch_();
    if (code < 0 || code > 0xFF) {
        // A console that can no longer be read would otherwise keep every
        // key wait answering at once with a code that is never Esc.
        ended_ = true;
        return kEscKey;
    }
    return code;
}

}  // namespace tq560
