// A recording's calls as the replay needs them: for each function with one
// set of arguments, the answers in their recorded order. Each call line is
// kept in 16 bytes (its result, what it wrote, its count and duration); a
// scan's codes and a board's text sit in tables of their own, so that a
// day-long recording of millions of calls fits in memory. Loaded straight
// from the file, one entry at a time.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "call_record.h"
#include "recording_parser.h"
#include "step_record.h"

namespace tq560::sim {

class RecordedAnswers {
public:
    // Function, its arguments (at most five) and whether the pointer is null.
    using Key = std::array<std::int32_t, 8>;
    static Key keyOf(int function, const std::int32_t* args, std::size_t count, bool nullPointer);

    RecordedAnswers() = default;
    RecordedAnswers(RecordedAnswers&&) = default;
    RecordedAnswers& operator=(RecordedAnswers&&) = default;
    explicit RecordedAnswers(const recording::Recording& recording);
    // Nullopt, with `error`, at a line that does not parse.
    static std::optional<RecordedAnswers> read(std::istream& in, recording::ParseError& error);

    // The next answer for `key`, filled into `answer` (function, arguments,
    // result, what was written, duration); false when the recording has
    // none left.
    bool take(const Key& key, recording::CallRecord& answer);

    // Why `key` found no answer, in a few words: the nearest recorded call
    // of its function and the argument that differs, or that its recorded
    // calls were all answered, or that the function was never recorded.
    std::string whyNot(const Key& key) const;

    // The call as a line shows it, its pointer as * or NULL: "TQ560_CNT_RD(0,*)".
    static std::string shown(const Key& key);

    // What the user did in the first session that holds steps, in order,
    // each with its time since that session's start.
    struct TimedStep {
        recording::StepRecord step;
        std::int64_t sinceStartNs;
    };
    const std::vector<TimedStep>& steps() const { return steps_; }

    // The bytes held, roughly, and the calls they stand for.
    std::size_t bytes() const;
    std::int64_t calls() const { return calls_; }

private:
    struct Run {
        std::int32_t result;
        // The state, a board text's index, a scan's offset into codes_, or
        // kUnwritten.
        std::uint32_t written;
        std::uint32_t count;
        // Nanoseconds, at most about 4.3 s.
        std::uint32_t durationNs;
    };
    struct Queue {
        std::vector<Run> runs;
        std::size_t next = 0;
        std::uint32_t usedOfNext = 0;
        std::int64_t firstLine = 0;
        std::int64_t lastLine = 0;
        std::int64_t calls = 0;
    };
    static constexpr std::uint32_t kUnwritten = 0xFFFFFFFF;

    void add(const recording::CallRecord& call, std::int64_t line, std::int64_t count);
    void finish();

    std::map<Key, Queue> queues_;
    // The last call's queue: a program polling makes the same call again and
    // again. A node, not an iterator: a moved map keeps its nodes, not its end.
    Key lastKey_{};
    Queue* last_ = nullptr;
    // Each scan's codes, preceded by their number.
    std::vector<std::int32_t> codes_;
    std::vector<std::string> texts_;
    std::int64_t calls_ = 0;
    std::vector<TimedStep> steps_;
};

}  // namespace tq560::sim
