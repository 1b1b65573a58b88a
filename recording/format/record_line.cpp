#include "record_line.h"

#include <charconv>
#include <cstring>

namespace tq560::recording {
namespace {

void appendInt(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Nanoseconds as seconds with nine decimals.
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

}  // namespace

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

void appendHeader(std::string& out, std::string_view board) {
    out += kHeaderWord;
    out += ' ';
    appendInt(out, kFormatVersion);
    if (!board.empty()) {
        out += " board ";
        appendQuoted(out, board.data(), board.size());
    }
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

bool parseLine(std::string_view text, Line& line, std::string& error) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    line.kind = LineKind::Comment;
    line.repeats = 0;
    line.board.clear();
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
    if (text.empty() || text.front() == '#') return true;
    Reader in(text);
    if (in.take(kHeaderWord)) {
        int version = 0;
        if (!in.take(" ") || !in.integer(version)) {
            error = "bad header";
            return false;
        }
        if (version != kFormatVersion) {
            error = "format version " + std::to_string(version) + " is not " +
                    std::to_string(kFormatVersion);
            return false;
        }
        line.kind = LineKind::Header;
        if (!in.done() && (!in.take(" board ") || !in.quoted(line.board) || !in.done())) {
            error = "bad header";
            return false;
        }
        return true;
    }
    if (in.take("(the line above repeated ")) {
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
    if (!in.seconds(call.timeNs) || !in.take(" t") || !in.integer(call.thread) || !in.take(" ")) {
        error = "not a call line: expected time, thread, duration and call";
        return false;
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

std::optional<Line> parseLine(std::string_view text, std::string& error) {
    Line line;
    if (!parseLine(text, line, error)) return std::nullopt;
    return line;
}

}  // namespace tq560::recording
