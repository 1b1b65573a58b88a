// Where the window tests' windows go, set before the back end's runtime
// starts: tests/ui/qt and tests/ui/win32 implement it.
#pragma once

namespace ui::test {

void useTestDesktop();

}  // namespace ui::test
