#include "immediate_sink.h"

#include "utf8_path.h"

namespace tq560::recorder {

std::unique_ptr<ImmediateSink> ImmediateSink::open(const std::string& path, std::string_view board,
                                                   std::string& error) {
    recording::SessionHeader header;
    header.board = board;
    return open(path, header, error);
}

std::unique_ptr<ImmediateSink> ImmediateSink::open(const std::string& path,
                                                   const recording::SessionHeader& header,
                                                   std::string& error) {
    std::string why;
    const platform::FileHandle file = platform::openForAppending(platform::pathFromUtf8(path), why);
    if (file == platform::kNoFile) {
        error = "cannot open " + path + " for appending (" + why + ")";
        return nullptr;
    }
    std::unique_ptr<ImmediateSink> sink(new ImmediateSink(file));
    std::lock_guard lock(sink->mutex_);
    sink->writer_.header(header);
    sink->writeOut();
    return sink;
}

ImmediateSink::~ImmediateSink() {
    std::lock_guard lock(mutex_);
    writer_.closeRepeats();
    writeOut();
    platform::closeFile(file_);
}

// A call that never returns is not in the file; its call line would follow.
std::uint64_t ImmediateSink::started(const recording::CallRecord&) { return 0; }

void ImmediateSink::finished(std::uint64_t, const recording::CallRecord& call) {
    std::lock_guard lock(mutex_);
    writer_.call(call);
    writeOut();
}

// Everything but a pending repeat count is written already; that one waits,
// since a later call like the last still adds to it.
void ImmediateSink::flush() {}

void ImmediateSink::writeOut() {
    std::string& text = writer_.buffer();
    if (text.empty()) return;
    platform::writeAll(file_, text);
    text.clear();
}

}  // namespace tq560::recorder
