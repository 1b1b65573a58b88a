/*
 * Starts a command with its standard streams on /dev/null, blocks until it ends and returns its
 * cost; if starting or waiting fails, the caller gets ChildCost's defaults.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace tq560::bench {

ChildCost runChild(const std::vector<std::string>& command,
                   const std::vector<std::string>& environment) {
    // The arrays only borrow the strings' characters, so command and environment must stay
    // unchanged until the spawn returns. Both arrays end in a null pointer, which marks their
    // length.
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ChildCost cost;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return cost;
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child; getrusage with RUSAGE_CHILDREN would give the
    // largest peak of those waited for so far.
    if (wait4(pid, &status, 0, &usage) != pid) return cost;
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child killed by a signal gives ran false and code -1, yet keeps its time and peak.
    cost.ran = WIFEXITED(status);
    cost.exitCode = cost.ran ? WEXITSTATUS(status) : -1;
    // Linux gives kilobytes.
    cost.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return cost;
}

}  // namespace tq560::bench
