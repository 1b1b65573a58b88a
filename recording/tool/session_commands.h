// tq560-recording record and replay: a program started with the recording
// library, or the simulated board answering from a recording, in front of
// it, without a change to the program's folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "replay_options.h"

namespace tq560::recording {

// What the command line asked for.
struct Session {
    std::string recording;              // replay: the recording to answer from
    std::optional<std::string> output;  // record: -o, else the documents folder
    bool messageBox = false;            // record: also say where the file is in a box
    std::string program;
    std::vector<std::string> arguments;  // the program's, after its name
    ReplayPlay play;                     // replay: the steps by themselves, how fast
};

// record: the program's exit code; 2 with one line on standard error when it
// cannot be started (its recording file among the reasons); 3 when it ended
// with 0 but its recording is incomplete.
int recordCommand(const Session& session);

// replay: the same.
int replayCommand(const Session& session);

}  // namespace tq560::recording
