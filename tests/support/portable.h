// The few process facilities the tests need, on every platform;
// tests/support/posix and tests/support/win32 implement them.
#pragma once

namespace tq560::test {

int currentProcessId();

void setEnvironment(const char* name, const char* value);
void unsetEnvironment(const char* name);

// How a program's text-mode standard output ends a line.
extern const char* const kTextLineEnd;

}  // namespace tq560::test
