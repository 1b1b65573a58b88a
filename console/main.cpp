// ts_tq560: walks a TQ560 board through all its functions in a terminal.
#include "library_startup.h"
#include "monotonic_clock.h"
#include "steps_console.h"
#include "terminal_console.h"
#include "walkthrough.h"

int main() {
    const auto library = tq560::bindBoardLibrary(tq560::BindBy::Ordinal);
    if (!library) return tq560::kBindFailureExitCode;
    tq560::TerminalConsole terminal;
    // The keys go to a library that records steps; a replay's keys are played.
    tq560::StepsConsole console(terminal, tq560::BoardSteps(*library));
    tq560::Walkthrough walkthrough(*library, console, tq560::systemMonotonicClock());
    return walkthrough.run();
}
