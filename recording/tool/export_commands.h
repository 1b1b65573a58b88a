// The commands that turn a recording into something to read elsewhere:
//   tq560-recording report <file> [-o <page.html>]
//   tq560-recording csv <file> [-o <readings.csv>]
// Without -o the output goes to standard output.
#pragma once

namespace tq560::recording {

// Each takes the arguments after the command's name and returns the exit
// code: 0, or 2 on a usage, file or parse error (said on standard error).
int runReport(int argc, char** argv);
int runCsv(int argc, char** argv);

}  // namespace tq560::recording
