// tq560-selftest's command line, read by CLI11 in the form tq560-recording's
// is: the help laid out as help2man reads it, errors that name the argument.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "printed.h"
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

// `arguments` come after the program's name, in UTF-8. The options, or what
// to print instead: the help or the version (exit code 0), or the error
// (cli::kUsageError).
std::variant<Options, cli::Printed> readOptions(const std::vector<std::string>& arguments);

}  // namespace tq560::selftest
