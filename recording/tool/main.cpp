// tq560-recording: a look at a recording of board library calls, and a
// program started recorded or replayed. `tq560-recording --help` lists the
// commands; tool_command_line.h reads them.
#include <string>
#include <variant>
#include <vector>

#include "command_line.h"
#include "standard_error.h"
#include "standard_output.h"
#include "tool_command_line.h"

int main(int argc, char** argv) {
    using namespace tq560;
    std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);
    if (!arguments.empty()) arguments.erase(arguments.begin());
    const auto read = recording::readCommandLine(arguments);
    if (const auto* printed = std::get_if<recording::Printed>(&read)) {
        platform::writeOutput(printed->out);
        for (std::size_t start = 0; start < printed->err.size();) {
            const std::size_t end = printed->err.find('\n', start);
            platform::writeErrorLine(std::string_view(printed->err).substr(start, end - start));
            start = end == std::string::npos ? end : end + 1;
        }
        return printed->exitCode;
    }
    return recording::runRequest(std::get<recording::ToolRequest>(read));
}
