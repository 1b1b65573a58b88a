/*
 * Keeps a stack of application objects linked through previous_; the newest one supplies the
 * title, with the executable's name as fallback.
 */
#include "application.h"

#include "dialog.h"
#include "executable.h"

namespace ui {
namespace {

Application*& currentApp() {
    static Application* app = nullptr;
    return app;
}

}  // namespace

Application::Application(const char* appName)
    : title_(appName ? std::string(appName) : tq560::platform::programName()),
      previous_(currentApp()) {
    currentApp() = this;
}

// Objects must be destroyed in reverse order of construction: otherwise a later destructor can
// make an already destroyed one current again.
Application::~Application() { currentApp() = previous_; }

NativeWindow Application::mainWindowHandle() const {
    return mainWindow_ ? mainWindow_->window() : nullptr;
}

bool Application::routeCommand(int /*id*/) { return false; }

Application* Application::current() { return currentApp(); }

std::string applicationTitle() {
    const Application* app = Application::current();
    return app ? app->title() : tq560::platform::programName();
}

}  // namespace ui
