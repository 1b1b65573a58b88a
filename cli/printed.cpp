/*
 * Builds the text and exit code for a command line that cannot be read, and writes such answers to
 * the standard streams.
 */
#include "printed.h"

#include "standard_error.h"
#include "standard_output.h"

namespace tq560::cli {

Printed usageError(std::string_view program, std::string_view command, std::string_view what) {
    std::string named(program);
    if (!command.empty()) named += " " + std::string(command);
    std::string line(program);
    line += ": ";
    if (!command.empty()) line += std::string(command) + ": ";
    line += what;
    // With program "p", command "c" and what "bad", this gives "p: c: bad" and then "Run 'p c
    // --help' for more."
    return {kUsageError, "", line + "\nRun '" + named + " --help' for more.\n"};
}

int print(const Printed& printed) {
    if (!printed.out.empty()) platform::writeOutput(printed.out);
    const std::string_view err = printed.err;
    for (std::size_t start = 0; start < err.size();) {
        const std::size_t end = err.find('\n', start);
        platform::writeErrorLine(err.substr(start, end - start));
        start = end == std::string_view::npos ? end : end + 1;
    }
    return printed.exitCode;
}

}  // namespace tq560::cli
