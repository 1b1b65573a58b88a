// What tq560-recording's record and replay do differently on each platform;
// one of posix/ and win32/ implements it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tq560::recording {

// What a bare program name may lack: ".exe" on Windows, nothing elsewhere.
extern const char* const kProgramSuffix;

// The user's own documents folder; empty when the system cannot tell.
std::filesystem::path documentsFolder();

// Runs `program` with `arguments` (after its own name) and, on top of this
// process's environment, `environment`; waits for it to end. Its standard
// handles and working directory are this process's. The program's exit code
// (128 + the signal's number for one a signal ended), or nullopt with one
// line in `why` when it cannot be started. An interrupt from the keyboard
// goes to the program; this process waits on, so it can clean up.
std::optional<int> runProgram(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const std::vector<std::pair<std::string, std::string>>& environment,
                              std::string& why);

// One line (UTF-8, no line feed) on standard output, shown as it is on a
// console.
void writeOutputLine(const std::string& line);

// `text` in a message box of its own where the platform has them (Windows),
// for a program started from a menu with no console to read afterwards.
void showMessageBox(const std::string& text);

}  // namespace tq560::recording
