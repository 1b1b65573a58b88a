// ts_tq560: walks a TQ560 board through all its functions in a terminal.
#include <chrono>
#include <cstdio>
#include <string>

#include "device_library.h"
#include "terminal_console.h"
#include "walkthrough.h"

int main() {
    std::string error;
    const auto library = tq560::loadBoardLibrary(tq560::BindBy::Ordinal, error);
    if (!library) {
        const std::string line = tq560::programName() + ": " + error + "\n";
        std::fputs(line.c_str(), stderr);
        return tq560::kBindFailureExitCode;
    }
    tq560::TerminalConsole console;
    tq560::Walkthrough walkthrough(*library, console,
                                   [] { return std::chrono::steady_clock::now(); });
    return walkthrough.run();
}
