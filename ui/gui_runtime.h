// What a window program sets up before its first window and takes down after
// its last: the toolkit's application object (Qt), the common controls
// (Windows). One per program, on the user-interface thread.
#pragma once

#include <memory>
#include <string>

namespace ui {

class GuiRuntime {
public:
    // Where no window can be shown at all, says so in one line naming
    // `consoleProgram`, which works without, and ends the process.
    GuiRuntime(int& argc, char** argv, const std::string& consoleProgram);
    ~GuiRuntime();
    GuiRuntime(const GuiRuntime&) = delete;
    GuiRuntime& operator=(const GuiRuntime&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ui
