/*
 * Reads a recording and writes it out as one HTML page with inline SVG charts. writeReport feeds
 * each entry to ReportData, which sums up the calls, lists failures, sessions and steps, and sorts
 * readings into time bins; a second read of the stream then gives the call durations. Page takes
 * the finished data, merges the bins into pixel columns and appends section after section to one
 * string. The lists are capped while the totals count on, so a page can say how much it leaves
 * out. No output is written when either read fails.
 */
#include "report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "c_format.h"
#include "envelope.h"
#include "readings.h"
#include "record_line.h"
#include "recording_reader.h"
#include "step_list.h"
#include "summary.h"
#include "svg_chart.h"
#include "tq560_contract.h"

namespace tq560::recording {
namespace {

// One pixel column per envelope column; twice as many bins, so that every
// column gathers at least one bin however the bins' width fell.
constexpr std::size_t kColumns = 1200;
constexpr std::size_t kBins = 2 * kColumns;
// These caps bound the tables and the step marks, not the totals, which come from separate
// counters or from the summary. The unfinished cap holds for its table alone: marks() draws every
// open call.
constexpr std::size_t kFailuresListed = 100;
constexpr std::size_t kSessionsListed = 20;
constexpr std::size_t kUnfinishedListed = 100;
constexpr std::size_t kStepsDrawn = 2000;
constexpr std::int64_t kClockBack = 1000000000;
constexpr int kLeft = 90;
constexpr int kRight = 10;
constexpr int kWidth = kLeft + static_cast<int>(kColumns) + kRight;
constexpr int kTop = 6;
constexpr int kAnalogHeight = 120;
constexpr int kLaneHeight = 12;
constexpr int kLaneGap = 3;
constexpr int kMarkHeight = 28;
constexpr int kStepsHeight = 34;

using svg::escaped;
using svg::Points;

std::string fixed(double value, int decimals) {
    std::string text;
    appendFixed(text, value, decimals);
    return text;
}

std::string callText(const CallRecord& call) {
    std::string text;
    appendCallText(text, call);
    return text;
}

struct Extreme {
    // The value compared; for the counter's series it holds a count or a frequency in Hz instead
    // of volts.
    double volts = 0;
    std::string text;
    std::int64_t timeNs = 0;
    std::int64_t line = 0;
};

// What a chart says about its signal beside the drawing.
struct SeriesFacts {
    // Counts calls, repeats included, not lines; failed and unscaled are parts of it, not
    // additions to it.
    std::int64_t readings = 0;
    std::int64_t failed = 0;
    std::int64_t unscaled = 0;  // outputs set before their range was known
    // While false, min and max hold defaults that mean nothing; extremes() and the axes test it
    // first.
    bool any = false;
    Extreme min;
    Extreme max;
    // Input ranges 0 to 2 set the bit of that number, others bit 3; for outputs range 1 sets bit
    // 1, others bit 0. The folding keeps inputs within the four ranges that input() knows.
    unsigned ranges = 0;  // bit per range seen
    unsigned modes = 0;

    // The first value becomes both minimum and maximum. The comparisons are strict, so of equal
    // values the earliest read keeps its time and line: 2, 5, 5 names the first 5 as highest.
    void note(const Reading& r, std::int64_t line, const std::string& text, double value) {
        if (!any || value < min.volts) min = {value, text, r.timeNs, line};
        if (!any || value > max.volts) max = {value, text, r.timeNs, line};
        any = true;
    }
};

struct Session {
    std::int64_t line = 0;
    Line header;
};

struct ListedFailure {
    std::int64_t line = 0;
    std::int64_t count = 1;
    CallRecord call;
    // What the user did last before it; empty when nothing.
    std::string stepBefore;
};

struct ListedStep {
    std::int64_t timeNs = 0;
    std::int64_t line = 0;
    std::string text;
};

// Everything the page shows, gathered in one pass over the recording.
class ReportData {
public:
    // The order matters. The summary takes each entry first, since a step's time may be counted
    // from the summary's first time. Steps leave before the decoder, which has nothing to read in
    // them; headers must reach it, because they reset its ranges and counter mode. What follows
    // the Call test counts for finished calls alone.
    void add(const Entry& entry) {
        summary.add(entry);
        if (entry.kind == LineKind::Header) {
            if (sessions.size() < kSessionsListed)
                sessions.push_back({entry.lineNumber, entry.line});
            ++sessionCount;
            // Start clock and start time are taken together from the first header that has a
            // clock, so later sessions are measured from that same start.
            if (!startNs && entry.line.header.startClockNs) {
                startNs = entry.line.header.startClockNs;
                startTime = entry.line.header.startTime;
            }
        }
        if (entry.kind == LineKind::Step) {
            addStep(entry);
            return;
        }
        decoder.decode(entry, readings);
        // A call that never returns still belongs on the time axis.
        if (entry.kind == LineKind::Started) bins.at(entry.line.call.timeNs);
        if (entry.kind != LineKind::Call) return;
        const CallRecord& call = entry.line.call;
        // Threads' lines come a little out of order; a clock that went back
        // by seconds is another machine's or a restarted one's.
        if (anyCall && call.timeNs + kClockBack < latestNs) {
            if (clockWentBack == 0) clockBackLine = entry.lineNumber;
            clockWentBack += entry.count;
        }
        // latestNs does not fall when the clock goes back, so the calls after a jump go on being
        // counted until their times come within a second of the old maximum. The first call sets
        // it outright instead of being compared with the initial 0.
        latestNs = anyCall ? std::max(latestNs, call.timeNs) : call.timeNs;
        anyCall = true;
        Bin& bin = bins.at(call.timeNs);
        if (call.result == -1) {
            bin.addFailure(call.timeNs, call.function, entry.count);
            // lastStep is copied as it stands now, which is why a later step cannot alter what a
            // listed failure shows. Entries therefore have to come in file order.
            if (failures.size() < kFailuresListed) {
                failures.push_back({entry.lineNumber, entry.count, call, lastStep});
            }
        }
        for (const Reading& r : readings) {
            bin.add(r);
            note(r, entry.lineNumber);
        }
    }

    SummaryCollector summary;
    // The summary's call durations, once the file has been read.
    DurationFigures durations;
    ReadingDecoder decoder;
    std::vector<Reading> readings;
    TimeBins bins{kBins};
    std::vector<Session> sessions;
    std::int64_t sessionCount = 0;
    std::vector<ListedFailure> failures;
    std::array<SeriesFacts, 16> inputs;
    std::array<SeriesFacts, 2> outputs;
    SeriesFacts counts;
    SeriesFacts frequencies;
    std::int64_t overflows = 0;
    std::int64_t firstOverflowNs = 0;
    std::int64_t digitalOut = 0;
    std::int64_t digitalIn = 0;
    bool anyCall = false;
    std::int64_t latestNs = 0;
    std::int64_t clockWentBack = 0;
    std::int64_t clockBackLine = 0;
    // The first session's start on the machine's clock and the user's.
    std::optional<std::int64_t> startNs;
    std::string startTime;
    // The user's steps, timer ticks left out: a panel ticks ten times a second.
    std::vector<ListedStep> steps;
    std::int64_t stepCount = 0;
    std::string lastStep;

    // A time as shown beside the recording's: from the session's start.
    std::string sinceStart(std::int64_t ns) const {
        return sinceStartText(ns - startNs.value_or(summary.firstNs()));
    }
    std::string userClock(std::int64_t ns) const {
        return startNs ? userClockText(startTime, ns - *startNs) : std::string();
    }

private:
    void addStep(const Entry& entry) {
        const StepRecord& step = entry.line.step;
        // A tick is dropped before it touches the axis, the count or lastStep, so a failure names
        // the last thing done, not the last tick.
        if (step.kind == "timer") return;
        bins.at(step.timeNs);
        ++stepCount;
        const std::string text = stepText(step);
        // Renewed for steps past the drawing cap too, so late failures still name the step just
        // before them.
        lastStep = text + " at " + sinceStart(step.timeNs) + " (line " +
                   std::to_string(entry.lineNumber) + ")";
        if (steps.size() < kStepsDrawn) steps.push_back({step.timeNs, entry.lineNumber, text});
    }

    // Adds a reading to the facts of its signal. The amount added is r.count throughout, so a line
    // standing for 50 like calls adds 50. Analog channels without a place in the arrays are left
    // out before they can index them.
    void note(const Reading& r, std::int64_t line) {
        switch (r.signal) {
            case Signal::AnalogIn: {
                if (r.channel < 0 || r.channel >= 16) return;
                SeriesFacts& f = inputs[static_cast<std::size_t>(r.channel)];
                f.readings += r.count;
                if (r.failed) f.failed += r.count;
                // Scaled as the widest range when it is none of the four.
                f.ranges |= 1u << (r.range >= 0 && r.range <= 2 ? r.range : 3);
                f.modes |= r.mode == 1 ? 2u : 1u;
                if (r.hasVolts) noteExtreme(f, r, line);
                return;
            }
            case Signal::AnalogOut: {
                if (r.channel != 0 && r.channel != 1) return;
                SeriesFacts& f = outputs[static_cast<std::size_t>(r.channel)];
                f.readings += r.count;
                if (r.failed) f.failed += r.count;
                // Returns before ranges is touched, because an unknown range would otherwise set
                // bit 0 and pass for range 0.
                if (!r.hasVolts) {
                    f.unscaled += r.count;
                    return;
                }
                f.ranges |= r.range == 1 ? 2u : 1u;
                noteExtreme(f, r, line);
                return;
            }
            case Signal::DigitalOut:
                digitalOut += r.count;
                return;
            case Signal::DigitalIn:
                digitalIn += r.count;
                return;
            case Signal::Counter:
                // A negative reading goes to the overflows and stays out of both series, so it
                // cannot become the lowest count or frequency.
                if (r.code < 0) {
                    if (overflows == 0) firstOverflowNs = r.timeNs;
                    overflows += r.count;
                    return;
                }
                if (r.mode == kFrequencyMode) {
                    if (r.state != 0) return;
                    frequencies.readings += r.count;
                    frequencies.note(r, line, std::to_string(r.code), r.code);
                } else {
                    counts.readings += r.count;
                    counts.note(r, line, std::to_string(r.code), r.code);
                }
                return;
        }
    }

    // Formatted only when it is a new extreme, which a steady signal seldom
    // gives.
    static void noteExtreme(SeriesFacts& f, const Reading& r, std::int64_t line) {
        // The exact opposite of the strict tests in SeriesFacts::note, so skipping here changes
        // nothing but saves the call of voltsText; the two conditions have to be changed together.
        if (f.any && r.volts >= f.min.volts && r.volts <= f.max.volts) return;
        f.note(r, line, voltsText(r), r.volts);
    }
};

// The analog charts' axis, where the page puts them.
struct Axis : svg::Axis {
    // input(), output() and counter() each set lo and hi before they draw; top and height stay as
    // given here and match the kAnalogHeight those charts pass to openChart.
    Axis() : svg::Axis{0, 1, kTop, kAnalogHeight} {}
};

// Builds the page by appending to out_, so sections appear in the order render() calls them. It
// keeps a reference to the data, which must outlive it and have all its entries before
// construction: the columns are merged from the bins right there and would not pick up later ones.
class Page {
public:
    Page(const ReportData& data, std::string name)
        : data_(data), name_(std::move(name)), columns_(data.bins.columns(kColumns)) {}

    // To be called once, as it moves out_ away at the end. The recording's name comes from the
    // caller and is escaped wherever it enters the HTML.
    std::string render() {
        out_ += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
        out_ += "<title>TQ560 recording " + escaped(name_) + "</title>\n";
        out_ += R"(<style>
body{font:14px sans-serif;margin:16px;color:#222}
h2{margin:24px 0 6px;border-bottom:1px solid #ccc}
h3{margin:14px 0 2px;font-size:14px}
table{border-collapse:collapse}
td,th{padding:2px 10px;text-align:left;border-bottom:1px solid #eee;vertical-align:top}
td.n{text-align:right}
p.facts{margin:0 0 2px;color:#555;font-size:12px}
svg{display:block}
svg text{font:11px sans-serif;fill:#444}
.grid{stroke:#e4e4e4}
.frame{fill:none;stroke:#bbb}
.zero{stroke:#aaa;stroke-dasharray:3 3}
.trace{fill:none;stroke:#1f5fbf;stroke-width:1}
.out{fill:none;stroke:#2a8a3a;stroke-width:1}
.count{fill:none;stroke:#7a3fbf;stroke-width:1}
.lane{fill:none;stroke:#1f5fbf}
.toggling{fill:#9ab8e8}
.failure{stroke:#d00;stroke-width:1}
.unfinished{stroke:#e08000;stroke-width:2}
.overflow{stroke:#d00;stroke-width:1}
.none{color:#777}
)";
        if (data_.stepCount > 0)
            out_ +=
                ".step{stroke:#2a8a3a;stroke-width:2}\n"
                ".steplabel{font-size:10px;fill:#2a6a2a}\n";
        out_ += "</style>\n</head>\n<body>\n";
        out_ += "<h1>TQ560 recording: " + escaped(name_) + "</h1>\n";
        header();
        functions();
        charts();
        failures();
        unfinished();
        gaps();
        out_ += "</body>\n</html>\n";
        return std::move(out_);
    }

private:
    // The fields a header line holds, as label and text; a field the format
    // adds is one more line here.
    static std::vector<std::pair<std::string, std::string>> headerFields(const Line& line) {
        // Both the heading and the cells of the session table are made from this list, so a field
        // added here shows up in both, in the same column.
        const SessionHeader& h = line.header;
        const auto named = [](const std::string& text) {
            return text.empty() ? "not named" : text;
        };
        return {
            {"board", named(h.board)},
            {"program", named(h.program)},
            {"bits", h.bits ? std::to_string(h.bits) : "not named"},
            {"system", named(h.system)},
            {"board library", named(h.library)},
            {"library version", named(h.libraryVersion)},
            {"library size",
             h.librarySize ? std::to_string(*h.librarySize) + " bytes" : "not named"},
            {"library sha256", named(h.librarySha256)},
            {"recorded by", h.recorder.empty() ? "not named" : "TQ560 Suite " + h.recorder},
        };
    }
    // From version 3: when the session started on the user's clock.
    static std::vector<std::pair<std::string, std::string>> fieldsOf(const Line& line,
                                                                     bool withStart) {
        auto fields = headerFields(line);
        // withStart is the same for the heading and all rows, so a session without a start time
        // still gets its cell and the columns stay aligned.
        if (withStart) {
            fields.push_back(
                {"started", line.header.startTime.empty() ? "not named" : line.header.startTime});
        }
        return fields;
    }

    void header() {
        const SummaryCollector& s = data_.summary;
        out_ += "<h2 id=\"header\">Recording</h2>\n<table>\n";
        row({"file", escaped(name_)});
        row({"board", escaped(s.board().empty() ? "not named in the recording" : s.board())});
        if (s.calls() > 0) {
            row({"calls", std::to_string(s.calls()) + ", from " + secondsText(s.firstNs()) +
                              " to " + secondsText(s.lastNs()) + " (" +
                              secondsText(s.lastNs() - s.firstNs()) + " s)"});
        } else {
            row({"calls", "none"});
        }
        row({"sessions", std::to_string(data_.sessionCount)});
        out_ += "</table>\n";
        // The heading takes its labels from front(), which needs a session to exist.
        if (data_.sessions.empty()) return;
        out_ += "<h3>Session headers</h3>\n<table>\n<tr><th>line</th>";
        for (const auto& field :
             fieldsOf(data_.sessions.front().header, data_.startNs.has_value())) {
            out_ += "<th>" + escaped(field.first) + "</th>";
        }
        out_ += "</tr>\n";
        for (const Session& session : data_.sessions) {
            std::vector<std::string> cells{std::to_string(session.line)};
            for (const auto& field : fieldsOf(session.header, data_.startNs.has_value())) {
                cells.push_back(escaped(field.second));
            }
            row(cells);
        }
        out_ += "</table>\n";
        if (data_.sessionCount > static_cast<std::int64_t>(data_.sessions.size())) {
            out_ += "<p>and " +
                    std::to_string(data_.sessionCount -
                                   static_cast<std::int64_t>(data_.sessions.size())) +
                    " more sessions</p>\n";
        }
    }

    void functions() {
        const SummaryCollector& s = data_.summary;
        out_ += "<h2 id=\"functions\">Calls per function</h2>\n";
        if (s.calls() == 0) {
            out_ += "<p class=\"none\">no calls</p>\n";
            return;
        }
        out_ +=
            "<table>\n<tr><th>function</th><th>calls</th><th>failures</th><th>first "
            "failure</th></tr>\n";
        // The summary's figures and kContract share one order, so index i gives a function's name
        // and its counts alike.
        for (std::size_t i = 0; i < s.functions().size(); ++i) {
            const FunctionFigures& f = s.functions()[i];
            if (f.calls == 0) continue;
            out_ += "<tr><td>" + std::string(kContract[i].name) + "</td><td class=\"n\">" +
                    std::to_string(f.calls) + "</td><td class=\"n\">" + std::to_string(f.failures) +
                    "</td><td>";
            if (f.failures > 0) {
                out_ += "at " + secondsText(f.firstFailureNs) + " (line " +
                        std::to_string(f.firstFailureLine) + ")";
            }
            out_ += "</td></tr>\n";
        }
        out_ += "</table>\n";
        const DurationFigures& d = data_.durations;
        out_ += "<p>call durations (s): min " + secondsText(d.min) + ", median " +
                secondsText(d.median) + ", 99th percentile " + secondsText(d.percentile99) +
                ", max " + secondsText(d.max) + "</p>\n";
    }

    void failures() {
        std::int64_t total = 0;
        for (const FunctionFigures& f : data_.summary.functions()) total += f.failures;
        out_ += "<h2 id=\"failures\">Failed calls (-1)</h2>\n";
        if (total == 0) {
            out_ += "<p class=\"none\">none</p>\n";
            return;
        }
        out_ += "<p>" + std::to_string(total) + " failed calls";
        if (total > static_cast<std::int64_t>(data_.failures.size())) {
            out_ += ", the first " + std::to_string(data_.failures.size()) + " listed";
        }
        // With neither steps nor a start clock, the user's clock and the step before would have
        // nothing to show, so a narrower table is written and the function ends here.
        if (data_.stepCount == 0 && !data_.startNs) {
            out_ +=
                "</p>\n<table>\n<tr><th>time (s)</th><th>line</th><th>call</th><th>calls</th>"
                "</tr>\n";
            for (const ListedFailure& f : data_.failures) {
                row({secondsText(f.call.timeNs), std::to_string(f.line), escaped(callText(f.call)),
                     std::to_string(f.count)});
            }
            out_ += "</table>\n";
            return;
        }
        // On the user's clock too, and what the user had just done.
        out_ +=
            "</p>\n<table>\n<tr><th>time (s)</th><th>from the start</th><th>user's clock</th>"
            "<th>line</th><th>call</th><th>calls</th><th>the step before</th></tr>\n";
        for (const ListedFailure& f : data_.failures) {
            row({secondsText(f.call.timeNs), data_.sinceStart(f.call.timeNs),
                 escaped(data_.userClock(f.call.timeNs)), std::to_string(f.line),
                 escaped(callText(f.call)), std::to_string(f.count),
                 f.stepBefore.empty() ? "none" : escaped(f.stepBefore)});
        }
        out_ += "</table>\n";
    }

    void unfinished() {
        out_ += "<h2 id=\"unfinished\">Calls that never returned</h2>\n";
        const auto& open = data_.summary.unfinished();
        if (open.empty()) {
            out_ += "<p class=\"none\">none</p>\n";
            return;
        }
        out_ += "<table>\n<tr><th>started (s)</th><th>line</th><th>thread</th><th>call</th></tr>\n";
        for (std::size_t i = 0; i < std::min(open.size(), kUnfinishedListed); ++i) {
            const RecordedCall& r = open[i];
            // The bare function name is the fallback. The text appendStarted writes is cut after "
            // started ", which is 9 characters long, leaving what the line says after that word;
            // time and thread have columns of their own.
            std::string call(functionName(r.call.function));
            std::string started;
            appendStarted(started, r.call);
            const auto at = started.find(" started ");
            if (at != std::string::npos) call = started.substr(at + 9);
            row({secondsText(r.call.timeNs), std::to_string(r.lineNumber),
                 "t" + std::to_string(r.call.thread), escaped(call)});
        }
        out_ += "</table>\n";
        if (open.size() > kUnfinishedListed) {
            out_ += "<p>and " + std::to_string(open.size() - kUnfinishedListed) + " more</p>\n";
        }
    }

    void gaps() {
        out_ += "<h2 id=\"gaps\">Longest gaps between calls</h2>\n";
        const auto& gaps = data_.summary.longestGaps();
        if (gaps.empty()) {
            out_ += "<p class=\"none\">none</p>\n";
            return;
        }
        out_ += "<table>\n<tr><th>gap (s)</th><th>before line</th><th>call</th></tr>\n";
        for (const Gap& gap : gaps) {
            row({secondsText(gap.ns), std::to_string(gap.before.lineNumber),
                 escaped(callText(gap.before.call))});
        }
        out_ += "</table>\n";
    }

    // Cells are written as HTML, so callers pass recorded text through escaped(); numbers and
    // fixed words go in as they are.
    void row(const std::vector<std::string>& cells) {
        out_ += "<tr>";
        for (const std::string& cell : cells) out_ += "<td>" + cell + "</td>";
        out_ += "</tr>\n";
    }

    // ---- charts ----

    void charts() {
        out_ += "<h2 id=\"charts\">Signals</h2>\n";
        if (data_.bins.empty()) {
            out_ += "<p class=\"none\">no calls to draw</p>\n";
            return;
        }
        // A span of 12 s makes 0.01 s a column, shown as 0.010; a span of 0.6 s makes 0.0005 s,
        // which three decimals could not show, so it appears as 0.000500.
        const double columnSeconds =
            static_cast<double>(data_.bins.spanNs()) / 1e9 / static_cast<double>(kColumns);
        out_ +=
            "<p class=\"facts\">One time axis for every chart; each pixel column shows the "
            "lowest and highest value of its " +
            fixed(columnSeconds, columnSeconds < 0.001 ? 6 : 3) +
            " s. Red marks: failed calls; orange: calls that never returned.</p>\n";
        if (data_.clockWentBack > 0) {
            out_ += "<p class=\"facts\">The clock goes back by more than a second at line " +
                    std::to_string(data_.clockBackLine) + " (" +
                    std::to_string(data_.clockWentBack) +
                    " calls in all): another machine's or a restarted one's session? Each call is "
                    "drawn at its own time, any before the first call's at the left end.</p>\n";
        }
        timeAxis();
        marks();
        if (data_.stepCount > 0) stepsLane();
        for (std::size_t c = 0; c < data_.inputs.size(); ++c) {
            if (data_.inputs[c].readings > 0) input(c);
        }
        for (std::size_t c = 0; c < data_.outputs.size(); ++c) {
            if (data_.outputs[c].readings > 0) output(c);
        }
        if (data_.digitalOut > 0) bits("do", "Digital outputs (TQ560_DO)", "DO", &Bin::digitalOut);
        if (data_.digitalIn > 0) bits("di", "Digital inputs (TQ560_DI)", "DI", &Bin::digitalIn);
        // Overflows alone also open the count chart, as they are not among counts.readings and
        // would otherwise have no place.
        if (data_.counts.readings > 0 || data_.overflows > 0) counter(false);
        if (data_.frequencies.readings > 0) counter(true);
        timeAxis();
    }

    // Turns a time into an x position: with the origin at 2 s and a span of 10 s, 7 s lies at 90 +
    // 5 * 1200 / 10 = 690. The difference is made a double before it is multiplied, so long spans
    // cannot overflow the integer.
    double xOfTime(std::int64_t ns) const {
        return kLeft + static_cast<double>(ns - data_.bins.originNs()) *
                           static_cast<double>(kColumns) / static_cast<double>(data_.bins.spanNs());
    }

    // Ticks at round times of the recording's clock, about ten across.
    std::vector<std::int64_t> ticks(int& decimals) const {
        const std::int64_t span = data_.bins.spanNs();
        // The step becomes the smallest of 1, 2 or 5 times a power of ten, from 1000 ns up, of
        // which ten cover the span. For 12 s, steps of 1 s reach 10 s and fall short, steps of 2 s
        // reach 20 s and are taken; for 3 s it is 0.5 s.
        std::int64_t step = 1000;
        int exponent = 3;
        for (;;) {
            bool found = false;
            for (std::int64_t m : {1, 2, 5}) {
                if (step * m * 10 >= span) {
                    step *= m;
                    found = true;
                    break;
                }
            }
            if (found) break;
            // exponent follows the power of ten in step and sets the decimals below, so the two
            // must move together.
            step *= 10;
            ++exponent;
        }
        // A step of 0.5 s has exponent 8 and gets one decimal; from 1 s up none are needed, and
        // the limit keeps the number from going negative.
        decimals = std::max(0, 9 - exponent);
        const std::int64_t origin = data_.bins.originNs();
        std::vector<std::int64_t> out;
        // Starts at the first multiple of the step at or after the origin: origin 3.2 s and step 2
        // s give 4 s, then 6 s.
        for (std::int64_t t = (origin + step - 1) / step * step; t <= origin + span; t += step) {
            out.push_back(t);
        }
        return out;
    }

    void timeAxis() {
        int decimals = 0;
        out_ += "<svg class=\"axis\" width=\"" + std::to_string(kWidth) +
                "\" height=\"18\"><text x=\"0\" y=\"13\">time (s)</text>";
        for (std::int64_t t : ticks(decimals)) {
            const double x = xOfTime(t);
            out_ += "<text x=\"" + fixed(x, 1) + "\" y=\"13\" text-anchor=\"middle\">" +
                    fixed(static_cast<double>(t) / 1e9, decimals) + "</text>";
        }
        out_ += "</svg>\n";
        if (!data_.startNs) return;
        // The same ticks from the session's start and on the user's clock.
        out_ += "<svg class=\"axis\" width=\"" + std::to_string(kWidth) +
                "\" height=\"32\"><text x=\"0\" y=\"13\">from the start</text>"
                "<text x=\"0\" y=\"28\">user's clock</text>";
        for (std::int64_t t : ticks(decimals)) {
            const double x = xOfTime(t);
            // Texts longer than 11 characters lose their first 11 below, so what stands at the
            // front of the clock text is not repeated at each tick.
            const std::string clock = data_.userClock(t);
            out_ += "<text x=\"" + fixed(x, 1) + "\" y=\"13\" text-anchor=\"middle\">" +
                    data_.sinceStart(t) + "</text><text x=\"" + fixed(x, 1) +
                    "\" y=\"28\" text-anchor=\"middle\">" +
                    escaped(clock.size() > 11 ? clock.substr(11) : clock) + "</text>";
        }
        out_ += "</svg>\n";
    }

    // Starts a chart and leaves its svg element open: the caller draws into it and ends with
    // closeChart(). Title and facts are written as HTML without escaping, so they must hold no raw
    // recorded text. A null axis, as for lanes and marks, leaves out the value scale.
    void openChart(const std::string& id, const std::string& title, const std::string& facts,
                   int height, const Axis* axis) {
        out_ += "<h3>" + title + "</h3>\n<p class=\"facts\">" + facts + "</p>\n";
        // The data attributes repeat the geometry, time origin and span, which is enough to turn
        // an x position back into a time: column 600 of 1200 over 10 s from 2 s is 7 s.
        out_ += "<svg id=\"" + id + "\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
                std::to_string(height + 2 * kTop) + "\" data-left=\"" + std::to_string(kLeft) +
                "\" data-columns=\"" + std::to_string(kColumns) + "\" data-t0=\"" +
                secondsText(data_.bins.originNs()) + "\" data-span=\"" +
                secondsText(data_.bins.spanNs()) + "\"";
        if (axis) {
            out_ += " data-top=\"" + std::to_string(axis->top) + "\" data-height=\"" +
                    std::to_string(axis->height) + "\" data-lo=\"" + fixed(axis->lo, 4) +
                    "\" data-hi=\"" + fixed(axis->hi, 4) + "\"";
        }
        out_ += ">";
        int decimals = 0;
        // One path holds all vertical grid lines, a move and a downward stroke per tick. Grid and
        // frame are written before the caller's drawing because SVG paints in document order and
        // later shapes cover earlier ones.
        std::string grid;
        for (std::int64_t t : ticks(decimals)) {
            grid += "M" + fixed(xOfTime(t), 1) + " " + std::to_string(kTop) + "v" +
                    std::to_string(height);
        }
        if (!grid.empty()) out_ += "<path class=\"grid\" d=\"" + grid + "\"/>";
        out_ += "<rect class=\"frame\" x=\"" + std::to_string(kLeft) + "\" y=\"" +
                std::to_string(kTop) + "\" width=\"" + std::to_string(kColumns) + "\" height=\"" +
                std::to_string(height) + "\"/>";
    }

    void closeChart() { out_ += "</svg>\n"; }

    void yLabels(const Axis& axis, const std::string& unit, int decimals) {
        auto label = [&](double v) {
            out_ += "<text x=\"" + std::to_string(kLeft - 4) + "\" y=\"" +
                    std::to_string(axis.y(v) + 4) + "\" text-anchor=\"end\">" + fixed(v, decimals) +
                    " " + unit + "</text>";
        };
        label(axis.hi);
        label(axis.lo);
        // Both signs must lie on the axis; with lo at 0 the label is already there and the frame
        // marks the line.
        if (axis.lo < 0 && axis.hi > 0) {
            label(0);
            out_ += "<path class=\"zero\" d=\"M" + std::to_string(kLeft) + " " +
                    std::to_string(axis.y(0)) + "h" + std::to_string(kColumns) + "\"/>";
        }
    }

    // The band of a value column by column; `hold` draws an output that keeps
    // its value until it is set again.
    void band(const Axis& axis, const std::function<const Band&(const Bin&)>& of, const char* cls,
              bool hold) {
        // A column with readings adds its maximum and its minimum, so a short spike still shows as
        // a vertical stroke. Without hold, nothing is added for empty columns and the polyline
        // runs straight across them to the next reading.
        Points points;
        bool have = false;
        double last = 0;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const int x = kLeft + static_cast<int>(c);
            const Band& b = of(columns_[c]);
            if (b.count == 0) {
                if (hold && have) points.add(x, axis.y(last));
                continue;
            }
            // Carrying the old value to this x first draws a change as an upright step: an output
            // at 2 V in column 10 and set to 5 V in column 20 stays at 2 V up to column 20, then
            // rises there.
            if (hold && have) points.add(x, axis.y(last));
            points.add(x, axis.y(b.max));
            points.add(x, axis.y(b.min));
            // The line has to leave the column at the value in force, not at the lowest one seen
            // in it.
            if (hold) points.add(x, axis.y(b.last));
            have = true;
            last = b.last;
        }
        if (points.single()) {
            // A line through one point would not show.
            out_ += "<circle class=\"" + std::string(cls) + "\" cx=\"" +
                    std::to_string(points.front().first) + "\" cy=\"" +
                    std::to_string(points.front().second) + "\" r=\"2\"/>";
        } else if (!points.empty()) {
            out_ +=
                "<polyline class=\"" + std::string(cls) + "\" points=\"" + points.text() + "\"/>";
        }
    }

    // Ticks along the top of a chart where `marked` says so.
    void topMarks(const std::function<std::int64_t(const Bin&)>& marked, const char* cls,
                  const std::string& what) {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const std::int64_t n = marked(columns_[c]);
            if (n == 0) continue;
            out_ += "<path class=\"" + std::string(cls) + "\" d=\"M" +
                    std::to_string(kLeft + static_cast<int>(c)) + " " + std::to_string(kTop) +
                    "v8\"><title>" + std::to_string(n) + " " + what + "</title></path>";
        }
    }

    static std::string extremes(const SeriesFacts& f, const std::string& unit) {
        // Without a scaled value there are no extremes to name. Otherwise the text begins with a
        // semicolon, as it is appended to the number of readings.
        if (!f.any) return "";
        return "; lowest " + f.min.text + unit + " at " + secondsText(f.min.timeNs) + " (line " +
               std::to_string(f.min.line) + "), highest " + f.max.text + unit + " at " +
               secondsText(f.max.timeNs) + " (line " + std::to_string(f.max.line) + ")";
    }

    void input(std::size_t channel) {
        // Indexed by the bits of SeriesFacts::ranges, so the order of both tables and the folding
        // in ReportData::note belong together.
        static constexpr std::array<std::pair<double, double>, 4> kRanges{
            {{0, 5}, {0, 10}, {-5, 5}, {-10, 10}}};
        static constexpr std::array<const char*, 4> kRangeNames{"0..+5 V", "0..+10 V", "-5..+5 V",
                                                                "-10..+10 V"};
        const SeriesFacts& f = data_.inputs[channel];
        Axis axis;
        // Both start at 0, so zero stays on the axis; each range seen then widens it. Ranges 1 and
        // 2 together give -5 to 10 V.
        axis.lo = 0;
        axis.hi = 0;
        std::string ranges;
        for (std::size_t r = 0; r < kRanges.size(); ++r) {
            if (!(f.ranges & (1u << r))) continue;
            axis.lo = std::min(axis.lo, kRanges[r].first);
            axis.hi = std::max(axis.hi, kRanges[r].second);
            ranges += (ranges.empty() ? "range " : ", range ") + std::to_string(r) + " (" +
                      kRangeNames[r] + ")";
        }
        // Values past the nominal range still fit: a highest of 10.02 V moves the top to 11 V.
        // Whole volts suit the labels, which are written without decimals.
        if (f.any) {
            axis.lo = std::min(axis.lo, std::floor(f.min.volts));
            axis.hi = std::max(axis.hi, std::ceil(f.max.volts));
        }
        if (axis.hi <= axis.lo) axis.hi = axis.lo + 1;
        const std::string modes = f.modes == 3   ? "single-ended and differential"
                                  : f.modes == 2 ? "differential"
                                                 : "single-ended";
        std::string facts = std::to_string(f.readings) + " readings";
        if (f.failed > 0) facts += ", " + std::to_string(f.failed) + " in failed calls";
        facts += extremes(f, " V");
        openChart("ai" + std::to_string(channel),
                  "Analog input " + std::to_string(channel) + " (V), " + ranges + ", " + modes,
                  facts, kAnalogHeight, &axis);
        yLabels(axis, "V", 0);
        band(
            axis, [channel](const Bin& b) -> const Band& { return b.input[channel]; }, "trace",
            false);
        topMarks([channel](const Bin& b) -> std::int64_t { return (b.inputFailed >> channel) & 1; },
                 "failure", "failed reading of this channel");
        closeChart();
    }

    void output(std::size_t channel) {
        const SeriesFacts& f = data_.outputs[channel];
        Axis axis;
        // Range 1 alone gives -5 to 5 V, range 0 alone 0 to 10 V, both together -5 to 10 V. With
        // no range known the axis falls back to 0 to 10 V, so the chart still has a scale.
        axis.lo = (f.ranges & 2u) ? -5 : 0;
        axis.hi = (f.ranges & 1u) || f.ranges == 0 ? 10 : 5;
        if (f.any) {
            axis.lo = std::min(axis.lo, std::floor(f.min.volts));
            axis.hi = std::max(axis.hi, std::ceil(f.max.volts));
        }
        std::string facts = std::to_string(f.readings) + " settings";
        if (f.unscaled > 0) {
            facts += ", " + std::to_string(f.unscaled) +
                     " before any TQ560_DA_Mode of the session (not drawn: range not known)";
        }
        if (f.failed > 0) facts += ", " + std::to_string(f.failed) + " failed";
        facts += extremes(f, " V");
        openChart("ao" + std::to_string(channel),
                  "Analog output " + std::to_string(channel) +
                      " (V, TQ560_DA_Data under the TQ560_DA_Mode range in force)",
                  facts, kAnalogHeight, &axis);
        yLabels(axis, "V", 0);
        band(
            axis, [channel](const Bin& b) -> const Band& { return b.output[channel]; }, "out",
            true);
        closeChart();
    }

    void counter(bool frequency) {
        const SeriesFacts& f = frequency ? data_.frequencies : data_.counts;
        Axis axis;
        axis.lo = 0;
        // At least 1, so that a counter that stayed at 0 still has an axis with some height.
        axis.hi = f.any ? std::max(1.0, f.max.volts) : 1.0;
        std::string facts = std::to_string(f.readings) + " readings";
        if (frequency) facts += " of finished measurements (state 0)";
        facts += extremes(f, frequency ? " Hz" : "");
        if (!frequency && data_.overflows > 0) {
            facts += "; " + std::to_string(data_.overflows) +
                     " overflows (negative readings, red), the first at " +
                     secondsText(data_.firstOverflowNs);
        }
        openChart(frequency ? "frequency" : "count",
                  frequency ? "Counter: frequency (Hz, TQ560_CNT_RD after TQ560_CNT_RUN mode 1)"
                            : "Counter: count (TQ560_CNT_RD)",
                  facts, kAnalogHeight, &axis);
        yLabels(axis, frequency ? "Hz" : "", 0);
        band(
            axis,
            [frequency](const Bin& b) -> const Band& { return frequency ? b.frequency : b.counts; },
            "count", false);
        if (!frequency) {
            topMarks([](const Bin& b) { return b.overflows; }, "overflow", "overflowed readings");
        }
        closeChart();
    }

    // Draws 16 lanes, one per bit, for either digital word. A bit is followed through all columns
    // by itself: first the columns are given states, then runs of like states become path
    // segments.
    void bits(const std::string& id, const std::string& title, const std::string& label,
              Bits Bin::*word) {
        const int height = 16 * (kLaneHeight + kLaneGap);
        openChart(id, title,
                  "bit 0 at the top; a filled lane: the bit took both values in that "
                  "column",
                  height, nullptr);
        for (int bit = 0; bit < 16; ++bit) {
            // Lanes are 12 + 3 = 15 pixels apart. Bit 3 starts at 6 + 45 + 1 = 52, with high at 53
            // and low at 63, so a change moves the line by 10 pixels.
            const int y0 = kTop + bit * (kLaneHeight + kLaneGap) + 1;
            const int high = y0 + 1;
            const int low = y0 + kLaneHeight - 1;
            out_ += "<text x=\"" + std::to_string(kLeft - 4) + "\" y=\"" +
                    std::to_string(y0 + kLaneHeight - 2) + "\" text-anchor=\"end\">" + label +
                    std::to_string(bit) + "</text>";
            // Per column: 0 not known yet, 1 low, 2 high, 3 both; a column
            // without a reading holds the value the bit took last.
            std::vector<int> states(columns_.size(), 0);
            int held = 0;
            for (std::size_t c = 0; c < columns_.size(); ++c) {
                const Bits& b = columns_[c].*word;
                if (!b.any) {
                    states[c] = held;
                    continue;
                }
                const bool wasLow = (b.seenLow >> bit) & 1;
                const bool wasHigh = (b.seenHigh >> bit) & 1;
                states[c] = wasLow && wasHigh ? 3 : wasHigh ? 2 : 1;
                // Taken from the column's last value, not its state: a bit that went high and then
                // low fills its column with state 3 while empty columns after it are held low.
                held = (b.last >> bit) & 1 ? 2 : 1;
            }
            std::string path;
            std::string filled;
            int previous = 0;
            // Neighbouring columns of one state become one segment, so a word that seldom changes
            // gives a short path. end moves past c at least once because states[c] equals itself,
            // and so the loop advances.
            for (std::size_t c = 0; c < states.size();) {
                std::size_t end = c;
                while (end < states.size() && states[end] == states[c]) ++end;
                const int x0 = kLeft + static_cast<int>(c);
                const int x1 = kLeft + static_cast<int>(end);
                const int s = states[c];
// GCC 12 at -O3 sees an overlapping memcpy in std::string's operator+ where
// there is none (GCC bug 105329).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
                if (s == 3) {
                    // A box drawn right, down, back left and closed; x1 lies one past the run's
                    // last column, so a run of one column is still one pixel wide.
                    filled += "M" + std::to_string(x0) + " " + std::to_string(high) + "h" +
                              std::to_string(x1 - x0) + "v" + std::to_string(low - high) + "h" +
                              std::to_string(x0 - x1) + "z";
                } else if (s != 0) {
                    const int y = s == 2 ? high : low;
                    // After a low or high run the path goes on with a vertical edge at the same x.
                    // After an unknown or filled run there is no line to go on from, so it moves
                    // to x0 first.
                    path += previous == 1 || previous == 2
                                ? "V" + std::to_string(y)
                                : "M" + std::to_string(x0) + " " + std::to_string(y);
                    path += "H" + std::to_string(x1);
                }
#pragma GCC diagnostic pop
                previous = s;
                c = end;
            }
            if (!path.empty()) out_ += "<path class=\"lane\" d=\"" + path + "\"/>";
            if (!filled.empty()) out_ += "<path class=\"toggling\" d=\"" + filled + "\"/>";
        }
        closeChart();
    }

    // What the user did, on the shared time axis: a mark for each step,
    // named on hovering, the step's label where there is room.
    void stepsLane() {
        std::string facts = std::to_string(data_.stepCount) + " steps of the user";
        if (data_.stepCount > static_cast<std::int64_t>(data_.steps.size())) {
            facts += ", the first " + std::to_string(data_.steps.size()) + " drawn";
        }
        facts += " (timer ticks not drawn); hover over a mark for the step";
        openChart("steps", "Steps", facts, kStepsHeight, nullptr);
        double lastLabelEnd = 0;
        for (const ListedStep& step : data_.steps) {
            const double x = xOfTime(step.timeNs);
            out_ += "<path class=\"step\" d=\"M" + fixed(x, 1) + " " + std::to_string(kTop) + "v" +
                    std::to_string(kStepsHeight) + "\"><title>" + escaped(step.text) + " at " +
                    data_.sinceStart(step.timeNs) + ", line " + std::to_string(step.line) +
                    "</title></path>";
            // A short label where the one before has ended.
            if (x >= lastLabelEnd) {
                const std::string shown = stepLabel(step.text);
                out_ += "<text class=\"steplabel\" x=\"" + fixed(x + 2, 1) + "\" y=\"" +
                        std::to_string(kTop + kStepsHeight - 4) + "\">" + escaped(shown) +
                        "</text>";
                // 7 pixels are reckoned per character plus 6 of space: a label of six characters
                // at x 200 keeps later labels away up to 248.
                lastLabelEnd = x + 7.0 * static_cast<double>(shown.size()) + 6;
            }
        }
        closeChart();
    }

    // The step's text the user saw, or its kind: "ADScan", "scroll".
    static std::string stepLabel(const std::string& text) {
        // A text ending in "ADScan" with its quotes is shown as ADScan, one without a quote at its
        // end as its first word. With no quote at all the test stops before back(), which an empty
        // text must not reach.
        const auto quote = text.find('"');
        if (quote == std::string::npos || text.back() != '"') return text.substr(0, text.find(' '));
        std::string shown = text.substr(quote + 1, text.size() - quote - 2);
        return shown.size() > 24 ? shown.substr(0, 24) : shown;
    }

    // Failed calls and calls that never returned, on the shared time axis.
    void marks() {
        std::int64_t total = 0;
        for (const FunctionFigures& f : data_.summary.functions()) total += f.failures;
        const auto& open = data_.summary.unfinished();
        openChart("marks", "Failed calls and calls that never returned",
                  std::to_string(total) + " failed calls, " + std::to_string(open.size()) +
                      " never returned",
                  kMarkHeight, nullptr);
        // These marks come from the columns, which take in every failed call, while the table
        // lists a capped number.
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const Bin& b = columns_[c];
            if (b.failures == 0) continue;
            out_ += "<path class=\"failure\" d=\"M" + std::to_string(kLeft + static_cast<int>(c)) +
                    " " + std::to_string(kTop) + "v" + std::to_string(kMarkHeight) + "\"><title>" +
                    std::to_string(b.failures) + " failed, the first " +
                    std::string(functionName(b.firstFailureFunction)) + " at " +
                    secondsText(b.firstFailureNs) + "</title></path>";
        }
        // Each open call gets its own mark, at the column its start falls in, also when the table
        // stopped at its cap.
        for (const RecordedCall& r : open) {
            const auto c = data_.bins.columnOf(r.call.timeNs, kColumns);
            out_ += "<path class=\"unfinished\" d=\"M" +
                    std::to_string(kLeft + static_cast<int>(c)) + " " + std::to_string(kTop) + "v" +
                    std::to_string(kMarkHeight) + "\"><title>" +
                    std::string(functionName(r.call.function)) + " started at " +
                    secondsText(r.call.timeNs) + " never returned</title></path>";
        }
        closeChart();
    }

    const ReportData& data_;
    std::string name_;
    std::vector<Bin> columns_;
    std::string out_;
};

}  // namespace

// Returns the error that stopped it, or nullopt once the page has been handed to out. The input
// has to allow reading from its start again, since the durations need a second pass. Nothing goes
// to out before both passes have succeeded, so a failed read leaves no half page behind.
std::optional<ParseError> writeReport(std::istream& in, const std::string& name,
                                      std::ostream& out) {
    // Bins alone are some megabytes: kept off the stack.
    auto data = std::make_unique<ReportData>();
    RecordingReader reader(in);
    for (Entry entry; reader.next(entry);) data->add(entry);
    // next() gives false at the end and at a bad line alike; error() tells them apart, and data
    // gathered up to a bad line is dropped.
    if (reader.error()) return reader.error();
    std::optional<ParseError> again;
    const std::optional<DurationFigures> durations =
        data->summary.durations(durationsReadAgain(in, again));
    if (!durations) return again ? again : ParseError{0, "the file could not be read again"};
    data->durations = *durations;
    const std::string page = Page(*data, name).render();
    out.write(page.data(), static_cast<std::streamsize>(page.size()));
    return std::nullopt;
}

}  // namespace tq560::recording
