// Descriptors are a POSIX matter: these tests build on Unix only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "immediate_sink.h"

namespace tq560::sim {
namespace {

std::vector<std::string> linesOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Exit codes of the child below.
enum TraceFdCheck { kFdsFine = 0, kNotOpened, kTookAStandardFd, kNotFound, kInheritable };

// Runs in the forked child and reports through its return value, which becomes the exit code. The
// order matters: the descriptor check comes before the directory walk, because the walk opens a
// descriptor itself and could take one of the numbers just freed.
int traceFdCheck(const std::string& path, const std::vector<int>& closed) {
    for (int fd : closed) close(fd);
    std::string error;
    std::unique_ptr<recorder::ImmediateSink> log =
        recorder::ImmediateSink::open(path, "board", error);
    if (!log) return kNotOpened;
    recording::CallRecord call;
    call.function = recording::kDi;
    call.args = {0};
    call.result = 5;
    log->finished(log->started(call), call);
    for (int fd : closed) {
        // F_GETFD gives -1 for a number that is not open, so any other value means that opening
        // the trace filled a closed slot.
        if (fcntl(fd, F_GETFD) != -1) return kTookAStandardFd;
    }
    // Each entry is a link named by its descriptor number, so the link that points at the trace
    // file gives the number to test for close-on-exec. The comparison needs path to be absolute,
    // as the link targets are.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path(), ec) != path) continue;
        const int fd = std::stoi(entry.path().filename().string());
        return (fcntl(fd, F_GETFD) & FD_CLOEXEC) ? kFdsFine : kInheritable;
    }
    return kNotFound;
}

// A program started with standard output (or all three) closed: the trace
// must not take the free descriptor that the program's own output goes to.
TEST(TraceDescriptor, NeverTakesAStandardDescriptorAndIsClosedOnExec) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                       ("tq560sim_trace_fd_" + std::to_string(::getpid()) + ".log");
    for (const std::vector<int>& closed : {std::vector<int>{1}, std::vector<int>{0, 1, 2}}) {
        // Removed in each round, so that the two lines compared below come from this round's
        // child.
        std::filesystem::remove(path);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // _exit keeps the child from running the test program's exit handlers and from flushing
        // output buffers copied from the parent.
        if (pid == 0) _exit(traceFdCheck(path.string(), closed));
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), kFdsFine) << "with " << closed.size() << " closed";
        EXPECT_EQ(linesOf(path),
                  (std::vector<std::string>{"tq560-recording 1 board \"board\"",
                                            "0.000000000 t1 0.000000000 TQ560_DI(0) = 5"}));
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace tq560::sim
