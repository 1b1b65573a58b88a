// A time window cut out of a recording that still replays. Each call line
// (with its repeats) or started line whose time lies from `fromNs` to `toNs`,
// both included, is kept as it stands. Ahead of the window's first line come
// the header of its session and what the program had set up before it, in
// the order it was done, each once (repeats dropped) with its own time:
// TQ560_OpenDevice, TQ560_BoardInfo, the analog outputs' ranges
// (TQ560_DA_Mode), each output's last code (TQ560_DA_Data), the counter's
// mode (TQ560_CNT_RUN) and the digital output word (TQ560_DO), the last of
// each for each handle (and channel) in that session. A later session's
// header comes ahead of its first line in the window. The user's steps in the
// window stay where they are; of those before it, what set something that
// stays comes ahead too: the board selection, each combo box's last entry,
// each radio button or check box left set.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "recording_parser.h"

namespace tq560::recording {

bool writeTrimmed(std::istream& in, std::ostream& out, std::int64_t fromNs, std::int64_t toNs,
                  ParseError& error);

// A window's end on the recording's clock, or from the first session's start
// (its header's start-clock, else its first line): "+12.5".
struct TrimTime {
    std::int64_t ns = 0;
    bool fromTheStart = false;
};
bool writeTrimmed(std::istream& in, std::ostream& out, const TrimTime& from, const TrimTime& to,
                  ParseError& error);
// "5021.1" on the recording's clock, "+12.5" from the session's start.
std::optional<TrimTime> parseTrimTime(std::string_view text);

// "5021.113625010", "5021.1" or "5021" as nanoseconds; nullopt for anything else.
std::optional<std::int64_t> parseSeconds(std::string_view text);

}  // namespace tq560::recording
