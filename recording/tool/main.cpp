// tq560-recording: a look at a recording of board library calls.
//   tq560-recording summary <file>
//   tq560-recording diff <a> <b>
//   tq560-recording report <file> [-o <page.html>]
//   tq560-recording csv <file> [-o <readings.csv>]
// Exit code 0; diff: 1 when the recordings differ; 2 on a usage or file error.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include "command_line.h"
#include "export_commands.h"
#include "recording_diff.h"
#include "recording_parser.h"
#include "summary.h"

namespace {

using namespace tq560::recording;

constexpr int kUsageError = 2;

std::optional<Recording> load(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tq560-recording: cannot read %s\n", path);
        return std::nullopt;
    }
    auto parsed = parseRecording(in);
    if (auto* error = std::get_if<ParseError>(&parsed)) {
        std::fprintf(stderr, "tq560-recording: %s: line %lld: %s\n", path,
                     static_cast<long long>(error->lineNumber), error->message.c_str());
        return std::nullopt;
    }
    return std::get<Recording>(std::move(parsed));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "summary" && argc == 3) {
        const auto recording = load(argv[2]);
        if (!recording) return kUsageError;
        std::fputs(summarize(*recording).c_str(), stdout);
        return 0;
    }
    if (command == "diff" && argc == 4) {
        const auto a = load(argv[2]);
        const auto b = a ? load(argv[3]) : std::nullopt;
        if (!a || !b) return kUsageError;
        const std::string text = differences(*a, *b);
        std::fputs(text.empty() ? "the recordings hold the same calls\n" : text.c_str(), stdout);
        return text.empty() ? 0 : 1;
    }
    if (command == "report" || command == "csv") {
        auto args = tq560::platform::commandLineArguments(argc, argv);
        args.erase(args.begin(), args.begin() + std::min<std::size_t>(args.size(), 2));
        return command == "report" ? runReport(args) : runCsv(args);
    }
    std::fputs(
        "usage: tq560-recording summary <file>\n"
        "       tq560-recording diff <a> <b>\n"
        "       tq560-recording report <file> [-o <page.html>]\n"
        "       tq560-recording csv <file> [-o <readings.csv>]\n",
        stderr);
    return kUsageError;
}
