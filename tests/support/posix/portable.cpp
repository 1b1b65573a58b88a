/*
 * Implements the portable test helpers with POSIX calls; setting a variable that already exists
 * replaces its value.
 */
#include "portable.h"

#include <unistd.h>

#include <cstdlib>

namespace tq560::test {

int currentProcessId() { return static_cast<int>(::getpid()); }

void setEnvironment(const char* name, const char* value) { ::setenv(name, value, 1); }

void unsetEnvironment(const char* name) { ::unsetenv(name); }

const char* const kTextLineEnd = "\n";

}  // namespace tq560::test
