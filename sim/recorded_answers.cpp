/*
 * Turns a recording into one queue of answers for each distinct call and hands them out in
 * recorded order. Loading, by read() from a stream or by the constructor from a parsed recording,
 * passes each call to add() and ends with finish(). After that take() uses the answers up, and
 * whyNot() explains a call that take() refused. Both sides meet in the key that keyOf() builds. A
 * run holds only small numbers, and its written field is read according to the function's shape,
 * as a state or as a place in codes_ or texts_.
 */
#include "recorded_answers.h"

#include <algorithm>
#include <limits>

#include "record_line.h"
#include "recording_reader.h"

namespace tq560::sim {

using namespace recording;

namespace {

// The arguments' names, as the board library's declarations give them.
constexpr std::array<std::array<const char*, 5>, 15> kArgumentNames{{
    {"index"},
    {"handle"},
    {"handle"},
    {"handle"},
    {"handle", "word"},
    {"handle", "channel", "adRange", "adMode", "arg5"},
    {"handle", "firstChannel", "lastChannel", "adRange", "adMode"},
    {"handle", "reg"},
    {"handle", "reg", "byte"},
    {"handle", "reg"},
    {"handle", "reg", "word"},
    {"handle", "channel", "code"},
    {"handle", "daRange0", "daRange1"},
    {"handle", "counterMode"},
    {"handle"},
}};

}  // namespace

std::string RecordedAnswers::shown(const Key& key) {
    const FunctionShape shape = shapeOf(key[0]);
    std::string text(functionName(key[0]));
    text += '(';
    for (int i = 0; i < shape.intArgs; ++i) {
        if (i) text += ',';
        text += std::to_string(key[static_cast<std::size_t>(i + 1)]);
    }
    if (shape.pointer != Written::None) text += key.back() ? ",NULL" : ",*";
    return text + ')';
}

// Slot 0 is the function, the last slot the null flag, and the arguments lie between, at most six
// of them. Unused slots stay 0, so equal calls give equal keys. A scan with arguments 0,0,7,2,0
// and a buffer becomes function,0,0,7,2,0,0,0.
RecordedAnswers::Key RecordedAnswers::keyOf(int function, const std::int32_t* args,
                                            std::size_t count, bool nullPointer) {
    Key key{};
    key[0] = function;
    std::copy_n(args, std::min<std::size_t>(count, key.size() - 2), key.begin() + 1);
    key[key.size() - 1] = nullPointer ? 1 : 0;
    return key;
}

// Takes the calls only, so steps() stays empty for answers made this way.
RecordedAnswers::RecordedAnswers(const Recording& recording) {
    for (const RecordedCall& r : recording.calls) add(r.call, r.lineNumber, r.count);
    finish();
}

std::optional<RecordedAnswers> RecordedAnswers::read(std::istream& in, ParseError& error) {
    RecordedAnswers answers;
    RecordingReader reader(in);
    // The session whose steps are kept: the first that holds any. Its start
    // is its header's machine clock, else its first line's time.
    int session = 0;
    int stepsSession = 0;
    std::optional<std::int64_t> start;
    for (Entry entry; reader.next(entry);) {
        switch (entry.kind) {
            case LineKind::Header:
                ++session;
                // Until a step has been kept, each header replaces the start, so a session without
                // steps leaves nothing of its clock behind.
                if (stepsSession == 0) start = entry.line.header.startClockNs;
                break;
            case LineKind::Call:
            case LineKind::Started:
                // A started line can supply the session's start time but adds no answer.
                if (!start && stepsSession == 0) start = entry.line.call.timeNs;
                if (entry.kind == LineKind::Call) {
                    answers.add(entry.line.call, entry.lineNumber, entry.count);
                }
                break;
            case LineKind::Step:
                if (stepsSession == 0) stepsSession = session;
                // Steps of later sessions are dropped, while calls are kept from every session. If
                // sessions 2 and 3 hold steps, only those of session 2 stay.
                if (stepsSession != session) break;
                if (!start) start = entry.line.step.timeNs;
                // A step stamped before the start counts as time 0. With a start of 5000, a step
                // at 7500 is kept as 2500.
                answers.steps_.push_back(
                    {entry.line.step, std::max<std::int64_t>(0, entry.line.step.timeNs - *start)});
                break;
            default:
                break;
        }
    }
    // The loop ends in the same way at the end of input and at a bad line, so the error has to be
    // asked for here. What was loaded so far is then discarded.
    if (reader.error()) {
        error = *reader.error();
        return std::nullopt;
    }
    answers.finish();
    return answers;
}

void RecordedAnswers::add(const CallRecord& call, std::int64_t line, std::int64_t count) {
    // A call made with NULL gets a queue apart from the same call with a buffer.
    Queue& queue = queues_[keyOf(call.function, call.args.data(), call.args.size(),
                                 call.written == Written::Null)];
    // Has to come before the count is added, since a queue with no calls marks the first line.
    if (queue.calls == 0) queue.firstLine = line;
    queue.lastLine = line;
    queue.calls += count;
    calls_ += count;
    // Durations are forced into 32 bits: a negative one becomes 0, and one of 10 s is kept as
    // 4294967295 ns.
    Run run{call.result, kUnwritten, 0,
            static_cast<std::uint32_t>(std::clamp<std::int64_t>(
                call.durationNs, 0, std::numeric_limits<std::uint32_t>::max()))};
    switch (call.written) {
        case Written::State:
            run.written = static_cast<std::uint32_t>(call.state);
            break;
        case Written::Codes:
            // The offset is that of the length, which goes in first. Three codes added at offset
            // 10 put 3 at 10 and the codes at 11 to 13.
            run.written = static_cast<std::uint32_t>(codes_.size());
            codes_.push_back(static_cast<std::int32_t>(call.codes.size()));
            codes_.insert(codes_.end(), call.codes.begin(), call.codes.end());
            break;
        case Written::Text: {
            // Boards have one text: each is kept once.
            const auto known = std::find(texts_.begin(), texts_.end(), call.text);
            // Worked out before the push, which may invalidate the iterator. For a new text the
            // end position is already the index it will get.
            run.written = static_cast<std::uint32_t>(known - texts_.begin());
            if (known == texts_.end()) texts_.push_back(call.text);
            break;
        }
        // The run keeps kUnwritten, which take() tests before it uses the field as an index.
        default:
            break;
    }
    // A count beyond 32 bits takes more runs.
    for (std::int64_t left = count; left > 0;) {
        // A count of 5000000000 becomes runs of 4294967295 and 705032705, which share the same
        // result and written value.
        run.count = static_cast<std::uint32_t>(
            std::min<std::int64_t>(left, std::numeric_limits<std::uint32_t>::max()));
        left -= run.count;
        queue.runs.push_back(run);
    }
}

// Belongs after the last add(): it gives back the spare room that the vectors gained while
// growing.
void RecordedAnswers::finish() {
    for (auto& [key, queue] : queues_) queue.runs.shrink_to_fit();
    codes_.shrink_to_fit();
    last_ = nullptr;
}

bool RecordedAnswers::take(const Key& key, CallRecord& answer) {
    // A repeated key skips the map search. The pointer stays good because a map does not move its
    // nodes.
    if (!last_ || lastKey_ != key) {
        const auto found = queues_.find(key);
        if (found == queues_.end()) return false;
        lastKey_ = key;
        last_ = &found->second;
    }
    Queue& queue = *last_;
    // A queue that is used up returns before the caller's record is touched.
    if (queue.next == queue.runs.size()) return false;
    const Run& run = queue.runs[queue.next];
    // A run with a count of 3 serves three calls before the queue moves on to the next run.
    if (++queue.usedOfNext == run.count) {
        ++queue.next;
        queue.usedOfNext = 0;
    }
    const int function = key[0];
    const FunctionShape shape = shapeOf(function);
    answer.function = function;
    // Only the arguments the function has are copied, not the key's padding.
    answer.args.assign(key.begin() + 1, key.begin() + 1 + shape.intArgs);
    answer.result = run.result;
    answer.durationNs = run.durationNs;
    // The caller may pass the same record again, so what the last answer left in it is cleared
    // first.
    answer.codes.clear();
    answer.text.clear();
    answer.state = 0;
    answer.written = shape.pointer;
    // The order matters: NULL and unwritten are settled first, because the later branches take the
    // field as a state, an offset or an index.
    if (key.back()) {
        answer.written = Written::Null;
    } else if (shape.pointer != Written::None && run.written == kUnwritten) {
        answer.written = Written::Unwritten;
    } else if (shape.pointer == Written::State) {
        answer.state = static_cast<std::int32_t>(run.written);
    } else if (shape.pointer == Written::Codes) {
        const auto at = codes_.begin() + run.written;
        answer.codes.assign(at + 1, at + 1 + *at);
    } else if (shape.pointer == Written::Text) {
        answer.text = texts_[run.written];
    }
    return true;
}

// Meant for a key that take() has just refused: one found in the map is reported as used up
// without a look at its position.
std::string RecordedAnswers::whyNot(const Key& key) const {
    const auto same = queues_.find(key);
    if (same != queues_.end()) {
        const Queue& used = same->second;
        if (used.calls == 1) {
            return "its one recorded call (line " + std::to_string(used.lastLine) +
                   ") was answered before";
        }
        return "its " + std::to_string(used.calls) +
               " recorded calls were all answered before (the last at line " +
               std::to_string(used.lastLine) + ")";
    }
    const int function = key[0];
    const Queue* nearest = nullptr;
    const Key* nearestKey = nullptr;
    int fewest = 0;
    for (auto it = queues_.lower_bound(Key{function});
         it != queues_.end() && it->first[0] == function; ++it) {
        int differing = 0;
        for (std::size_t i = 1; i < key.size(); ++i) differing += it->first[i] != key[i];
        // The fewest differing slots win, and the earlier line breaks a tie. For a wanted
        // 0,1,2048, a recorded 0,1,0 with one difference beats 0,0,0 with two.
        if (!nearest || differing < fewest ||
            (differing == fewest && it->second.firstLine < nearest->firstLine)) {
            nearest = &it->second;
            nearestKey = &it->first;
            fewest = differing;
        }
    }
    if (!nearest) return "the recording holds no " + std::string(functionName(function)) + " call";
    std::string why = "nearest recorded " + shown(*nearestKey) + " (line " +
                      std::to_string(nearest->firstLine) + "): ";
    const int intArgs = shapeOf(function).intArgs;
    for (int i = 0; i < intArgs; ++i) {
        const auto at = static_cast<std::size_t>(i + 1);
        // Only the first argument that differs is named, even when others do too.
        if ((*nearestKey)[at] == key[at]) continue;
        // The function number picks the row, so kArgumentNames must keep the order of the function
        // numbers.
        return why +
               kArgumentNames[static_cast<std::size_t>(function)][static_cast<std::size_t>(i)] +
               " " + std::to_string((*nearestKey)[at]) + " there, " + std::to_string(key[at]) +
               " here";
    }
    // With all integer arguments equal, only the null flag is left to differ.
    return why + (key.back() ? "a buffer there, NULL here" : "NULL there, a buffer here");
}

std::size_t RecordedAnswers::bytes() const {
    // Capacity is counted rather than size, so that room reserved but not filled is included.
    std::size_t n = sizeof *this + codes_.capacity() * sizeof(std::int32_t);
    for (const auto& [key, queue] : queues_) {
        // A map node: the key, the queue and the tree's own pointers.
        n += sizeof key + sizeof queue + 4 * sizeof(void*) + queue.runs.capacity() * sizeof(Run);
    }
    for (const std::string& text : texts_) n += sizeof text + text.capacity();
    return n;
}

}  // namespace tq560::sim
