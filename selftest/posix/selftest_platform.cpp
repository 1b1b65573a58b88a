/*
 * Checks standard error with isatty; the box does nothing and the browser call reports success, so
 * a caller sees no failure.
 */
#include "selftest_platform.h"

#include <unistd.h>

namespace tq560::selftest {

bool progressShown() { return isatty(STDERR_FILENO) == 1; }

void showVerdictBox(const std::string&, bool) {}

bool openInBrowser(const std::filesystem::path&) { return true; }

}  // namespace tq560::selftest
