#include "application.h"

#include "device_library.h"
#include "dialog.h"

namespace ui {
namespace {

Application*& currentApp() {
    static Application* app = nullptr;
    return app;
}

}  // namespace

Application::Application(const char* appName)
    : title_(appName ? std::string(appName) : tq560::programName()), previous_(currentApp()) {
    currentApp() = this;
}

Application::~Application() { currentApp() = previous_; }

QWidget* Application::mainWindowWidget() const {
    return mainWindow_ ? mainWindow_->window() : nullptr;
}

bool Application::routeCommand(int /*id*/) { return false; }

Application* Application::current() { return currentApp(); }

std::string applicationTitle() {
    const Application* app = Application::current();
    return app ? app->title() : tq560::programName();
}

}  // namespace ui
