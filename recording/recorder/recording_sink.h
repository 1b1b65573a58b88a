// Where the recording library's calls go: lines kept in memory and written
// to the file by a thread of their own at a short interval, and at once when
// the board is closed or the sink ends, so that a call costs little and a
// crash loses at most one interval. A call still running when the lines are
// written out is marked started, so that a call that never returns is there.
// A write the system refuses (a full disk, an I/O error, a removed drive)
// stops the recording: the file is cut back to its last whole line, the
// sink's owner is told once, and the calls go on unrecorded.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "call_record.h"
#include "call_sink.h"
#include "platform.h"
#include "recording_writer.h"
#include "session_header.h"

namespace tq560::recorder {

// Where a recording stopped, and why.
struct RecordingStop {
    // The session's calls that the file holds, each line whole.
    std::int64_t callsKept = 0;
    // The time of the last of them; 0 when there is none.
    std::int64_t lastKeptNs = 0;
    // The first call the file could not hold, as its line shows it after the
    // duration ("TQ560_DI(0) = 5"), and its time; empty when the session's
    // header could not be written.
    std::string firstLost;
    std::int64_t firstLostNs = 0;
    // The system's words.
    std::string why;
    // False when the file could not be cut back to its last whole line
    // either (its last line may then be cut short), with the system's words.
    bool cutBack = true;
    std::string whyNotCutBack;
};

class RecordingSink final : public CallSink {
public:
    static constexpr std::chrono::milliseconds kDefaultInterval{100};
    // Told once, from whichever thread was writing, when the recording stops.
    using StopHandler = std::function<void(const RecordingStop&)>;

    // Takes `file` (opened for appending; kNoFile records nothing) and writes
    // the session's header to it.
    RecordingSink(FileHandle file, const recording::SessionHeader& header,
                  std::chrono::milliseconds interval = kDefaultInterval,
                  StopHandler stopped = nullptr);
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
    // Writes `lines` (whole lines) at the file's end; when the system
    // refuses, stops the recording. False once stopped.
    bool writeLines(std::string_view lines);
    // Cuts off what got in of the first line not written whole (of the
    // `written` bytes of `lines`) and tells the owner.
    void stop(std::string_view lines, std::size_t written, std::string why);

    FileHandle file_;
    StopHandler stopHandler_;
    // Set once the recording has stopped: calls are then passed on unrecorded.
    std::atomic<bool> stopped_{false};
    // The session's calls in the file, and the last one's time; with the
    // calls taken out for writing and not yet known written. Changed with
    // both locks held.
    std::int64_t callsKept_ = 0;
    std::int64_t lastKeptNs_ = 0;
    std::int64_t callsFinished_ = 0;
    std::int64_t lastFinishedNs_ = 0;
    std::int64_t callsTaken_ = 0;
    std::int64_t lastTakenNs_ = 0;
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
