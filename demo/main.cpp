// tq560: the demo form. Binds the board library by name, then runs Form1
// until it is closed.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <string>

#include "desktop.h"
#include "device_library.h"
#include "form1.h"

int main(int argc, char* argv[]) {
    const auto app = ui::applicationOrExit(argc, argv, tq560::programName(), "ts_tq560");

    std::string error;
    const auto board = tq560::loadBoardLibrary(tq560::BindBy::Name, error);
    if (!board) {
        const std::string line = tq560::programName() + ": " + error;
        std::fprintf(stderr, "%s\n", line.c_str());
        QMessageBox::warning(nullptr, QString::fromStdString(tq560::programName()),
                             QString::fromStdString(line));
        return tq560::kBindFailureExitCode;
    }

    // Declared after the library, so the form closes the board before the
    // library is unloaded.
    tq560::TForm1 form(*board);
    form.show();
    return QApplication::exec();
}
