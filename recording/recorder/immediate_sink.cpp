#include "immediate_sink.h"

#include <cerrno>
#include <cstring>

#include "append_file.h"

namespace tq560::recorder {

std::unique_ptr<ImmediateSink> ImmediateSink::open(const std::string& path, std::string_view board,
                                                   std::string& error) {
    std::FILE* file = platform::openForAppending(path);
    if (!file) {
        error = "cannot open " + path + " for appending (" + std::strerror(errno) + ")";
        return nullptr;
    }
    std::unique_ptr<ImmediateSink> sink(new ImmediateSink(file));
    std::lock_guard lock(sink->mutex_);
    sink->writer_.header(board);
    sink->writeOut();
    return sink;
}

ImmediateSink::~ImmediateSink() {
    std::lock_guard lock(mutex_);
    writer_.closeRepeats();
    writeOut();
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
    std::fwrite(text.data(), 1, text.size(), file_.get());
    std::fflush(file_.get());
    text.clear();
}

}  // namespace tq560::recorder
