#include "recording_sink.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform.h"

namespace tq560::recorder {

RecordingSink::RecordingSink(FileHandle file, const recording::SessionHeader& header,
                             std::chrono::milliseconds interval)
    : file_(file) {
    if (file_ == kNoFile) return;
    writer_.header(header);
    writeAll(file_, writer_.buffer());
    writer_.buffer().clear();
    writtenEnd_ = fileSize(file_).value_or(0);
    // The runtime makes a lock when it is first taken, under a lock of its
    // own that a flusher ended halfway through would keep: the locks that
    // the program's end takes are made here.
    { std::lock_guard made(mutex_); }
    { std::lock_guard made(fileMutex_); }
    flusher_ = std::thread([this, interval] { flushEvery(interval); });
}

RecordingSink::~RecordingSink() {
    if (file_ == kNoFile) return;
    if (otherThreadsEnded()) {
        flusher_.detach();
        writeWhatIsLeft();
        (void)stop_.release();
    } else {
        {
            std::lock_guard lock(stop_->mutex);
            stop_->stopping = true;
        }
        stop_->wake.notify_all();
        flusher_.join();
        writeOut(std::chrono::steady_clock::now());
    }
    closeFile(file_);
}

void RecordingSink::writeWhatIsLeft() {
    // A thread ended while it changed the lines or the running calls left
    // them half changed: then they are lost, not the program.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return;
    std::unique_lock fileLock(fileMutex_, std::try_to_lock);
    if (!fileLock.owns_lock()) {
        // Ended while writing: the file tells how much of it got there.
        const std::optional<std::uint64_t> size = fileSize(file_);
        if (size && *size >= writtenEnd_ && *size - writtenEnd_ < writing_.size()) {
            writeAll(file_, std::string_view(writing_).substr(
                                static_cast<std::size_t>(*size - writtenEnd_)));
        }
    }
    // A call its thread never returned from is marked started.
    writeAll(file_, takeLines(std::chrono::steady_clock::now()));
}

std::uint64_t RecordingSink::started(const recording::CallRecord& call) {
    if (file_ == kNoFile) return 0;
    std::lock_guard lock(mutex_);
    if (pendingTick_) {
        writer_.step(*pendingTick_);
        pendingTick_.reset();
    }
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

void RecordingSink::step(const recording::StepRecord& step) {
    if (file_ == kNoFile) return;
    std::lock_guard lock(mutex_);
    pendingTick_.reset();
    if (step.kind == "timer") {
        pendingTick_ = step;
    } else {
        writer_.step(step);
    }
}

void RecordingSink::flush() {
    if (file_ == kNoFile) return;
    writeOut(std::chrono::steady_clock::now());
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

void RecordingSink::writeOut(std::chrono::steady_clock::time_point before) {
    std::lock_guard fileLock(fileMutex_);
    {
        std::lock_guard lock(mutex_);
        writing_ = takeLines(before);
    }
    if (writing_.empty()) return;
    writeAll(file_, writing_);
    std::lock_guard lock(mutex_);
    writtenEnd_ += writing_.size();
    writing_.clear();
}

void RecordingSink::flushEvery(std::chrono::milliseconds interval) {
    Stop& stop = *stop_;
    std::unique_lock stopLock(stop.mutex);
    while (!stop.wake.wait_for(stopLock, interval, [&stop] { return stop.stopping; })) {
        stopLock.unlock();
        // A call running for a whole interval is marked started now.
        writeOut(std::chrono::steady_clock::now() - interval);
        stopLock.lock();
    }
}

}  // namespace tq560::recorder
