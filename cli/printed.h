// What a program prints in place of running when its command line asks for
// the help or the version, or cannot be read.
#pragma once

#include <string>
#include <string_view>

namespace tq560::cli {

struct Printed {
    int exitCode = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error: lines, each ending in a line feed
};

// Exit code of a command line that cannot be read.
inline constexpr int kUsageError = 2;

// One line naming what is wrong ("<program>: [<command>: ]<what>"), one
// pointing at the help that tells what is right; exit code kUsageError.
Printed usageError(std::string_view program, std::string_view command, std::string_view what);

// `printed` written out, as a console shows it; its exit code.
int print(const Printed& printed);

}  // namespace tq560::cli
