#include "portable.h"

#include <process.h>

#include <cstdlib>

namespace tq560::test {

int currentProcessId() { return _getpid(); }

void setEnvironment(const char* name, const char* value) { _putenv_s(name, value); }

// An empty value removes the variable.
void unsetEnvironment(const char* name) { _putenv_s(name, ""); }

const char* const kTextLineEnd = "\r\n";

}  // namespace tq560::test
