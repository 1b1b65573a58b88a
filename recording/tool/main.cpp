// tq560-recording: a look at a recording of board library calls, and a
// program started recorded or replayed. `tq560-recording --help` lists the
// commands; tool_command_line.h reads them.
#include <string>
#include <variant>
#include <vector>

#include "command_line.h"
#include "printed.h"
#include "tool_command_line.h"

int main(int argc, char** argv) {
    using namespace tq560;
    std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);
    if (!arguments.empty()) arguments.erase(arguments.begin());
    const auto read = recording::readCommandLine(arguments);
    if (const auto* printed = std::get_if<recording::Printed>(&read)) return cli::print(*printed);
    return recording::runRequest(std::get<recording::ToolRequest>(read));
}
