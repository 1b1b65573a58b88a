// The panel's tests run with the back end's runtime. Qt's runs offscreen
// unless a platform is asked for, also when CTest lists the tests at build
// time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gui_runtime.h"
#include "panel_resources.h"

int main(int argc, char* argv[]) {
#ifndef _WIN32
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    ui::GuiRuntime gui(argc, argv, "");
    registerPanelResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
