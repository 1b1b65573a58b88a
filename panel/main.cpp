// ORMUX: binds the board library by ordinal, then hands over to the
// application object.
#include <QApplication>
#include <string>

#include "ORMUX.h"
#include "library_startup.h"
#include "message_box.h"

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    auto library = tq560::bindBoardLibrary(tq560::BindBy::Ordinal,
                                           [](const std::string& line) { ui::messageBox(line); });
    if (!library) return tq560::kBindFailureExitCode;
    CORMUXApp theApp(*library);
    theApp.InitInstance();
    return 0;
}
