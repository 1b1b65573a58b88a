// tq560.exe: the demo form on Win32. Binds TQ560.dll by name from the
// program's own folder, then runs Form1 until it is closed.
#include <windows.h>

#include <cstdio>
#include <string>

#include "device_library.h"
#include "form1_win32.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    std::string error;
    const auto board = tq560::loadBoardLibrary(tq560::BindBy::Name, error);
    if (!board) {
        const std::string line = tq560::programName() + ": " + error;
        std::fprintf(stderr, "%s\n", line.c_str());
        MessageBoxW(nullptr, tq560::widen(line).c_str(), tq560::widen(tq560::programName()).c_str(),
                    MB_OK | MB_ICONEXCLAMATION);
        return tq560::kBindFailureExitCode;
    }

    // Declared after the library, so the form closes the board before the
    // library is unloaded.
    tq560::TForm1 form(instance, *board);
    if (!form.Form1) return 1;
    form.show(showCommand);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tab and Shift+Tab move through the controls as in a dialog.
        if (IsDialogMessageW(form.Form1, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
