// tq560.exe: the demo form on Win32. Binds TQ560.dll by name from the
// program's own folder, then runs Form1 until it is closed.
#include <windows.h>

#include <string>

#include "demo_help.h"
#include "executable.h"
#include "form1_run.h"
#include "library_startup.h"
#include "standard_error.h"
#include "standard_options.h"
#include "win32/utf16.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using tq560::platform::toUtf16;
    // The arguments come from the wide command line, not from main's.
    if (tq560::cli::answeredStandardOption(0, nullptr, "tq560", tq560::demoHelp())) return 0;
    const auto board = tq560::bindBoardLibrary(tq560::BindBy::Name, [](const std::string& line) {
        MessageBoxW(nullptr, toUtf16(line).c_str(), toUtf16(tq560::platform::programName()).c_str(),
                    MB_OK | MB_ICONEXCLAMATION);
    });
    if (!board) return tq560::kBindFailureExitCode;
    // What the board library says on standard error (the simulated board's
    // word on a bad TQ560SIM_SCENARIO, say) would go nowhere.
    tq560::platform::showErrorOutputInMessageBoxes();

    return tq560::runForm1(*board);
}
