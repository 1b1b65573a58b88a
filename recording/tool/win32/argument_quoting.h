// A Windows command line is one string that each program splits itself; the
// C runtime and CommandLineToArgvW split it by the same rules. Plain code,
// built and tested on Linux too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tq560::recording {

// `argument` as one word of a command line: quoted when it holds a blank or
// a quote or is empty, backslashes doubled where they precede a quote.
std::string quoteArgument(std::string_view argument);

// The words quoted and joined by single blanks.
std::string commandLine(const std::vector<std::string>& words);

}  // namespace tq560::recording
