// Asks the test library, already loaded by the code under test, what it last
// received. tests/device/posix and tests/device/win32 implement it.
#pragma once

#include <filesystem>
#include <string>

namespace tq560::test {

// The library's TQ560Test_LastCall text; "(library not loaded)" when no
// library of that path is loaded.
std::string lastCallOfLoaded(const std::filesystem::path& library);

}  // namespace tq560::test
