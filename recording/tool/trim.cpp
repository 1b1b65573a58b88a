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

    // Times given from the session's start: the first session's, once the
    // header or the first line says when that was.
    void fromTheStart(bool from, bool to) {
        fromRelative_ = from;
        toRelative_ = to;
    }

    // The session's header is carried whole: what the cut was made with.
    void header(const SessionHeader& header) {
        if (!inWindow_) {
            carried_.clear();
            carriedSteps_.clear();
        }
        if (header.startClockNs) resolve(*header.startClockNs);
        pendingHeader_ = true;
        header_ = header;
    }

    void entry(const Entry& entry) {
        if (entry.kind == LineKind::Step) {
            step(entry);
            return;
        }
        const CallRecord& call = entry.line.call;
        resolve(call.timeNs);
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
        enterWindow();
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
    void resolve(std::int64_t startNs) {
        if (resolved_) return;
        resolved_ = true;
        if (fromRelative_) from_ += startNs;
        if (toRelative_) to_ += startNs;
    }

    // A step in the window stands as it was; one before it is carried when
    // it set something that stays: the board selection, a combo box's
    // entry, a radio button or check box set. Ticks and plain clicks are
    // what happened then, not a setting.
    void step(const Entry& entry) {
        const StepRecord& step = entry.line.step;
        resolve(step.timeNs);
        if (step.timeNs >= from_ && step.timeNs <= to_) {
            enterWindow();
            text_.clear();
            appendStep(text_, step);
            line();
            return;
        }
        if (inWindow_) return;
        if (step.kind == "select" || step.kind == "click") {
            const std::array<std::int32_t, 3> key{step.kind == "select" ? 1 : 2, step.window,
                                                  step.control};
            // The board selection's OK, and a button left checked.
            if (step.kind == "select" || step.a == 1 || step.window == kBoardSelection) {
                carriedSteps_[key] = {entry.lineNumber, step};
            } else {
                carriedSteps_.erase(key);
            }
        }
    }

    // Ahead of the window's first line: the header, then what was set up
    // before it, in the order it was done.
    void enterWindow() {
        if (pendingHeader_) {
            text_.clear();
            appendHeader(text_, header_);
            line();
            pendingHeader_ = false;
        }
        if (inWindow_) return;
        inWindow_ = true;
        std::vector<std::pair<std::int64_t, std::string>> settings;
        for (const auto& [key, carried] : carried_) {
            text_.clear();
            appendCall(text_, carried.second);
            settings.emplace_back(carried.first, text_);
        }
        for (const auto& [key, carried] : carriedSteps_) {
            text_.clear();
            appendStep(text_, carried.second);
            settings.emplace_back(carried.first, text_);
        }
        std::sort(settings.begin(), settings.end());
        for (auto& [number, setting] : settings) {
            text_ = std::move(setting);
            line();
        }
        carried_.clear();
        carriedSteps_.clear();
    }

    // ORMUX's board selection (its template's id).
    static constexpr std::int32_t kBoardSelection = 132;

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
    std::map<std::array<std::int32_t, 3>, std::pair<std::int64_t, StepRecord>> carriedSteps_;
    bool fromRelative_ = false;
    bool toRelative_ = false;
    bool resolved_ = false;
    std::string text_;
    std::string buffer_;
};

}  // namespace

bool writeTrimmed(std::istream& in, std::ostream& out, std::int64_t fromNs, std::int64_t toNs,
                  ParseError& error) {
    return writeTrimmed(in, out, TrimTime{fromNs, false}, TrimTime{toNs, false}, error);
}

std::optional<TrimTime> parseTrimTime(std::string_view text) {
    const bool fromTheStart = !text.empty() && text.front() == '+';
    const auto ns = parseSeconds(fromTheStart ? text.substr(1) : text);
    if (!ns) return std::nullopt;
    return TrimTime{*ns, fromTheStart};
}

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

bool writeTrimmed(std::istream& in, std::ostream& out, const TrimTime& from, const TrimTime& to,
                  ParseError& error) {
    Trimmer trimmer(out, from.ns, to.ns);
    trimmer.fromTheStart(from.fromTheStart, to.fromTheStart);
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

int trimCommand(const FileAndOutput& files, std::int64_t fromNs, std::int64_t toNs,
                bool fromTheStart, bool toTheStart) {
    return streamCommand(files.input, files.output,
                         [&](std::istream& in, std::ostream& out, ParseError& e) {
                             return writeTrimmed(in, out, TrimTime{fromNs, fromTheStart},
                                                 TrimTime{toNs, toTheStart}, e);
                         });
}

}  // namespace tq560::recording
