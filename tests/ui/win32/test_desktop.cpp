#include "test_desktop.h"

namespace ui::test {

// Windows has one desktop; under Wine it is the test desktop's X server,
// which CTest's fixture gives the tests.
void useTestDesktop() {}

}  // namespace ui::test
