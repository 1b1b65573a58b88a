/*
 * Runs a program as a child with its standard output sent to a file, and ends it with SIGKILL,
 * which the child cannot catch or put off, at the latest when the object that holds its pid is
 * destroyed.
 */
#include "killed_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tq560::test {
namespace {

class PosixProgram final : public KilledProgram {
public:
    explicit PosixProgram(pid_t pid) : pid_(pid) {}
    ~PosixProgram() override { kill(); }
    void kill() override {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        // A signal can interrupt the wait, so it is taken up again: once it succeeds the child is
        // gone and leaves no zombie.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
    }

private:
    pid_t pid_;
};

}  // namespace

std::unique_ptr<KilledProgram> KilledProgram::start(const std::filesystem::path& program,
                                                    const std::filesystem::path& out) {
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    const pid_t pid = fork();
    if (pid < 0) return nullptr;
    if (pid == 0) {
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || dup2(o, 1) < 0) _exit(127);
        execv(argv[0], argv);
        _exit(127);
    }
    return std::make_unique<PosixProgram>(pid);
}

}  // namespace tq560::test
