// What every program of the suite answers on its command line: --help and
// --version, on standard output, with exit code 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq560::cli {

// "<program> (TQ560 Suite) <version>" and a line feed: the suite's one
// version, as help2man and the Windows version resources read it.
std::string versionText(std::string_view program);

// For a program that takes no arguments of its own: the text --help or
// --version asks for, when `arguments` (after the program's name) hold
// either (--help before --version). nullopt otherwise, whatever else they
// hold: the program then runs as it does without arguments.
std::optional<std::string> standardOptionText(const std::vector<std::string>& arguments,
                                              std::string_view program, std::string_view help);

// The same, written to standard output: true when the program is then done
// (exit code 0).
bool answeredStandardOption(int argc, char** argv, std::string_view program, std::string_view help);

}  // namespace tq560::cli
