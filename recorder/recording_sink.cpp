#include "recording_sink.h"

#include <algorithm>

#include "platform.h"

namespace tq560::recorder {

RecordingSink::RecordingSink(FileHandle file, std::chrono::milliseconds interval) : file_(file) {
    if (file_ == kNoFile) return;
    writer_.header({});
    std::string header;
    header.swap(writer_.buffer());
    writeOut(header);
    flusher_ = std::thread([this, interval] { flushEvery(interval); });
}

RecordingSink::~RecordingSink() {
    if (file_ == kNoFile) return;
    if (otherThreadsEnded()) {
        flusher_.detach();
    } else {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        flusher_.join();
    }
    // A flusher ended by the program's end may have held the locks: then
    // its lines are lost, not the program.
    std::unique_lock lock(mutex_, std::try_to_lock);
    std::unique_lock fileLock(fileMutex_, std::try_to_lock);
    if (!lock.owns_lock() || !fileLock.owns_lock()) return;
    writer_.closeRepeats();
    writeAll(file_, writer_.buffer());
    closeFile(file_);
}

std::uint64_t RecordingSink::started(const recording::CallRecord& call) {
    if (file_ == kNoFile) return 0;
    std::lock_guard lock(mutex_);
    running_.push_back({nextTicket_, call, false});
    return nextTicket_++;
}

void RecordingSink::finished(std::uint64_t ticket, const recording::CallRecord& call) {
    if (file_ == kNoFile) return;
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(running_.begin(), running_.end(),
                                 [&](const Running& r) { return r.ticket == ticket; });
    if (it != running_.end()) running_.erase(it);
    writer_.call(call);
}

void RecordingSink::flush() {
    if (file_ == kNoFile) return;
    std::string lines;
    {
        std::lock_guard lock(mutex_);
        lines = takeLines(std::chrono::steady_clock::now());
    }
    writeOut(lines);
}

std::string RecordingSink::takeLines(std::chrono::steady_clock::time_point before) {
    const std::int64_t beforeNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(before.time_since_epoch()).count();
    for (Running& r : running_) {
        if (!r.announced && r.call.timeNs < beforeNs) {
            writer_.started(r.call);
            r.announced = true;
        }
    }
    writer_.closeRepeats();
    std::string lines;
    lines.swap(writer_.buffer());
    return lines;
}

void RecordingSink::writeOut(const std::string& lines) {
    if (lines.empty()) return;
    std::lock_guard lock(fileMutex_);
    writeAll(file_, lines);
}

void RecordingSink::flushEvery(std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, interval, [this] { return stopping_; });
        if (stopping_) break;
        // A call running for a whole interval is marked started now.
        const std::string lines = takeLines(std::chrono::steady_clock::now() - interval);
        lock.unlock();
        writeOut(lines);
        lock.lock();
    }
}

}  // namespace tq560::recorder
