// The panel's tests need a QApplication; without a display they run
// offscreen, also when CTest lists them at build time.
#include <gtest/gtest.h>

#include <QApplication>

#include "panel_resources.h"

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerPanelResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
