/*
 * Passes the program name, its description and a flag to cli::boardProgramHelp and returns the
 * finished text.
 */
#include "demo_help.h"

#include "board_program_help.h"

namespace tq560 {

std::string demoHelp() {
    return cli::boardProgramHelp(
        {"tq560",
         "The one-form demo of a TQ560 (or TQ560L) data-acquisition board: one button\n"
         "per board function, the results in the form's boxes. It needs a desktop.\n",
         true});
}

}  // namespace tq560
