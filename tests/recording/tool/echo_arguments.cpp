// A program for tq560-recording to start: prints its arguments after its
// own name, one a line, as the wide API gives them on Windows (in UTF-8),
// and ends with the first as its exit code.
#include <cstdio>
#include <string>

#include "command_line.h"

int main(int argc, char** argv) {
    const auto arguments = tq560::platform::commandLineArguments(argc, argv);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::printf("[%s]\n", arguments[i].c_str());
    }
    return arguments.size() > 1 ? std::stoi(arguments[1]) : 0;
}
