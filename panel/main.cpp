// ORMUX: binds the board library by ordinal, then hands over to the
// application object.
#include <cstdio>
#include <string>

#include "ORMUX.h"
#include "desktop.h"
#include "device_library.h"
#include "message_box.h"

int main(int argc, char** argv) {
    const auto qtApp = ui::applicationOrExit(argc, argv, tq560::programName(), "ts_tq560");
    std::string error;
    auto library = tq560::loadBoardLibrary(tq560::BindBy::Ordinal, error);
    if (!library) {
        const std::string line = tq560::programName() + ": " + error;
        std::fputs((line + "\n").c_str(), stderr);
        ui::messageBox(line);
        return tq560::kBindFailureExitCode;
    }
    CORMUXApp theApp(*library);
    theApp.InitInstance();
    return 0;
}
