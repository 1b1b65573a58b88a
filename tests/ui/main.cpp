// The dialog layer's tests run with the back end's runtime, on its test
// desktop.
#include <gtest/gtest.h>

#include "gui_runtime.h"
#include "test_desktop.h"

int main(int argc, char* argv[]) {
    ui::test::useTestDesktop();
    ui::GuiRuntime gui(argc, argv, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
