#include "recording_diff.h"

#include <optional>
#include <vector>

#include "record_line.h"
#include "tq560_contract.h"

namespace tq560::recording {
namespace {

// The calls of a recording one by one, repeats unfolded; only those of
// `function` when it is not negative.
class Calls {
public:
    Calls(const Recording& recording, int function) : calls_(recording.calls), function_(function) {
        skip();
    }

    const RecordedCall* current() const {
        return index_ < calls_.size() ? &calls_[index_] : nullptr;
    }
    std::int64_t number() const { return number_; }
    void next() {
        ++number_;
        if (++used_ == calls_[index_].count) {
            ++index_;
            used_ = 0;
            skip();
        }
    }

private:
    void skip() {
        while (function_ >= 0 && index_ < calls_.size() &&
               calls_[index_].call.function != function_) {
            ++index_;
        }
    }

    const std::vector<RecordedCall>& calls_;
    int function_;
    std::size_t index_ = 0;
    std::int64_t used_ = 0;
    std::int64_t number_ = 1;
};

std::string shown(const RecordedCall* r) {
    if (!r) return "(no more calls)";
    std::string text = "line " + std::to_string(r->lineNumber) + ": ";
    appendCallText(text, r->call);
    return text;
}

// The first difference, as two lines, or nullopt.
std::optional<std::string> firstDifference(const Recording& a, const Recording& b, int function) {
    Calls x(a, function);
    Calls y(b, function);
    std::string textA;
    std::string textB;
    while (x.current() || y.current()) {
        textA.clear();
        textB.clear();
        if (x.current()) appendCallText(textA, x.current()->call);
        if (y.current()) appendCallText(textB, y.current()->call);
        if (!x.current() || !y.current() || textA != textB) {
            return "call " + std::to_string(x.number()) + ":\n  a " + shown(x.current()) +
                   "\n  b " + shown(y.current()) + "\n";
        }
        x.next();
        y.next();
    }
    return std::nullopt;
}

}  // namespace

std::string differences(const Recording& a, const Recording& b) {
    const std::optional<std::string> overall = firstDifference(a, b, -1);
    if (!overall) return {};
    std::string out = "first difference, at " + *overall;
    for (std::size_t f = 0; f < kContract.size(); ++f) {
        if (auto d = firstDifference(a, b, static_cast<int>(f))) {
            out += std::string(kContract[f].name) + ", first difference at its " + *d;
        }
    }
    return out;
}

}  // namespace tq560::recording
