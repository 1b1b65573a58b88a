/*
 * Answers --help and --version from a plain list of arguments: answeredStandardOption() collects
 * them, standardOptionText() picks the text, and the caller is told whether anything was written.
 */
#include "standard_options.h"

#include <algorithm>

#include "command_line.h"
#include "standard_output.h"

namespace tq560::cli {

std::string versionText(std::string_view program) {
    return std::string(program) + " (TQ560 Suite) " TQ_SUITE_VERSION "\n";
}

std::optional<std::string> standardOptionText(const std::vector<std::string>& arguments,
                                              std::string_view program, std::string_view help) {
    const auto given = [&](const char* option) {
        // Whole arguments are compared, so "--help=all" or "--hel" does not count.
        return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
    };
    if (given("--help")) return std::string(help);
    if (given("--version")) return versionText(program);
    return std::nullopt;
}

bool answeredStandardOption(int argc, char** argv, std::string_view program,
                            std::string_view help) {
    std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);
    // The first entry is the program's name, not an argument; erasing from an empty vector would
    // be undefined, hence the check.
    if (!arguments.empty()) arguments.erase(arguments.begin());
    const auto text = standardOptionText(arguments, program, help);
    if (text) platform::writeOutput(*text);
    return text.has_value();
}

}  // namespace tq560::cli
