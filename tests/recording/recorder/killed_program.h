// A program started to be killed: running on its own, its standard output
// into a file; ended at once, as a crash or a pulled plug ends it (SIGKILL,
// TerminateProcess), with nothing of its own run. posix/ and win32/
// implement it.
#pragma once

#include <filesystem>
#include <memory>

namespace tq560::test {

class KilledProgram {
public:
    // Nullptr when it cannot be started.
    static std::unique_ptr<KilledProgram> start(const std::filesystem::path& program,
                                                const std::filesystem::path& out);
    virtual ~KilledProgram() = default;
    // Kills it and waits until it is gone.
    virtual void kill() = 0;
};

}  // namespace tq560::test
