// The --help text of the programs that drive the board (ts_tq560, ORMUX,
// tq560), which take no arguments of their own: what the program is, the
// board library it loads, the simulated board's environment, its exit codes.
#pragma once

#include <string>
#include <string_view>

namespace tq560::cli {

struct BoardProgram {
    std::string_view name;
    // What it is: lines of at most 79 characters, each ending in a line feed.
    std::string_view about;
    // A window program: it needs a desktop, and ends with code 2 without one.
    bool window = false;
};

std::string boardProgramHelp(const BoardProgram& program);

// Where a program that drives the board loads its library from: lines of at
// most 79 characters, each ending in a line feed.
std::string boardLibraryText();

}  // namespace tq560::cli
