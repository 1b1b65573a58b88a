// ORMUX: binds the board library by ordinal, then hands over to the
// application object.
#include <cstdio>
#include <string>

#include "ORMUX.h"
#include "device_library.h"
#include "gui_runtime.h"
#include "message_box.h"
#include "panel_resources.h"

int main(int argc, char** argv) {
    ui::GuiRuntime gui(argc, argv);
    registerPanelResources();
    std::string error;
    auto library = tq560::loadBoardLibrary(tq560::BindBy::Ordinal, error);
    if (!library) {
        const std::string line = ui::programName() + ": " + error;
        std::fputs((line + "\n").c_str(), stderr);
        ui::messageBox(line);
        return tq560::kBindFailureExitCode;
    }
    CORMUXApp theApp(*library);
    theApp.InitInstance();
    return 0;
}
