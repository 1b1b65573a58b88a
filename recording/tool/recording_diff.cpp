#include "recording_diff.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "record_line.h"
#include "recording_reader.h"
#include "tq560_contract.h"

namespace tq560::recording {
namespace {

// A run of like calls: one call line and its repeats.
struct Run {
    int function = 0;
    std::string text;  // the call as compared: appendCallText
    std::int64_t line = 0;
    std::int64_t count = 1;
};

std::string shown(const Run* r) {
    if (!r) return "(no more calls)";
    return "line " + std::to_string(r->line) + ": " + r->text;
}

// The first difference between the calls of a and b that it is given, in
// whatever interleaving, holding those of the side ahead until the other
// side's come. Past `limit` bytes held it gives up (overflowed()).
class FirstDifference {
public:
    explicit FirstDifference(std::size_t limit) : limit_(limit) {}

    bool decided() const { return found_.has_value() || overflowed_; }
    bool overflowed() const { return overflowed_; }
    const std::optional<std::string>& found() const { return found_; }

    void push(int side, const Run& run) {
        if (decided()) return;
        if (pending_.empty() || pendingSide_ == side) {
            hold(side, run);
            return;
        }
        std::int64_t left = run.count;
        while (left > 0 && !pending_.empty()) {
            Run& head = pending_.front();
            if (head.text != run.text) {
                found_ = side == 1 ? describe(&head, &run) : describe(&run, &head);
                std::deque<Run>().swap(pending_);
                return;
            }
            const std::int64_t n = std::min(left, head.count);
            head.count -= n;
            left -= n;
            number_ += n;
            if (head.count == 0) {
                held_ -= head.text.size() + sizeof(Run);
                pending_.pop_front();
            }
        }
        if (left > 0) {
            Run rest = run;
            rest.count = left;
            hold(side, rest);
        }
    }

    // Both sides have ended.
    void finish() {
        if (decided() || pending_.empty()) return;
        const Run* head = &pending_.front();
        found_ = pendingSide_ == 0 ? describe(head, nullptr) : describe(nullptr, head);
    }

private:
    void hold(int side, const Run& run) {
        pendingSide_ = side;
        held_ += run.text.size() + sizeof(Run);
        if (held_ > limit_) {
            overflowed_ = true;
            std::deque<Run>().swap(pending_);
            return;
        }
        pending_.push_back(run);
    }

    std::string describe(const Run* a, const Run* b) const {
        return "call " + std::to_string(number_) + ":\n  a " + shown(a) + "\n  b " + shown(b) +
               "\n";
    }

    std::size_t limit_;
    std::deque<Run> pending_;
    int pendingSide_ = 0;
    std::size_t held_ = 0;
    std::int64_t number_ = 1;
    bool overflowed_ = false;
    std::optional<std::string> found_;
};

// A recording's runs, one by one.
class Runs {
public:
    virtual ~Runs() = default;
    // False at the end (or at a bad line: error()).
    virtual bool next(Run& run) = 0;
    virtual const std::optional<ParseError>& error() const = 0;
};

class RecordingRuns final : public Runs {
public:
    explicit RecordingRuns(const Recording& recording) : calls_(recording.calls) {}
    bool next(Run& run) override {
        if (index_ == calls_.size()) return false;
        const RecordedCall& r = calls_[index_++];
        run.function = r.call.function;
        run.text.clear();
        appendCallText(run.text, r.call);
        run.line = r.lineNumber;
        run.count = r.count;
        return true;
    }
    const std::optional<ParseError>& error() const override { return error_; }

private:
    const std::vector<RecordedCall>& calls_;
    std::size_t index_ = 0;
    std::optional<ParseError> error_;
};

class StreamRuns final : public Runs {
public:
    explicit StreamRuns(std::istream& in) : reader_(in) {}
    bool next(Run& run) override {
        while (reader_.next(entry_)) {
            if (entry_.kind != LineKind::Call) continue;
            const CallRecord& call = entry_.line.call;
            run.function = call.function;
            run.text.clear();
            appendCallText(run.text, call);
            run.line = entry_.lineNumber;
            run.count = entry_.count;
            return true;
        }
        return false;
    }
    const std::optional<ParseError>& error() const override { return reader_.error(); }

private:
    RecordingReader reader_;
    Entry entry_;
};

constexpr std::size_t kHeldPerFunction = std::size_t{4} << 20;

// Reads both recordings to their ends, the side that has given fewer calls
// first, so that like recordings keep in step; each run goes to `take`, only
// those of function `only` when it is not negative. False when either has a
// bad line.
bool readSideBySide(Runs& a, Runs& b, int only, const std::function<void(int, const Run&)>& take) {
    std::array<Runs*, 2> sides{&a, &b};
    std::array<std::int64_t, 2> given{0, 0};
    std::array<bool, 2> open{true, true};
    Run run;
    while (open[0] || open[1]) {
        const int side = !open[0] ? 1 : !open[1] ? 0 : given[1] < given[0] ? 1 : 0;
        if (!sides[side]->next(run)) {
            open[side] = false;
            if (sides[side]->error()) return false;
            continue;
        }
        if (only >= 0 && run.function != only) continue;
        given[side] += run.count;
        take(side, run);
    }
    return true;
}

// The first difference overall (function < 0) and per function, read in
// one pass; a function whose queue overflowed gets a pass of its own.
template <class MakeRuns>
std::optional<std::string> compare(const MakeRuns& makeRuns, ParseError& error, bool& inB) {
    FirstDifference overall(kHeldPerFunction);
    std::vector<FirstDifference> functions(kContract.size(), FirstDifference(kHeldPerFunction));
    {
        auto [a, b] = makeRuns();
        const bool ok = readSideBySide(*a, *b, -1, [&](int side, const Run& run) {
            overall.push(side, run);
            functions[static_cast<std::size_t>(run.function)].push(side, run);
        });
        if (!ok) {
            // a's error first: a is the one read to its end.
            if (!a->error()) {
                Run run;
                while (a->next(run)) {
                }
            }
            inB = !a->error();
            error = a->error() ? *a->error() : *b->error();
            return std::nullopt;
        }
    }
    overall.finish();
    if (!overall.found()) return std::string();
    std::string out = "first difference, at " + *overall.found();
    for (std::size_t f = 0; f < functions.size(); ++f) {
        FirstDifference& d = functions[f];
        if (d.overflowed()) {
            d = FirstDifference(static_cast<std::size_t>(-1));
            auto [a, b] = makeRuns();
            readSideBySide(*a, *b, static_cast<int>(f),
                           [&](int side, const Run& run) { d.push(side, run); });
        }
        d.finish();
        if (d.found()) {
            out += std::string(kContract[f].name) + ", first difference at its " + *d.found();
        }
    }
    return out;
}

}  // namespace

std::string differences(const Recording& a, const Recording& b) {
    ParseError error;
    bool inB = false;
    return *compare(
        [&] {
            return std::pair{std::make_unique<RecordingRuns>(a),
                             std::make_unique<RecordingRuns>(b)};
        },
        error, inB);
}

std::optional<std::string> differences(std::istream& a, std::istream& b, ParseError& error,
                                       bool& inB) {
    return compare(
        [&] {
            for (std::istream* in : {&a, &b}) {
                in->clear();
                in->seekg(0);
            }
            return std::pair{std::make_unique<StreamRuns>(a), std::make_unique<StreamRuns>(b)};
        },
        error, inB);
}

}  // namespace tq560::recording
