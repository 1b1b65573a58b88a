/*
 * Splits a stream into lines, parses them and hands them out as entries, with a call's repeat
 * lines folded into its count. nextText cuts lines out of block_, readAhead parses the next one
 * that is not a comment into ahead_, and next takes it from there. A call is complete only once
 * readAhead has looked past it, so the line after it waits in ahead_ for the following next. The
 * first error stays in error_ and ends the reading for good.
 */
#include "recording_reader.h"

#include <cstring>
#include <string>
#include <utility>

namespace tq560::recording {
namespace {

constexpr std::size_t kBlockSize = 1 << 18;

}  // namespace

// The text points into block_ and holds only until the next nextText, which may move or resize the
// block.
bool RecordingReader::nextText(std::string_view& text) {
    for (;;) {
        const char* start = block_.data() + begin_;
        const void* lf = end_ > begin_ ? std::memchr(start, '\n', end_ - begin_) : nullptr;
        if (lf) {
            const auto n = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
            text = std::string_view(start, n);
            begin_ += n + 1;
            return true;
        }
        if (eof_) {
            // The last line without its line feed is left unread.
            begin_ = end_;
            return false;
        }
        // Keep the partial line, and make room for at least a block more.
        const std::size_t kept = end_ - begin_;
        if (kept && begin_) std::memmove(block_.data(), start, kept);
        begin_ = 0;
        end_ = kept;
        // With 100 bytes kept, the block grows from 262144 to 262244 bytes, so a line longer than
        // a block still fits in the end.
        if (block_.size() < kept + kBlockSize) block_.resize(kept + kBlockSize);
        in_.read(block_.data() + end_, static_cast<std::streamsize>(block_.size() - end_));
        const auto got = in_.gcount();
        end_ += static_cast<std::size_t>(got);
        // A short read sets the fail state, but its bytes count: the loop searches them before
        // eof_ ends it.
        if (!in_) eof_ = true;
    }
}

bool RecordingReader::readAhead() {
    std::string_view text;
    while (nextText(text)) {
        ++number_;
        if (!parseLine(text, ahead_, message_)) {
            error_ = ParseError{number_, message_};
            return false;
        }
        if (ahead_.kind == LineKind::Comment) continue;
        hasAhead_ = true;
        aheadNumber_ = number_;
        return true;
    }
    return false;
}

bool RecordingReader::next(Entry& entry) {
    if (error_) return false;
    if (!hasAhead_ && !readAhead()) return false;
    // The loop below takes the repeat lines after a call, so one seen here follows something else
    // or nothing.
    if (ahead_.kind == LineKind::Repeat) {
        error_ = ParseError{aheadNumber_, "a repeat line without a call above it"};
        return false;
    }
    if (ahead_.kind == LineKind::Header) version_ = ahead_.version;
    if (ahead_.kind == LineKind::Step && version_ < 3) {
        error_ = ParseError{aheadNumber_, "a step line in a version " + std::to_string(version_) +
                                              " session (steps came with version 3)"};
        return false;
    }
    entry.kind = ahead_.kind;
    // Swapped, not copied: the entry's old buffers take the next line.
    std::swap(entry.line, ahead_);
    entry.lineNumber = aheadNumber_;
    entry.count = 1;
    hasAhead_ = false;
    if (entry.kind != LineKind::Call) return true;
    // The repeat lines that follow belong to this call.
    while (readAhead() && ahead_.kind == LineKind::Repeat) {
        // A call followed by repeat lines of 4 and 3 counts 1 + 4 + 3 = 8.
        entry.count += ahead_.repeats;
        hasAhead_ = false;
    }
    // A bad line after the call ends the reading at the next entry: this
    // call is still seen.
    return true;
}

std::int64_t cutLineAtEnd(std::istream& in) {
    // A stream read to its end has its fail bit set, and seekg does nothing until that is cleared.
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    std::int64_t line = 0;
    if (size > 0) {
        in.seekg(size - 1);
        if (in.get() != '\n') {
            in.seekg(0);
            std::vector<char> block(kBlockSize);
            line = 1;
            while (in) {
                in.read(block.data(), static_cast<std::streamsize>(block.size()));
                const auto got = static_cast<std::size_t>(in.gcount());
                const char* at = block.data();
                const char* const end = at + got;
                while ((at = static_cast<const char*>(
                            std::memchr(at, '\n', static_cast<std::size_t>(end - at))))) {
                    ++line;
                    ++at;
                }
            }
        }
    }
    in.clear();
    in.seekg(0);
    return line;
}

std::string cutLineNotice(std::int64_t line) {
    return "line " + std::to_string(line) + " is cut short (the file ends without its line end); " +
           (line > 1 ? "read up to line " + std::to_string(line - 1) : "nothing before it to read");
}

}  // namespace tq560::recording
