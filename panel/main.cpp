// ORMUX: binds the board library by ordinal, then hands over to the
// application object.
#include <string>

#include "ORMUX.h"
#include "board_program_help.h"
#include "gui_runtime.h"
#include "library_startup.h"
#include "message_box.h"
#include "panel_resources.h"
#include "standard_error.h"
#include "standard_options.h"
#include "steps_session.h"

int main(int argc, char** argv) {
    // Before the toolkit starts: the help needs no desktop.
    const std::string help = tq560::cli::boardProgramHelp(
        {"ORMUX",
         "The test panel of a TQ560 (or TQ560L) data-acquisition board, in Simplified\n"
         "Chinese: analog outputs, digital inputs and outputs, the counter and the\n"
         "analog inputs. It first asks which board is attached. It needs a desktop.\n",
         true});
    if (tq560::cli::answeredStandardOption(argc, argv, "ORMUX", help)) return 0;
    // Where no window can be shown, the console walk-through still works.
    ui::GuiRuntime gui(argc, argv, "ts_tq560");
    registerPanelResources();
    auto library = tq560::bindBoardLibrary(tq560::BindBy::Ordinal,
                                           [](const std::string& line) { ui::messageBox(line); });
    if (!library) return tq560::kBindFailureExitCode;
    // On Windows a window program's standard error goes nowhere: what the
    // board library says there is shown in a box.
    tq560::platform::showErrorOutputInMessageBoxes();
    // The user's steps go to a library that records them; a replay's steps
    // are played.
    ui::StepsSession steps(*library);
    CORMUXApp theApp(*library);
    theApp.InitInstance();
    return 0;
}
