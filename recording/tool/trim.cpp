#include "trim.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <string>
#include <utility>

#include "commands.h"
#include "record_line.h"
#include "recording_reader.h"

namespace tq560::recording {
namespace {

// The calls whose last one stands for a setting, and the arguments that
// say which setting (the handle, and for a code the channel).
int keyArguments(int function) {
    switch (function) {
        case kOpenDevice:
        case kBoardInfo:
        case kDaMode:
        case kCntRun:
        case kDo:
            return 1;
        case kDaData:
            return 2;
        default:
            return 0;
    }
}

class Trimmer {
public:
    Trimmer(std::ostream& out, std::int64_t fromNs, std::int64_t toNs)
        : out_(out), from_(fromNs), to_(toNs) {}

    // The session's header is carried whole: what the cut was made with.
    void header(const SessionHeader& header) {
        if (!inWindow_) carried_.clear();
        pendingHeader_ = true;
        header_ = header;
    }

    void entry(const Entry& entry) {
        const CallRecord& call = entry.line.call;
        if (call.timeNs < from_ || call.timeNs > to_) {
            if (!inWindow_ && entry.kind == LineKind::Call && keyArguments(call.function) > 0) {
                std::array<std::int32_t, 3> key{call.function, 0, 0};
                for (int i = 0; i < keyArguments(call.function); ++i) {
                    key[static_cast<std::size_t>(i + 1)] = call.args[static_cast<std::size_t>(i)];
                }
                carried_[key] = {entry.lineNumber, call};
            }
            return;
        }
        if (pendingHeader_) {
            text_.clear();
            appendHeader(text_, header_);
            line();
            pendingHeader_ = false;
        }
        if (!inWindow_) {
            inWindow_ = true;
            std::vector<std::pair<std::int64_t, const CallRecord*>> settings;
            for (const auto& [key, carried] : carried_) {
                settings.emplace_back(carried.first, &carried.second);
            }
            std::sort(settings.begin(), settings.end());
            for (const auto& [number, setting] : settings) {
                text_.clear();
                appendCall(text_, *setting);
                line();
            }
            carried_.clear();
        }
        text_.clear();
        if (entry.kind == LineKind::Started) {
            appendStarted(text_, call);
            line();
            return;
        }
        appendCall(text_, call);
        line();
        if (entry.count > 1) {
            text_.clear();
            appendRepeats(text_, entry.count - 1);
            line();
        }
    }

    void finish() { flush(); }

private:
    void line() {
        buffer_ += text_;
        buffer_ += '\n';
        if (buffer_.size() >= (1 << 16)) flush();
    }
    void flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }

    std::ostream& out_;
    std::int64_t from_;
    std::int64_t to_;
    bool inWindow_ = false;
    bool pendingHeader_ = false;
    SessionHeader header_;
    std::map<std::array<std::int32_t, 3>, std::pair<std::int64_t, CallRecord>> carried_;
    std::string text_;
    std::string buffer_;
};

}  // namespace

std::optional<std::int64_t> parseSeconds(std::string_view text) {
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() || fraction.size() > 9 || (dot != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    std::int64_t seconds = 0;
    const auto [end, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), seconds);
    if (ec != std::errc() || end != whole.data() + whole.size() || seconds < 0 ||
        seconds > 9223372035) {
        return std::nullopt;
    }
    std::int64_t ns = 0;
    for (std::size_t i = 0; i < 9; ++i) {
        const char c = i < fraction.size() ? fraction[i] : '0';
        if (c < '0' || c > '9') return std::nullopt;
        ns = ns * 10 + (c - '0');
    }
    return seconds * 1000000000 + ns;
}

bool writeTrimmed(std::istream& in, std::ostream& out, std::int64_t fromNs, std::int64_t toNs,
                  ParseError& error) {
    Trimmer trimmer(out, fromNs, toNs);
    RecordingReader reader(in);
    for (Entry entry; reader.next(entry);) {
        if (entry.kind == LineKind::Header) {
            trimmer.header(entry.line.header);
        } else {
            trimmer.entry(entry);
        }
    }
    trimmer.finish();
    if (reader.error()) {
        error = *reader.error();
        return false;
    }
    return true;
}

int trimCommand(const FileAndOutput& files, std::int64_t fromNs, std::int64_t toNs) {
    return streamCommand(files.input, files.output,
                         [&](std::istream& in, std::ostream& out, ParseError& e) {
                             return writeTrimmed(in, out, fromNs, toNs, e);
                         });
}

}  // namespace tq560::recording
