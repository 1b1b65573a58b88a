#include "timeline.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "record_line.h"
#include "recording_reader.h"
#include "step_list.h"
#include "tool_files.h"

namespace tq560::recording {
namespace {

// The length of the UTF-8 sequence at `s`, or 0 when it is not one.
std::size_t utf8Length(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t n = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (n == 0 || s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
    }
    const auto second = static_cast<unsigned char>(s[1]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return n;
}

// A JSON string. A board's text is bytes: UTF-8 passes, any other byte is
// shown as the Latin-1 character it would be.
void appendJsonString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (const std::size_t n = c >= 0x80 ? utf8Length(s.substr(i)) : 0; n > 0) {
            out.append(s.substr(i, n));
            i += n;
            continue;
        } else {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        ++i;
    }
    out += '"';
}

void appendInt(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Nanoseconds as microseconds with three decimals.
void appendMicroseconds(std::string& out, std::int64_t ns) {
    if (ns < 0) {
        out += '-';
        ns = -ns;
    }
    appendInt(out, ns / 1000);
    const auto rest = static_cast<int>(ns % 1000);
    out += '.';
    out += static_cast<char>('0' + rest / 100);
    out += static_cast<char>('0' + rest / 10 % 10);
    out += static_cast<char>('0' + rest % 10);
}

class Timeline {
public:
    explicit Timeline(std::ostream& out) : out_(out) { text_ = "{\"traceEvents\":[\n"; }

    void header(const SessionHeader& header) {
        endSession();
        ++session_;
        threads_.clear();
        event();
        text_ += "{\"ph\":\"M\",\"pid\":" + std::to_string(session_) +
                 ",\"tid\":0,\"name\":\"process_name\",\"args\":{\"name\":";
        std::string name = "session " + std::to_string(session_);
        if (!header.program.empty()) name += ": " + header.program;
        if (!header.board.empty()) name += (header.program.empty() ? ": " : ", ") + header.board;
        appendJsonString(text_, name);
        text_ += "}}";
        // Times from the first session's start, where its header says when.
        if (!started_ && header.startClockNs) {
            started_ = true;
            origin_ = *header.startClockNs;
        }
    }

    // What the user did: an instant on its thread's track.
    void step(const StepRecord& step, std::int64_t line) {
        CallRecord at;
        at.timeNs = step.timeNs;
        at.thread = step.thread;
        startedCall(at);
        event();
        text_ += "{\"ph\":\"i\",\"s\":\"t\",\"pid\":";
        appendInt(text_, session_);
        text_ += ",\"tid\":";
        appendInt(text_, step.thread);
        text_ += ",\"name\":";
        appendJsonString(text_, stepText(step));
        text_ += ",\"cat\":\"step\",\"ts\":";
        appendMicroseconds(text_, step.timeNs - origin_);
        text_ += ",\"args\":{\"kind\":";
        appendJsonString(text_, step.kind);
        text_ += ",\"window\":";
        appendInt(text_, step.window);
        text_ += ",\"control\":";
        appendInt(text_, step.control);
        text_ += ",\"text\":";
        appendJsonString(text_, step.text);
        text_ += ",\"line\":";
        appendInt(text_, line);
        text_ += "}}";
        flushIfFull();
    }

    void call(const CallRecord& call, std::int64_t line, std::int64_t count) {
        startedCall(call);
        // The call that a started line announced has returned.
        const auto announced =
            std::find_if(unfinished_.begin(), unfinished_.end(), [&](const Unfinished& u) {
                return u.call.thread == call.thread && u.call.timeNs == call.timeNs &&
                       u.call.function == call.function;
            });
        if (announced != unfinished_.end()) unfinished_.erase(announced);
        end_ = std::max(end_, call.timeNs + call.durationNs);

        const bool failed = call.result == -1;
        const char* category = failed ? (count > 1 ? "failed,repeated" : "failed")
                                      : (count > 1 ? "call,repeated" : "call");
        slice(call, call.durationNs, category, failed ? "terrible" : nullptr);
        text_ += ",\"args\":{\"call\":";
        callText_.clear();
        appendCallText(callText_, call);
        appendJsonString(text_, callText_);
        text_ += ",\"result\":";
        appendInt(text_, call.result);
        text_ += ",\"line\":";
        appendInt(text_, line);
        if (count > 1) {
            text_ += ",\"count\":";
            appendInt(text_, count);
        }
        text_ += "}}";
        flushIfFull();
    }

    void started(const CallRecord& call, std::int64_t line) {
        startedCall(call);
        end_ = std::max(end_, call.timeNs);
        unfinished_.push_back({call, line});
    }

    void finish() {
        endSession();
        text_ += "\n]}\n";
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

private:
    struct Unfinished {
        CallRecord call;
        std::int64_t line;
    };

    void event() {
        if (events_++) text_ += ",\n";
    }

    // The session (calls before any header make one) and the thread's track.
    void startedCall(const CallRecord& call) {
        if (session_ == 0) header(SessionHeader{});
        if (!started_) {
            started_ = true;
            origin_ = call.timeNs;
        }
        if (threads_.insert(call.thread).second) {
            event();
            text_ += "{\"ph\":\"M\",\"pid\":" + std::to_string(session_) +
                     ",\"tid\":" + std::to_string(call.thread) +
                     ",\"name\":\"thread_name\",\"args\":{\"name\":\"t" +
                     std::to_string(call.thread) + "\"}}";
        }
    }

    // The slice's opening, up to its args.
    void slice(const CallRecord& call, std::int64_t durationNs, const char* category,
               const char* colour) {
        event();
        text_ += "{\"ph\":\"X\",\"pid\":";
        appendInt(text_, session_);
        text_ += ",\"tid\":";
        appendInt(text_, call.thread);
        text_ += ",\"name\":\"";
        text_ += functionName(call.function);
        text_ += "\",\"cat\":\"";
        text_ += category;
        text_ += "\",\"ts\":";
        appendMicroseconds(text_, call.timeNs - origin_);
        text_ += ",\"dur\":";
        appendMicroseconds(text_, durationNs);
        if (colour) {
            text_ += ",\"cname\":\"";
            text_ += colour;
            text_ += '"';
        }
    }

    void endSession() {
        for (const Unfinished& u : unfinished_) {
            slice(u.call, std::max<std::int64_t>(0, end_ - u.call.timeNs), "never returned", "bad");
            text_ += ",\"args\":{\"call\":";
            callText_.clear();
            appendStarted(callText_, u.call);
            appendJsonString(text_, callText_);
            text_ += ",\"line\":";
            appendInt(text_, u.line);
            text_ += ",\"returned\":false}}";
        }
        unfinished_.clear();
        end_ = 0;
        flushIfFull();
    }

    void flushIfFull() {
        if (text_.size() < (1 << 16)) return;
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

    std::ostream& out_;
    std::string text_;
    std::string callText_;
    std::int64_t events_ = 0;
    int session_ = 0;
    std::set<std::uint32_t> threads_;
    bool started_ = false;
    std::int64_t origin_ = 0;
    std::int64_t end_ = 0;
    std::vector<Unfinished> unfinished_;
};

}  // namespace

bool writeTimeline(std::istream& in, std::ostream& out, ParseError& error) {
    Timeline timeline(out);
    RecordingReader reader(in);
    for (Entry entry; reader.next(entry);) {
        switch (entry.kind) {
            case LineKind::Header:
                timeline.header(entry.line.header);
                break;
            case LineKind::Started:
                timeline.started(entry.line.call, entry.lineNumber);
                break;
            case LineKind::Call:
                timeline.call(entry.line.call, entry.lineNumber, entry.count);
                break;
            case LineKind::Step:
                timeline.step(entry.line.step, entry.lineNumber);
                break;
            default:
                break;
        }
    }
    timeline.finish();
    if (reader.error()) {
        error = *reader.error();
        return false;
    }
    return true;
}

int timelineCommand(const FileAndOutput& files) {
    return streamCommand(files.input, files.output, writeTimeline);
}

}  // namespace tq560::recording
