/*
 * Shows a warning with a single Ok button as a modal box and then notes it as a step.
 */
#include "message_box.h"

#include <QMessageBox>

#include "application.h"
#include "modal.h"
#include "steps.h"
#include "win_constants.h"

namespace ui {

void messageBox(std::string_view text) {
    QWidget* owner = nullptr;
    // The box gets an owner only if the main window exists and is visible; otherwise it stands
    // alone.
    if (Application* app = Application::current();
        app && app->mainWindowHandle() && app->mainWindowHandle()->isVisible()) {
        owner = app->mainWindowHandle();
    }
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(applicationTitle()),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok, owner);
    runModal(box);
    steps::note({"box", 0, IDOK, 0, 0, std::string(text)});
}

}  // namespace ui
