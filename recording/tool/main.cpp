// tq560-recording: a look at a recording of board library calls.
//   tq560-recording summary <file>
//   tq560-recording diff <a> <b>
//   tq560-recording timeline <file> [-o <file>]
//   tq560-recording trim <file> --from <s> --to <s> [-o <file>]
// Exit code 0; diff: 1 when the recordings differ; 2 on a usage or file error.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
    using namespace tq560::recording;
    const std::string command = argc > 1 ? argv[1] : "";
    const Arguments rest(argv + (argc > 1 ? 2 : argc), argv + argc);
    int code = kBadArguments;
    if (command == "summary") code = summaryCommand(rest);
    if (command == "diff") code = diffCommand(rest);
    if (command == "timeline") code = timelineCommand(rest);
    if (command == "trim") code = trimCommand(rest);
    if (code != kBadArguments) return code;
    std::fputs(
        "usage: tq560-recording summary <file>\n"
        "       tq560-recording diff <a> <b>\n"
        "       tq560-recording timeline <file> [-o <file>]\n"
        "       tq560-recording trim <file> --from <seconds> --to <seconds> [-o <file>]\n",
        stderr);
    return kFileError;
}
