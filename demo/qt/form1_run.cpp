#include "form1_run.h"

#include <QApplication>

#include "form1.h"
#include "form1_steps.h"
#include "steps_session.h"

namespace tq560 {

int runForm1(DeviceLibrary& board, const std::function<void(Form1Window&)>& shown) {
    // The form closes the board before the library is unloaded; the steps
    // session ends before the form.
    TForm1 form(board);
    form.show();
    ui::StepsSession steps(board, form1Stage(form));
    if (shown) shown(form);
    return QApplication::exec();
}

}  // namespace tq560
