// Where the recording library's calls go: lines kept in memory and written
// to the file by a thread of their own at a short interval, and at once when
// the board is closed or the sink ends, so that a call costs little and a
// crash loses at most one interval. A call still running when the lines are
// written out is marked started, so that a call that never returns is there.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "call_record.h"
#include "call_sink.h"
#include "platform.h"
#include "recording_writer.h"
#include "session_header.h"

namespace tq560::recorder {

class RecordingSink final : public CallSink {
public:
    static constexpr std::chrono::milliseconds kDefaultInterval{100};

    // Takes `file` (opened for appending; kNoFile records nothing) and writes
    // the session's header to it.
    RecordingSink(FileHandle file, const recording::SessionHeader& header,
                  std::chrono::milliseconds interval = kDefaultInterval);
    explicit RecordingSink(FileHandle file, std::chrono::milliseconds interval = kDefaultInterval)
        : RecordingSink(file, recording::SessionHeader{}, interval) {}
    ~RecordingSink() override;
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    std::uint64_t started(const recording::CallRecord& call) override;
    void finished(std::uint64_t ticket, const recording::CallRecord& call) override;
    // A timer's tick is kept back until a call follows it, and dropped at
    // the next step if none did: ticks that ask nothing of the board leave
    // no line.
    void step(const recording::StepRecord& step) override;
    void flush() override;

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
    // Writes the lines taken before `before` to the file, from one thread at
    // a time.
    void writeOut(std::chrono::steady_clock::time_point before);
    // At the program's end, when every other thread has been ended wherever
    // it was: writes what they left.
    void writeWhatIsLeft();

    FileHandle file_;
    // The lines and the running calls.
    std::mutex mutex_;
    recording::RecordingWriter writer_{true};
    std::vector<Running> running_;
    std::uint64_t nextTicket_ = 1;
    std::optional<recording::StepRecord> pendingTick_;
    // Lines taken out and being written, and where they go in the file: the
    // end of what is known to be written. Changed with both locks held.
    std::string writing_;
    std::uint64_t writtenEnd_ = 0;
    std::mutex fileMutex_;
    // How the flusher waits, and is told to stop: under a lock of its own,
    // never under `mutex_`, which a thread ended by the program's end while
    // it waited or woke would hold for good. Left alone then: the flusher
    // may have been inside them.
    struct Stop {
        std::mutex mutex;
        std::condition_variable wake;
        bool stopping = false;
    };
    std::unique_ptr<Stop> stop_ = std::make_unique<Stop>();
    std::thread flusher_;
};

}  // namespace tq560::recorder
