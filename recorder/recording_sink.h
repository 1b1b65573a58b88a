// Where the recording library's calls go: lines kept in memory and written
// to the file by a thread of their own at a short interval, and at once when
// the board is closed or the sink ends, so that a call costs little and a
// crash loses at most one interval. A call still running when the lines are
// written out is marked started, so that a call that never returns is there.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "call_record.h"
#include "platform.h"
#include "recording_writer.h"

namespace tq560::recorder {

class RecordingSink {
public:
    static constexpr std::chrono::milliseconds kDefaultInterval{100};

    // Takes `file` (opened for appending; kNoFile records nothing) and writes
    // the session's header to it.
    explicit RecordingSink(FileHandle file, std::chrono::milliseconds interval = kDefaultInterval);
    ~RecordingSink();
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    // A call begins: its time, thread, function and arguments. Returns the
    // ticket that `finished` takes.
    std::uint64_t started(const recording::CallRecord& call);
    void finished(std::uint64_t ticket, const recording::CallRecord& call);
    // Writes out everything so far.
    void flush();

private:
    struct Running {
        std::uint64_t ticket;
        recording::CallRecord call;
        bool announced;
    };

    void flushEvery(std::chrono::milliseconds interval);
    // With the lock held: marks the calls running since before `before` as
    // started and takes the lines out.
    std::string takeLines(std::chrono::steady_clock::time_point before);
    void writeOut(const std::string& lines);

    FileHandle file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    recording::RecordingWriter writer_{true};
    std::vector<Running> running_;
    std::uint64_t nextTicket_ = 1;
    std::mutex fileMutex_;
    std::thread flusher_;
};

// Nanoseconds on the monotonic clock that the recording's times use.
inline std::int64_t monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace tq560::recorder
