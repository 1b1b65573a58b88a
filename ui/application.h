// The application object: its title (the name it was given, else the
// executable's name without extension), its main window, and the commands
// that no window handles.
#pragma once

#include <string>

#include "native.h"

namespace ui {

class Dialog;

// ID_HELP, the framework's standard help command.
constexpr int kIdHelp = 57670;

class Application {
public:
    // nullptr: no name of its own; the executable's name serves.
    explicit Application(const char* appName = nullptr);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool InitInstance() = 0;

    const std::string& title() const { return title_; }
    void setMainWindow(Dialog* dialog) { mainWindow_ = dialog; }
    Dialog* mainWindow() const { return mainWindow_; }
    // The main window's own window; null while it has none.
    NativeWindow mainWindowHandle() const;

    // Last stop of a command that no window handled; true when handled.
    virtual bool routeCommand(int id);

    static Application* current();

protected:
    // The framework's help handler. No help content comes with the program.
    void OnHelp() {}

private:
    std::string title_;
    Dialog* mainWindow_ = nullptr;
    Application* previous_;
};

// The current application's title, or the executable's name without one.
std::string applicationTitle();

}  // namespace ui
