// A program for tq560-recording to start: prints its arguments after its
// own name, one a line, as the wide API gives them on Windows (in UTF-8),
// and its own folder on standard error; ends with the first argument as its
// exit code.
//   echo_arguments --exists <path>   exit code 0 when <path> exists, else 1
#include <cstdio>
#include <filesystem>
#include <string>

#include "command_line.h"
#include "executable.h"

int main(int argc, char** argv) {
    const auto arguments = tq560::platform::commandLineArguments(argc, argv);
    if (arguments.size() == 3 && arguments[1] == "--exists") {
        const std::string& path = arguments[2];
        std::error_code ec;
        return std::filesystem::exists(
                   std::filesystem::path(std::u8string(path.begin(), path.end())), ec)
                   ? 0
                   : 1;
    }
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::printf("[%s]\n", arguments[i].c_str());
    }
    const std::u8string folder = tq560::platform::executableDirectory().u8string();
    std::fprintf(stderr, "folder: %s\n", std::string(folder.begin(), folder.end()).c_str());
    return arguments.size() > 1 ? std::stoi(arguments[1]) : 0;
}
