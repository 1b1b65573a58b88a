#include "test_desktop.h"

#include <cstdlib>

namespace ui::test {

// Qt's offscreen platform unless one is asked for, also when CTest lists the
// tests at build time.
void useTestDesktop() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }

}  // namespace ui::test
