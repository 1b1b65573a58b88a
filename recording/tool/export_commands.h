// The commands that turn a recording into something to read elsewhere:
//   tq560-recording report <file> [-o <page.html>]
//   tq560-recording csv <file> [-o <readings.csv>]
// Without -o the output goes to standard output.
#pragma once

#include <string>
#include <vector>

namespace tq560::recording {

// Each takes the arguments after the command's name, in UTF-8, and returns
// the exit code: 0, or 2 on a usage, file or parse error (said on standard
// error).
int runReport(const std::vector<std::string>& args);
int runCsv(const std::vector<std::string>& args);

}  // namespace tq560::recording
