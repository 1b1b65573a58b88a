#include "csv_export.h"

#include <string>
#include <vector>

#include "readings.h"
#include "recording_reader.h"
#include "step_list.h"
#include "summary.h"

namespace tq560::recording {
namespace {

constexpr std::size_t kFlushAt = 1 << 16;

// A field in quotes, its quotes doubled.
std::string csvQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void appendNumber(std::string& row, bool known, std::int64_t value) {
    if (known) row += std::to_string(value);
}

}  // namespace

std::optional<ParseError> writeReadingsCsv(std::istream& in, std::ostream& out) {
    std::string text = "time,function,channel,code,range,mode,volts,result,state,step\n";
    RecordingReader reader(in);
    ReadingDecoder decoder;
    std::vector<Reading> readings;
    std::string row;
    for (Entry entry; reader.next(entry);) {
        if (entry.kind == LineKind::Step) {
            // What the user did, in a row of its own kind.
            text += secondsText(entry.line.step.timeNs) + ",step,,,,,,,," +
                    csvQuoted(stepText(entry.line.step)) + "\n";
            continue;
        }
        decoder.decode(entry, readings);
        for (const Reading& r : readings) {
            row = secondsText(r.timeNs);
            row += ',';
            row += functionName(entry.line.call.function);
            row += ',';
            appendNumber(row, r.channel >= 0, r.channel);
            row += ',';
            appendNumber(row, r.hasCode, r.code);
            row += ',';
            appendNumber(row, r.range >= 0, r.range);
            row += ',';
            appendNumber(row, r.mode >= 0, r.mode);
            row += ',';
            row += voltsText(r);
            row += ',';
            row += std::to_string(r.result);
            row += ',';
            appendNumber(row, r.signal == Signal::Counter, r.state);
            row += ",\n";
            for (std::int64_t i = 0; i < r.count; ++i) {
                text += row;
                if (text.size() >= kFlushAt) {
                    out.write(text.data(), static_cast<std::streamsize>(text.size()));
                    text.clear();
                }
            }
        }
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return reader.error();
}

}  // namespace tq560::recording
