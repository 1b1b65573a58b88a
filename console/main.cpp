// ts_tq560: walks a TQ560 board through all its functions in a terminal.
#include "board_program_help.h"
#include "library_startup.h"
#include "monotonic_clock.h"
#include "standard_options.h"
#include "steps_console.h"
#include "terminal_console.h"
#include "walkthrough.h"

int main(int argc, char** argv) {
    const std::string help = tq560::cli::boardProgramHelp(
        {"ts_tq560",
         "Walks a TQ560 (or TQ560L) data-acquisition board through all its functions\n"
         "in a fixed sequence, in a terminal: the board's information, its registers,\n"
         "single conversions, scans of the analog inputs (one after each key, until\n"
         "Esc), the digital ports, a frequency measurement and the analog outputs,\n"
         "pausing for a key between them. With standard input from a file or a pipe\n"
         "the keys come from there; once it ends, every wait gets Esc.\n"});
    if (tq560::cli::answeredStandardOption(argc, argv, "ts_tq560", help)) return 0;
    const auto library = tq560::bindBoardLibrary(tq560::BindBy::Ordinal);
    if (!library) return tq560::kBindFailureExitCode;
    tq560::TerminalConsole terminal;
    // The keys go to a library that records steps; a replay's keys are played.
    tq560::StepsConsole console(terminal, tq560::BoardSteps(*library));
    tq560::Walkthrough walkthrough(*library, console, tq560::systemMonotonicClock());
    return walkthrough.run();
}
