/*
 * Creates the QApplication through applicationOrExit and owns it for the lifetime of the
 * GuiRuntime.
 */
#include "gui_runtime.h"

#include <QApplication>

#include "application.h"
#include "desktop.h"
#include "executable.h"

namespace ui {

struct GuiRuntime::State {
    std::unique_ptr<QApplication> app;
};

GuiRuntime::GuiRuntime(int& argc, char** argv, const std::string& consoleProgram)
    : state_(std::make_unique<State>()) {
    state_->app = applicationOrExit(argc, argv, tq560::platform::programName(), consoleProgram);
}

// Defaulted here because destroying State needs its full definition.
GuiRuntime::~GuiRuntime() = default;

}  // namespace ui
