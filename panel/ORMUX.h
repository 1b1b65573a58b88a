// The application object of the test panel: start-up runs the panel
// modally and then ends the program.
#pragma once

#include "application.h"
#include "device.h"
#include "monotonic_clock.h"

class CORMUXApp : public ui::Application {
public:
    // No name of its own: the executable's name is the title.
    explicit CORMUXApp(tq560::Device& device,
                       tq560::MonotonicClock clock = tq560::systemMonotonicClock());

    // Runs the panel; returns false, so no message loop follows.
    bool InitInstance() override;
    // The standard help command goes to the framework's help handler.
    bool routeCommand(int id) override;

private:
    tq560::Device& device_;
    tq560::MonotonicClock clock_;
};
