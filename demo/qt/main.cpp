// tq560: the demo form. Binds the board library by name, then runs Form1
// until it is closed.
#include <QApplication>
#include <QMessageBox>
#include <string>

#include "demo_help.h"
#include "desktop.h"
#include "executable.h"
#include "form1_run.h"
#include "library_startup.h"
#include "standard_options.h"

int main(int argc, char* argv[]) {
    // Before the toolkit starts: the help needs no desktop.
    if (tq560::cli::answeredStandardOption(argc, argv, "tq560", tq560::demoHelp())) return 0;
    const auto app = ui::applicationOrExit(argc, argv, tq560::platform::programName(), "ts_tq560");

    const auto board = tq560::bindBoardLibrary(tq560::BindBy::Name, [](const std::string& line) {
        QMessageBox::warning(nullptr, QString::fromStdString(tq560::platform::programName()),
                             QString::fromStdString(line));
    });
    if (!board) return tq560::kBindFailureExitCode;

    return tq560::runForm1(*board);
}
