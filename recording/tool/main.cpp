// tq560-recording: a look at a recording of board library calls, and a
// program started recorded or replayed.
//   tq560-recording summary <file>
//   tq560-recording diff <a> <b>
//   tq560-recording timeline <file> [-o <file>]
//   tq560-recording trim <file> --from <s> --to <s> [-o <file>]
//   tq560-recording report <file> [-o <page.html>]
//   tq560-recording csv <file> [-o <readings.csv>]
//   tq560-recording record|replay ... (session_commands.h)
// Exit code 0; diff: 1 when the recordings differ; 2 on a usage or file error;
// record and replay: the program's.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "session_commands.h"

int main(int argc, char** argv) {
    using namespace tq560::recording;
    const std::vector<std::string> args = tq560::platform::commandLineArguments(argc, argv);
    const std::string command = args.size() > 1 ? args[1] : "";
    const Arguments rest(args.begin() + (args.size() > 1 ? 2 : static_cast<long>(args.size())),
                         args.end());
    if (command == "record") return recordCommand(rest);
    if (command == "replay") return replayCommand(rest);
    int code = kBadArguments;
    if (command == "summary") code = summaryCommand(rest);
    if (command == "diff") code = diffCommand(rest);
    if (command == "timeline") code = timelineCommand(rest);
    if (command == "trim") code = trimCommand(rest);
    if (command == "report") code = reportCommand(rest);
    if (command == "csv") code = csvCommand(rest);
    if (code != kBadArguments) return code;
    std::fputs(
        "usage: tq560-recording summary <file>\n"
        "       tq560-recording diff <a> <b>\n"
        "       tq560-recording timeline <file> [-o <file>]\n"
        "       tq560-recording trim <file> --from <seconds> --to <seconds> [-o <file>]\n"
        "       tq560-recording report <file> [-o <page.html>]\n"
        "       tq560-recording csv <file> [-o <readings.csv>]\n",
        stderr);
    std::fputs(kSessionUsage, stderr);
    return kFileError;
}
