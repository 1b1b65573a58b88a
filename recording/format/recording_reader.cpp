#include "recording_reader.h"

#include <utility>

namespace tq560::recording {

bool RecordingReader::readAhead() {
    while (std::getline(in_, text_)) {
        ++number_;
        std::string message;
        std::optional<Line> line = parseLine(text_, message);
        if (!line) {
            error_ = ParseError{number_, std::move(message)};
            return false;
        }
        if (line->kind == LineKind::Comment) continue;
        ahead_ = std::move(line);
        aheadNumber_ = number_;
        return true;
    }
    return false;
}

bool RecordingReader::next(Entry& entry) {
    if (error_) return false;
    if (!ahead_ && !readAhead()) return false;
    if (ahead_->kind == LineKind::Repeat) {
        error_ = ParseError{aheadNumber_, "a repeat line without a call above it"};
        return false;
    }
    entry.kind = ahead_->kind;
    entry.line = std::move(*ahead_);
    entry.lineNumber = aheadNumber_;
    entry.count = 1;
    ahead_.reset();
    if (entry.kind != LineKind::Call) return true;
    // The repeat lines that follow belong to this call.
    while (readAhead() && ahead_->kind == LineKind::Repeat) {
        entry.count += ahead_->repeats;
        ahead_.reset();
    }
    // A bad line after the call ends the reading at the next entry: this
    // call is still seen.
    return true;
}

}  // namespace tq560::recording
