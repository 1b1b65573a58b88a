#include "record_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

namespace tq560::recording {
namespace {

void appendInt(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void appendWritten(std::string& out, const CallRecord& call) {
    switch (call.written) {
        case Written::None:
            return;
        case Written::Null:
            out += ",NULL";
            return;
        case Written::Unwritten:
            out += ",*";
            return;
        case Written::Codes:
            out += ",[";
            for (std::size_t i = 0; i < call.codes.size(); ++i) {
                if (i) out += ',';
                appendInt(out, call.codes[i]);
            }
            out += ']';
            return;
        case Written::State:
            out += ",state=";
            appendInt(out, call.state);
            return;
        case Written::Text:
            out += ',';
            appendQuoted(out, call.text.data(), call.text.size());
            return;
    }
}

void appendStart(std::string& out, const CallRecord& call) {
    appendSeconds(out, call.timeNs);
    out += " t";
    appendInt(out, call.thread);
    out += ' ';
}

void appendInvocation(std::string& out, const CallRecord& call) {
    out += functionName(call.function);
    out += '(';
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i) out += ',';
        appendInt(out, call.args[i]);
    }
    appendWritten(out, call);
    out += ')';
}

// A cursor over one line, for the parser.
class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    bool done() const { return rest_.empty(); }
    bool take(std::string_view word) {
        if (rest_.substr(0, word.size()) != word) return false;
        rest_.remove_prefix(word.size());
        return true;
    }
    template <class Int>
    bool integer(Int& value) {
        const auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (ec != std::errc()) return false;
        rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
        return true;
    }
    // Seconds with exactly nine decimals, as nanoseconds.
    bool seconds(std::int64_t& ns) {
        std::int64_t whole = 0;
        if (rest_.empty() || rest_.front() == '-' || !integer(whole) || !take(".")) return false;
        if (rest_.size() < 9) return false;
        std::int64_t fraction = 0;
        for (int i = 0; i < 9; ++i) {
            if (rest_[i] < '0' || rest_[i] > '9') return false;
            fraction = fraction * 10 + (rest_[i] - '0');
        }
        rest_.remove_prefix(9);
        if (whole > 9223372035) return false;
        ns = whole * 1000000000 + fraction;
        return true;
    }
    std::string_view name() {
        std::size_t n = 0;
        while (n < rest_.size() && isNameChar(rest_[n])) ++n;
        const std::string_view word = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return word;
    }
    // A header key: a lower-case letter, then letters, digits and '-'.
    std::string_view key() {
        std::size_t n = 0;
        while (n < rest_.size() &&
               ((rest_[n] >= 'a' && rest_[n] <= 'z') ||
                (n > 0 && ((rest_[n] >= '0' && rest_[n] <= '9') || rest_[n] == '-')))) {
            ++n;
        }
        const std::string_view word = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return word;
    }
    bool startsWith(char c) const { return !rest_.empty() && rest_.front() == c; }
    bool quoted(std::string& text) {
        if (!take("\"")) return false;
        while (!rest_.empty()) {
            const char c = rest_.front();
            rest_.remove_prefix(1);
            if (c == '"') return true;
            if (c != '\\') {
                text += c;
                continue;
            }
            if (take("\"")) {
                text += '"';
            } else if (take("\\")) {
                text += '\\';
            } else if (take("x") && rest_.size() >= 2) {
                int byte = 0;
                const auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + 2, byte, 16);
                if (ec != std::errc() || end != rest_.data() + 2) return false;
                text += static_cast<char>(byte);
                rest_.remove_prefix(2);
            } else {
                return false;
            }
        }
        return false;
    }

private:
    static bool isNameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    }

    std::string_view rest_;
};

bool parseWritten(Reader& in, Written kind, CallRecord& call) {
    if (in.take("NULL")) {
        call.written = Written::Null;
        return true;
    }
    if (in.take("*")) {
        call.written = Written::Unwritten;
        return true;
    }
    call.written = kind;
    switch (kind) {
        case Written::Codes:
            if (!in.take("[")) return false;
            if (in.take("]")) return true;
            do {
                std::int32_t code = 0;
                if (!in.integer(code)) return false;
                call.codes.push_back(code);
            } while (in.take(","));
            return in.take("]");
        case Written::State:
            return in.take("state=") && in.integer(call.state);
        case Written::Text:
            return in.quoted(call.text);
        default:
            return false;
    }
}

// "<Name>(<args>)"; a started line's pointer may only be * or NULL.
bool parseInvocation(Reader& in, CallRecord& call, std::string& error) {
    const std::string_view name = in.name();
    call.function = functionIndex(name);
    if (call.function < 0) {
        error = "unknown function \"" + std::string(name) + "\"";
        return false;
    }
    const FunctionShape shape = shapeOf(call.function);
    const auto bad = [&] {
        error = "bad arguments of " + std::string(name);
        return false;
    };
    if (!in.take("(")) return bad();
    for (int i = 0; i < shape.intArgs; ++i) {
        std::int32_t value = 0;
        if ((i && !in.take(",")) || !in.integer(value)) return bad();
        call.args.push_back(value);
    }
    if (shape.pointer != Written::None &&
        (!in.take(",") || !parseWritten(in, shape.pointer, call))) {
        return bad();
    }
    return in.take(")") || bad();
}

// The header's texts by their keys.
struct TextKey {
    std::string_view name;
    std::string SessionHeader::*field;
};
constexpr TextKey kTextKeys[] = {
    {"board", &SessionHeader::board},
    {"program", &SessionHeader::program},
    {"system", &SessionHeader::system},
    {"library", &SessionHeader::library},
    {"library-sha256", &SessionHeader::librarySha256},
    {"library-version", &SessionHeader::libraryVersion},
    {"recorder", &SessionHeader::recorder},
    {"start-time", &SessionHeader::startTime},
};
constexpr std::string_view kBits = "bits";
constexpr std::string_view kLibrarySize = "library-size";
constexpr std::string_view kStartClock = "start-clock";

void appendText(std::string& out, std::string_view key, const std::string& value) {
    if (value.empty()) return;
    out += ' ';
    out += key;
    out += ' ';
    appendQuoted(out, value.data(), value.size());
}

void appendNumber(std::string& out, std::string_view key, std::uint64_t value) {
    out += ' ';
    out += key;
    out += ' ';
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The keys after the version: " <key> <value>" each, the value a quoted text
// or a whole number. A key this reader does not know is skipped with its
// value (FORMAT.md's promise); one given twice is refused.
bool parseHeaderKeys(Reader& in, SessionHeader& header, std::string& error) {
    std::vector<std::string_view> seen;
    while (!in.done()) {
        std::string_view key;
        if (!in.take(" ") || (key = in.key()).empty() || !in.take(" ")) {
            error = "bad header";
            return false;
        }
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            error = "bad header: \"" + std::string(key) + "\" given twice";
            return false;
        }
        seen.push_back(key);
        std::string text;
        std::uint64_t number = 0;
        const bool isText = in.startsWith('"');
        if (isText ? !in.quoted(text) : !in.integer(number)) {
            error = "bad header";
            return false;
        }
        const auto wrongKind = [&](const char* kind) {
            error = "bad header: \"" + std::string(key) + "\" takes " + kind;
            return false;
        };
        if (key == kBits || key == kLibrarySize || key == kStartClock) {
            if (isText) return wrongKind("a number");
            if (key == kStartClock) {
                if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                    error = "bad header";
                    return false;
                }
                header.startClockNs = static_cast<std::int64_t>(number);
            } else if (key == kLibrarySize) {
                header.librarySize = number;
            } else if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                error = "bad header";
                return false;
            } else {
                header.bits = static_cast<int>(number);
            }
            continue;
        }
        for (const TextKey& known : kTextKeys) {
            if (known.name != key) continue;
            if (!isText) return wrongKind("a text");
            header.*known.field = std::move(text);
        }
    }
    return true;
}

}  // namespace

void appendSeconds(std::string& out, std::int64_t ns) {
    if (ns < 0) {
        out += '-';
        ns = -ns;
    }
    appendInt(out, ns / 1000000000);
    char fraction[10] = {'.', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
    std::int64_t rest = ns % 1000000000;
    for (int i = 9; i >= 1; --i, rest /= 10) fraction[i] = static_cast<char>('0' + rest % 10);
    out.append(fraction, sizeof fraction);
}

void appendQuoted(std::string& out, const char* text, std::size_t size) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '"';
    const void* nul = std::memchr(text, '\0', size);
    const std::size_t n =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : size;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

void appendHeader(std::string& out, const SessionHeader& header) {
    out += kHeaderWord;
    out += ' ';
    // A header that names no more than the board is a version 1 header,
    // and the whole file then reads with a version 1 reader too.
    SessionHeader boardOnly;
    boardOnly.board = header.board;
    // Step lines came with version 3; a writer that writes none says 2.
    appendInt(out, header == boardOnly ? 1 : header.steps ? 3 : 2);
    appendText(out, "board", header.board);
    appendText(out, "program", header.program);
    appendText(out, "system", header.system);
    if (header.bits > 0) appendNumber(out, kBits, static_cast<std::uint64_t>(header.bits));
    appendText(out, "library", header.library);
    if (header.librarySize) appendNumber(out, kLibrarySize, *header.librarySize);
    appendText(out, "library-sha256", header.librarySha256);
    appendText(out, "library-version", header.libraryVersion);
    appendText(out, "recorder", header.recorder);
    appendText(out, "start-time", header.startTime);
    if (header.startClockNs && *header.startClockNs >= 0) {
        appendNumber(out, kStartClock, static_cast<std::uint64_t>(*header.startClockNs));
    }
}

void appendHeader(std::string& out, std::string_view board) {
    SessionHeader header;
    header.board = board;
    appendHeader(out, header);
}

void appendCallText(std::string& out, const CallRecord& call) {
    appendInvocation(out, call);
    out += " = ";
    appendInt(out, call.result);
}

void appendCall(std::string& out, const CallRecord& call) {
    appendStart(out, call);
    appendSeconds(out, call.durationNs);
    out += ' ';
    appendCallText(out, call);
}

void appendStarted(std::string& out, const CallRecord& call) {
    appendStart(out, call);
    out += "started ";
    appendInvocation(out, call);
}

void appendRepeats(std::string& out, std::int64_t repeats) {
    out += "(the line above repeated ";
    if (repeats == 1) {
        out += "once more";
    } else {
        appendInt(out, repeats);
        out += " more times";
    }
    out += ')';
}

void appendStep(std::string& out, const StepRecord& step) {
    appendSeconds(out, step.timeNs);
    out += " t";
    appendInt(out, step.thread);
    out += " step ";
    out += step.kind;
    for (const std::int32_t n : {step.window, step.control, step.a, step.b}) {
        out += ' ';
        appendInt(out, n);
    }
    out += ' ';
    appendQuoted(out, step.text.data(), step.text.size());
}

namespace {

// A line's fields back to what an empty line holds, keeping their buffers.
void clearLine(Line& line) {
    line.kind = LineKind::Comment;
    line.repeats = 0;
    line.version = 0;
    line.header = SessionHeader{};
    CallRecord& call = line.call;
    call.args.clear();
    call.codes.clear();
    call.text.clear();
    call.written = Written::None;
    call.state = 0;
    call.result = 0;
    call.timeNs = 0;
    call.durationNs = 0;
    call.thread = 1;
    call.function = 0;
    line.step.kind.clear();
    line.step.text.clear();
    line.step.timeNs = 0;
    line.step.thread = 1;
    line.step.window = line.step.control = line.step.a = line.step.b = 0;
}

// After "<time> t<n> step ": "<kind> <window> <control> <a> <b> <text>".
bool parseStep(Reader& in, Line& line, std::string& error) {
    line.kind = LineKind::Step;
    StepRecord& step = line.step;
    step.kind = in.key();
    bool ok = !step.kind.empty();
    for (std::int32_t* n : {&step.window, &step.control, &step.a, &step.b}) {
        ok = ok && in.take(" ") && in.integer(*n);
    }
    if (!ok || !in.take(" ") || !in.quoted(step.text) || !in.done()) {
        error = "bad step line";
        return false;
    }
    return true;
}

// After the header word: " <version>" and the keys.
bool parseHeader(Reader& in, Line& line, std::string& error) {
    if (!in.take(" ") || !in.integer(line.version)) {
        error = "bad header";
        return false;
    }
    if (line.version > kFormatVersion) {
        error = "format version " + std::to_string(line.version) +
                " is newer than this reader (it reads versions 1 to " +
                std::to_string(kFormatVersion) + ")";
        return false;
    }
    if (line.version < 1) {
        error = "format version " + std::to_string(line.version) + " does not exist";
        return false;
    }
    line.kind = LineKind::Header;
    // A session of version 3 may hold steps: written again, it says so.
    line.header.steps = line.version >= 3;
    return parseHeaderKeys(in, line.header, error);
}

// After "(the line above repeated ": "once more)" or "<n> more times)".
bool parseRepeats(Reader& in, Line& line, std::string& error) {
    line.kind = LineKind::Repeat;
    if (in.take("once more)")) {
        line.repeats = 1;
    } else if (!in.integer(line.repeats) || line.repeats < 2 || !in.take(" more times)")) {
        error = "bad repeat line";
        return false;
    }
    if (!in.done()) {
        error = "bad repeat line";
        return false;
    }
    return true;
}

// "<time> t<n> <duration> <call> = <result>" or "<time> t<n> started <call>".
bool parseCallLine(Reader& in, Line& line, std::string& error) {
    CallRecord& call = line.call;
    if (!in.seconds(call.timeNs) || !in.take(" t") || !in.integer(call.thread) || !in.take(" ")) {
        error = "not a call line: expected time, thread, duration and call";
        return false;
    }
    if (in.take("step ")) {
        line.step.timeNs = call.timeNs;
        line.step.thread = call.thread;
        return parseStep(in, line, error);
    }
    if (in.take("started ")) {
        line.kind = LineKind::Started;
    } else if (in.seconds(call.durationNs) && in.take(" ")) {
        line.kind = LineKind::Call;
    } else {
        error = "bad duration";
        return false;
    }
    if (!parseInvocation(in, call, error)) return false;
    if (line.kind == LineKind::Started) {
        if (call.written != Written::None && call.written != Written::Null &&
            call.written != Written::Unwritten) {
            error = "a started call shows no buffer";
            return false;
        }
    } else if (!in.take(" = ") || !in.integer(call.result)) {
        error = "bad result";
        return false;
    }
    if (!in.done()) {
        error = "unexpected text after the call";
        return false;
    }
    return true;
}

}  // namespace

bool parseLine(std::string_view text, Line& line, std::string& error) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    clearLine(line);
    if (text.empty() || text.front() == '#') return true;
    Reader in(text);
    if (in.take(kHeaderWord)) return parseHeader(in, line, error);
    if (in.take("(the line above repeated ")) return parseRepeats(in, line, error);
    return parseCallLine(in, line, error);
}

std::optional<Line> parseLine(std::string_view text, std::string& error) {
    Line line;
    if (!parseLine(text, line, error)) return std::nullopt;
    return line;
}

}  // namespace tq560::recording
