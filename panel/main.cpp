// ORMUX: binds the board library by ordinal, then hands over to the
// application object.
#include <string>

#include "ORMUX.h"
#include "desktop.h"
#include "library_startup.h"
#include "message_box.h"

int main(int argc, char** argv) {
    const auto qtApp = ui::applicationOrExit(argc, argv, tq560::programName(), "ts_tq560");
    auto library = tq560::bindBoardLibrary(tq560::BindBy::Ordinal,
                                           [](const std::string& line) { ui::messageBox(line); });
    if (!library) return tq560::kBindFailureExitCode;
    CORMUXApp theApp(*library);
    theApp.InitInstance();
    return 0;
}
