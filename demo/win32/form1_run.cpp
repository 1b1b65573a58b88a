#include "form1_run.h"

#include <windows.h>

#include "form1.h"
#include "form1_steps.h"
#include "steps_session.h"

namespace tq560 {

int runForm1(DeviceLibrary& board, const std::function<void(Form1Window&)>& shown) {
    // The form closes the board before the library is unloaded; the steps
    // session ends before the form.
    TForm1 form(GetModuleHandleW(nullptr), board);
    if (!form.Form1) return 1;
    // As the program was started: normal, minimised or maximised.
    form.show(SW_SHOWDEFAULT);
    ui::StepsSession steps(board, form1Stage(form));
    if (shown) shown(form);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tab and Shift+Tab move through the controls as in a dialog.
        if (IsDialogMessageW(form.Form1, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace tq560
