#include "recording_sink.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform.h"
#include "record_line.h"

namespace tq560::recorder {

RecordingSink::RecordingSink(FileHandle file, const recording::SessionHeader& header,
                             std::chrono::milliseconds interval, StopHandler stopped)
    : file_(file), stopHandler_(std::move(stopped)) {
    if (file_ == kNoFile) return;
    writer_.header(header);
    writtenEnd_ = fileSize(file_).value_or(0);
    if (writeLines(writer_.buffer())) writtenEnd_ += writer_.buffer().size();
    writer_.buffer().clear();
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
            writeLines(
                std::string_view(writing_).substr(static_cast<std::size_t>(*size - writtenEnd_)));
        }
    }
    // A call its thread never returned from is marked started.
    writeLines(takeLines(std::chrono::steady_clock::now()));
}

bool RecordingSink::writeLines(std::string_view lines) {
    if (stopped_) return false;
    const platform::WriteResult result = writeAll(file_, lines);
    if (result.written == lines.size()) return true;
    stop(lines, result.written, result.why);
    return false;
}

void RecordingSink::stop(std::string_view lines, std::size_t written, std::string why) {
    stopped_ = true;
    RecordingStop stop;
    stop.why = std::move(why);
    stop.callsKept = callsKept_;
    stop.lastKeptNs = lastKeptNs_;
    // The lines that got in whole count; the first that did not is the one lost.
    const std::size_t whole = written == 0 ? 0 : lines.rfind('\n', written - 1) + 1;
    std::string error;
    recording::Line line;
    for (std::size_t at = 0; at < lines.size();) {
        std::size_t end = lines.find('\n', at);
        if (end == std::string_view::npos) end = lines.size();
        if (!recording::parseLine(lines.substr(at, end - at), line, error)) break;
        if (at >= whole) {
            if (line.kind == recording::LineKind::Call) {
                recording::appendCallText(stop.firstLost, line.call);
                stop.firstLostNs = line.call.timeNs;
            } else if (line.kind == recording::LineKind::Started) {
                recording::appendCallText(stop.firstLost, line.call);
                stop.firstLost.erase(stop.firstLost.rfind(" = "));
                stop.firstLost += ", still running";
                stop.firstLostNs = line.call.timeNs;
            } else if (line.kind == recording::LineKind::Repeat) {
                stop.firstLost = "a repeat of the call before it";
                stop.firstLostNs = stop.lastKeptNs;
            }
            if (line.kind != recording::LineKind::Comment &&
                line.kind != recording::LineKind::Header) {
                break;
            }
        } else if (line.kind == recording::LineKind::Call) {
            ++stop.callsKept;
            stop.lastKeptNs = line.call.timeNs;
        } else if (line.kind == recording::LineKind::Repeat) {
            stop.callsKept += line.repeats;
        }
        at = end + 1;
    }
    // What got in of the line that did not is cut off: from the file's end
    // as it is now, else from where these lines began.
    if (whole < written) {
        const std::uint64_t tail = written - whole;
        const std::optional<std::uint64_t> size = fileSize(file_);
        const std::uint64_t to = size && *size >= tail ? *size - tail : writtenEnd_ + whole;
        stop.cutBack = platform::truncateFile(file_, to, stop.whyNotCutBack);
    }
    if (stopHandler_) stopHandler_(stop);
}

std::uint64_t RecordingSink::started(const recording::CallRecord& call) {
    if (file_ == kNoFile || stopped_) return 0;
    std::lock_guard lock(mutex_);
    if (pendingTick_) {
        writer_.step(*pendingTick_);
        pendingTick_.reset();
    }
    running_.push_back({nextTicket_, call, false});
    return nextTicket_++;
}

void RecordingSink::finished(std::uint64_t ticket, const recording::CallRecord& call) {
    if (file_ == kNoFile || stopped_) return;
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(running_.begin(), running_.end(),
                                 [&](const Running& r) { return r.ticket == ticket; });
    if (it != running_.end()) running_.erase(it);
    writer_.call(call);
    ++callsFinished_;
    lastFinishedNs_ = call.timeNs;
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
    if (file_ == kNoFile || stopped_) return;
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
    callsTaken_ = callsFinished_;
    lastTakenNs_ = lastFinishedNs_;
    std::string lines;
    lines.swap(writer_.buffer());
    return lines;
}

void RecordingSink::writeOut(std::chrono::steady_clock::time_point before) {
    std::lock_guard fileLock(fileMutex_);
    if (stopped_) return;
    {
        std::lock_guard lock(mutex_);
        writing_ = takeLines(before);
    }
    if (writing_.empty()) return;
    const bool written = writeLines(writing_);
    std::lock_guard lock(mutex_);
    if (written) {
        writtenEnd_ += writing_.size();
        callsKept_ = callsTaken_;
        lastKeptNs_ = lastTakenNs_;
    }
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
