#include "gui_runtime.h"

#include <QApplication>

namespace ui {

struct GuiRuntime::State {
    State(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

GuiRuntime::GuiRuntime(int& argc, char** argv) : state_(std::make_unique<State>(argc, argv)) {}

GuiRuntime::~GuiRuntime() = default;

}  // namespace ui
