// tq560-recording: a look at a recording of board library calls.
//   tq560-recording summary <file>
//   tq560-recording diff <a> <b>
//   tq560-recording record|replay ... (session_commands.h)
// Exit code 0; diff: 1 when the recordings differ; 2 on a usage or file error.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "command_line.h"
#include "recording_diff.h"
#include "recording_parser.h"
#include "session_commands.h"
#include "summary.h"

namespace {

using namespace tq560::recording;

constexpr int kUsageError = 2;

// `path` in UTF-8, whatever the system's code page.
std::optional<Recording> load(const std::string& path) {
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())),
                     std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tq560-recording: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    auto parsed = parseRecording(in);
    if (auto* error = std::get_if<ParseError>(&parsed)) {
        std::fprintf(stderr, "tq560-recording: %s: line %lld: %s\n", path.c_str(),
                     static_cast<long long>(error->lineNumber), error->message.c_str());
        return std::nullopt;
    }
    return std::get<Recording>(std::move(parsed));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = tq560::platform::commandLineArguments(argc, argv);
    argc = static_cast<int>(args.size());
    const std::string command = argc > 1 ? args[1] : "";
    const std::vector<std::string> rest(args.begin() + (argc > 1 ? 2 : argc), args.end());
    if (command == "record") return recordCommand(rest);
    if (command == "replay") return replayCommand(rest);
    if (command == "summary" && argc == 3) {
        const auto recording = load(args[2]);
        if (!recording) return kUsageError;
        std::fputs(summarize(*recording).c_str(), stdout);
        return 0;
    }
    if (command == "diff" && argc == 4) {
        const auto a = load(args[2]);
        const auto b = a ? load(args[3]) : std::nullopt;
        if (!a || !b) return kUsageError;
        const std::string text = differences(*a, *b);
        std::fputs(text.empty() ? "the recordings hold the same calls\n" : text.c_str(), stdout);
        return text.empty() ? 0 : 1;
    }
    std::fputs(
        "usage: tq560-recording summary <file>\n"
        "       tq560-recording diff <a> <b>\n",
        stderr);
    std::fputs(kSessionUsage, stderr);
    return kUsageError;
}
