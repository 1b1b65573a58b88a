// tq560-selftest's command line, read by CLI11: one help text, errors that
// name the argument.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "self_test.h"

namespace tq560::selftest {

struct Options {
    BoardType board = BoardType::TQ560;
    std::optional<std::int64_t> frequencyHz;
    std::string wiringFile;
    std::string junitFile;
    std::string reportFile;
    // The Start-menu entry's way: the verdict in a message box at the end,
    // then the report in the browser.
    bool desktop = false;
};

struct OptionsRead {
    std::optional<Options> options;
    // Without options: what to print (help, version or the error) and the
    // exit code (0 for help and version, 2 for an error).
    std::string text;
    bool toStandardError = false;
    int exitCode = 0;
};

// `args` from argv[0] on, in UTF-8.
OptionsRead readOptions(const std::vector<std::string>& args);

}  // namespace tq560::selftest
