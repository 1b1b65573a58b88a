// Runs a built program as a user would and waits for it: in a chosen working
// directory, standard input from the null device, standard output and error
// into files. On Windows (and so under Wine) through CreateProcessW.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tq560::test {

struct ProgramRun {
    int exitCode = -1;  // -1 when the program could not be started or did not exit
    std::string out;
    std::string err;
};

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& workingDirectory,
                      const std::filesystem::path& scratchDirectory);

// The platform's part: runs `program` with standard input from the null
// device and standard output and error into the files `out` and `err`; its
// exit code, or -1. tests/support/posix and tests/support/win32 implement it.
int runWithFiles(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& workingDirectory, const std::filesystem::path& out,
                 const std::filesystem::path& err);

}  // namespace tq560::test
