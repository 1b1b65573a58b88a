/*
 * Runs a program through the platform's runWithFiles and reads its output back from two files with
 * fixed names, so runs at the same time need separate scratch directories.
 */
#include "run_program.h"

#include <fstream>
#include <sstream>

namespace tq560::test {
namespace {

// Binary mode keeps line ends as written; an unreadable file gives an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& workingDirectory,
                      const std::filesystem::path& scratchDirectory) {
    const auto out = scratchDirectory / "stdout.txt";
    const auto err = scratchDirectory / "stderr.txt";
    ProgramRun r;
    r.exitCode = runWithFiles(program, args, workingDirectory, out, err);
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

}  // namespace tq560::test
