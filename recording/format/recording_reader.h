// Reads a recording one entry at a time, holding no more than one line
// ahead, so that a day-long recording costs no more memory than a minute's.
// The one reader of the format: the whole-file parser, the tools and the
// replay are built on it.
//
// A last line without its line end was cut short (a full disk, a power cut,
// a file copied before it was whole) and may be half a call, or a call whose
// number lost its last digits: it is never read. The reading ends at the line
// before it, as a write-ahead log's reader drops a record cut at the end.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record_line.h"
#include "recording_parser.h"

namespace tq560::recording {

struct Entry {
    // Header, Call, Started or Step; never Comment or Repeat.
    LineKind kind = LineKind::Comment;
    // The line as parsed; for a call, `count` includes the repeat lines
    // that follow it.
    Line line;
    std::int64_t lineNumber = 0;
    std::int64_t count = 1;
};

class RecordingReader {
public:
    explicit RecordingReader(std::istream& in) : in_(in) {}

    // The next entry; false at the end or at a line that does not parse,
    // which error() then names. The entry's buffers are reused: pass the
    // same one again and reading allocates nothing per line.
    bool next(Entry& entry);
    const std::optional<ParseError>& error() const { return error_; }

private:
    // Reads and parses the next line that is not a comment into `ahead_`.
    bool readAhead();
    // The next line without its line feed; false at the end of the stream.
    bool nextText(std::string_view& text);

    std::istream& in_;
    // Read in large blocks: getline's character-by-character work was most
    // of a reading's time.
    std::vector<char> block_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    std::string message_;
    std::int64_t number_ = 0;
    Line ahead_;
    bool hasAhead_ = false;
    std::int64_t aheadNumber_ = 0;
    // The version of the session being read: step lines need 3.
    int version_ = 0;
    std::optional<ParseError> error_;
};

// The number of the line cut short at the end of the recording `in` holds,
// which the reader leaves unread; 0 when the file ends in a line end or is
// empty. Reads the last byte alone when the file ends whole, and leaves `in`
// at its start: a command reads its file through, then says once what it
// left out.
std::int64_t cutLineAtEnd(std::istream& in);

// What a command says, once, of a file whose last line is cut short:
// "line 70 is cut short (the file ends without its line end); read up to
// line 69".
std::string cutLineNotice(std::int64_t line);

}  // namespace tq560::recording
