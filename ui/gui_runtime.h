// What a window program sets up before its first window and takes down after
// its last: the toolkit's application object (Qt), the common controls
// (Windows). One per program, on the user-interface thread.
#pragma once

#include <memory>

namespace ui {

class GuiRuntime {
public:
    GuiRuntime(int& argc, char** argv);
    ~GuiRuntime();
    GuiRuntime(const GuiRuntime&) = delete;
    GuiRuntime& operator=(const GuiRuntime&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ui
