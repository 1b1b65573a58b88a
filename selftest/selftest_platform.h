// What tq560-selftest does differently on each platform; one of posix/ and
// win32/ implements it.
#pragma once

#include <filesystem>
#include <string>

namespace tq560::selftest {

// Whether standard error is a console, where a progress line can be
// rewritten in place.
bool progressShown();

// `text` in a message box (Windows); elsewhere nothing, the console has it.
void showVerdictBox(const std::string& text, bool failed);

// The page in the user's browser (Windows); elsewhere nothing. False when
// the system could not open it.
bool openInBrowser(const std::filesystem::path& page);

}  // namespace tq560::selftest
