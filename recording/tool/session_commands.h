// tq560-recording record and replay: a program started with the recording
// library, or the simulated board answering from a recording, in front of
// it, without a change to the program's folder.
#pragma once

#include <string>
#include <vector>

namespace tq560::recording {

// The words after "record": [--message-box] [-o FILE] PROGRAM [ARGS...].
// The program's exit code; 2 with one line on standard error when it cannot
// be started.
int recordCommand(const std::vector<std::string>& words);

// The words after "replay": [--speed N] [--by-hand] FILE PROGRAM [ARGS...].
// A recording's steps are played into the program by themselves, N times as
// fast; --by-hand leaves the driving to the user.
int replayCommand(const std::vector<std::string>& words);

inline constexpr const char* kSessionUsage =
    "       tq560-recording record [--message-box] [-o <file>] <program> [<argument>...]\n"
    "       tq560-recording replay [--speed <n>] [--by-hand] <file> <program> [<argument>...]\n";

}  // namespace tq560::recording
