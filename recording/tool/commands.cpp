#include "commands.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "recording_diff.h"
#include "summary.h"
#include "tool_files.h"

namespace tq560::recording {

void complain(const std::string& text) {
    std::fputs(("tq560-recording: " + text + "\n").c_str(), stderr);
}

void complainAboutLine(const std::string& path, std::int64_t line, const std::string& message) {
    complain(path + ": line " + std::to_string(line) + ": " + message);
}

int streamCommand(const std::string& input, const std::string& output, const StreamWriter& write) {
    std::ifstream in = openInput(input);
    if (!in) {
        complain("cannot read " + input);
        return kFileError;
    }
    std::ofstream file;
    if (!output.empty()) {
        file = openOutput(output);
        if (!file) {
            complain("cannot write " + output);
            return kFileError;
        }
    }
    std::ostream& out = output.empty() ? std::cout : file;
    ParseError error;
    const bool ok = write(in, out, error);
    out.flush();
    if (!ok) {
        complainAboutLine(input, error.lineNumber, error.message);
        return kFileError;
    }
    if (!out) {
        complain("cannot write " + (output.empty() ? std::string("the output") : output));
        return kFileError;
    }
    return 0;
}

int summaryCommand(const Arguments& args) {
    if (args.size() != 1) return kBadArguments;
    std::ifstream in = openInput(args[0]);
    if (!in) {
        complain("cannot read " + args[0]);
        return kFileError;
    }
    ParseError error;
    const auto text = summarize(in, error);
    if (!text) {
        complainAboutLine(args[0], error.lineNumber, error.message);
        return kFileError;
    }
    std::fputs(text->c_str(), stdout);
    return 0;
}

int diffCommand(const Arguments& args) {
    if (args.size() != 2) return kBadArguments;
    std::ifstream a = openInput(args[0]);
    if (!a) {
        complain("cannot read " + args[0]);
        return kFileError;
    }
    std::ifstream b = openInput(args[1]);
    ParseError error;
    bool inB = false;
    if (!b) {
        // a's own fault, if it has one, is named first.
        std::istringstream none;
        if (!differences(a, none, error, inB)) {
            complainAboutLine(args[0], error.lineNumber, error.message);
        } else {
            complain("cannot read " + args[1]);
        }
        return kFileError;
    }
    const auto text = differences(a, b, error, inB);
    if (!text) {
        complainAboutLine(args[inB ? 1 : 0], error.lineNumber, error.message);
        return kFileError;
    }
    std::fputs(text->empty() ? "the recordings hold the same calls\n" : text->c_str(), stdout);
    return text->empty() ? 0 : 1;
}

}  // namespace tq560::recording
