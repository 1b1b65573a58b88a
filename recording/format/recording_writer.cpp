/*
 * Appends session headers, calls and steps to a buffer as lines, holding back the count of equal
 * calls until something else arrives or closeRepeats is called.
 */
#include "recording_writer.h"

#include <atomic>

#include "record_line.h"

namespace tq560::recording {

void RecordingWriter::header(const SessionHeader& header) {
    closeRepeats();
    // Forgetting the last call keeps an equal one after this header from being counted as its
    // repeat.
    last_.clear();
    appendHeader(buffer_, header);
    endLine();
}

void RecordingWriter::header(std::string_view board) {
    SessionHeader named;
    named.board = board;
    header(named);
}

void RecordingWriter::call(const CallRecord& call) {
    line_.clear();
    line_ += 't';
    line_ += std::to_string(call.thread);
    line_ += ' ';
    appendCallText(line_, call);
    // line_ holds the thread and the call without its times; five equal calls give one call line
    // and a repeat count of 4.
    if (compress_ && line_ == last_) {
        ++repeats_;
        return;
    }
    closeRepeats();
    last_.swap(line_);
    appendCall(buffer_, call);
    endLine();
}

void RecordingWriter::started(const CallRecord& call) {
    closeRepeats();
    last_.clear();
    appendStarted(buffer_, call);
    endLine();
}

void RecordingWriter::step(const StepRecord& step) {
    closeRepeats();
    last_.clear();
    appendStep(buffer_, step);
    endLine();
}

void RecordingWriter::closeRepeats() {
    if (repeats_ == 0) return;
    appendRepeats(buffer_, repeats_);
    endLine();
    repeats_ = 0;
}

std::uint32_t currentThreadNumber() {
    static std::atomic<std::uint32_t> next{1};
    thread_local const std::uint32_t number = next.fetch_add(1);
    return number;
}

}  // namespace tq560::recording
