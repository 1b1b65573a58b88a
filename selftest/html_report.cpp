/*
 * Builds a run's HTML report as one string, with its style sheet and SVG charts inline, so the
 * page needs no other file to display. htmlReport appends the head, the verdict line, the facts,
 * the verdict table and the charts in page order, calling chart once for each sweep. chart stacks
 * two plots over one x axis of set points: readings in volts above, their errors in LSB below.
 * svg::Axis turns values into pixels for both, so a reading and its error share a column. Strings
 * taken from the run and its facts pass through escaped before they enter the markup.
 */
#include <algorithm>
#include <chrono>
#include <cmath>

#include "ranges.h"
#include "svg_chart.h"
#include "text.h"
#include "writers.h"

namespace tq560::selftest {
namespace {

using svg::escaped;

constexpr int kChartWidth = 300;
constexpr int kChartHeight = 270;
// The error band under the chart: each reading's error in LSB.
constexpr int kErrorTop = 200;
constexpr int kErrorHeight = 50;
// Room left of both plots for the scale labels, which end 4 pixels before the frame.
constexpr int kLeft = 44;
constexpr int kTop = 8;
constexpr int kPlotWidth = kChartWidth - kLeft - 10;
// 200 - 8 - 26 = 166, so the upper plot spans 8 to 174. The 26 pixels below it hold the axis
// labels, with their baseline at 174 + 14 = 188. The error band then ends at 250, and its caption
// at 264 still fits the chart's 270. Moving one of these constants means checking the others.
constexpr int kPlotHeight = kErrorTop - kTop - 26;

const char* outcomeClass(Outcome o) {
    return o == Outcome::Pass ? "pass" : o == Outcome::Fail ? "fail" : "skip";
}

// Set points (x) against readings (y), both in volts, the ideal line dashed.
std::string chart(const Sweep& s, std::size_t index) {
    // The sweep needs at least one set point, since both iterators are dereferenced below. It also
    // needs a reading for each set point and no more errors than set points, because the loops
    // index one list by the length of another.
    const auto [setLo, setHi] = std::minmax_element(s.setVolts.begin(), s.setVolts.end());
    const Span& in = kInputRanges[static_cast<std::size_t>(s.inputRange)];
    svg::Axis x{std::floor(*setLo), std::ceil(*setHi), kLeft, kPlotWidth};
    // The axis ends on whole volts: set points from -4.9 to 4.9 give -5 to 5. If all are exactly
    // 2, floor and ceil are both 2, and the axis becomes 2 to 3 instead of having no length.
    if (x.hi <= x.lo) x.hi = x.lo + 1;
    // Starts from the x range and only widens, to whole volts and no farther than the input range.
    // If in.hi is 5, a reading of 5.3 rounds up to 6 but asks for no more than 5, so a wild
    // reading cannot flatten the rest of the plot.
    svg::Axis y{x.lo, x.hi, kTop, kPlotHeight};
    for (double v : s.readVolts) {
        y.lo = std::min(y.lo, std::max(in.lo, std::floor(v)));
        y.hi = std::max(y.hi, std::min(in.hi, std::ceil(v)));
    }
    std::string out = "<figure class=\"" + std::string(s.pass ? "pass" : "fail") +
                      "\"><figcaption>" + escaped(s.channel) + "</figcaption>\n";
    // The data attributes hold the axis ends and the plot's place in pixels, enough to turn a
    // pixel position back into volts.
    out += "<svg id=\"sweep" + std::to_string(index) + "\" width=\"" + std::to_string(kChartWidth) +
           "\" height=\"" + std::to_string(kChartHeight) + "\" data-x-lo=\"" + fixed(x.lo, 3) +
           "\" data-x-hi=\"" + fixed(x.hi, 3) + "\" data-y-lo=\"" + fixed(y.lo, 3) +
           "\" data-y-hi=\"" + fixed(y.hi, 3) + "\" data-left=\"" + std::to_string(kLeft) +
           "\" data-top=\"" + std::to_string(kTop) + "\" data-width=\"" +
           std::to_string(kPlotWidth) + "\" data-height=\"" + std::to_string(kPlotHeight) + "\">";
    out += "<rect class=\"frame\" x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(kTop) +
           "\" width=\"" + std::to_string(kPlotWidth) + "\" height=\"" +
           std::to_string(kPlotHeight) + "\"/>";
    // Strict on both sides: a zero that falls on the frame's edge gets no line of its own.
    if (y.lo < 0 && y.hi > 0) {
        out += "<path class=\"zero\" d=\"M" + std::to_string(kLeft) + " " + std::to_string(y.y(0)) +
               "h" + std::to_string(kPlotWidth) + "\"/>";
    }
    // The ideal: every reading equal to its set point.
    const double ilo = std::max(x.lo, y.lo);
    // The y axis contains the whole x axis, so the overlap is the x range itself and the ideal
    // line spans the plot's full width.
    const double ihi = std::min(x.hi, y.hi);
    out += "<path class=\"ideal\" d=\"M" + std::to_string(x.x(ilo)) + " " +
           std::to_string(y.y(ilo)) + "L" + std::to_string(x.x(ihi)) + " " +
           std::to_string(y.y(ihi)) + "\"/>";
    svg::Points points;
    std::string dots;
    for (std::size_t i = 0; i < s.setVolts.size(); ++i) {
        const int px = x.x(s.setVolts[i]);
        const int py = y.y(s.readVolts[i]);
        points.add(px, py);
        dots += "<circle class=\"reading\" cx=\"" + std::to_string(px) + "\" cy=\"" +
                std::to_string(py) + "\" r=\"2.5\"><title>set " + fixed(s.setVolts[i], 4) +
                " V, read " + fixed(s.readVolts[i], 4) + " V</title></circle>";
    }
    // SVG paints in document order, so the dots go after the line to lie on top of it and keep
    // their hover titles reachable.
    out += "<polyline class=\"trace\" points=\"" + points.text() + "\"/>" + dots;
    // Appends to out at the point of the call, so the order of calls is the order in the SVG. The
    // text is not escaped here; callers pass formatted numbers and fixed words.
    const auto label = [&](int px, int py, const std::string& text, const char* anchor) {
        out += "<text x=\"" + std::to_string(px) + "\" y=\"" + std::to_string(py) +
               "\" text-anchor=\"" + anchor + "\">" + text + "</text>";
    };
    label(kLeft - 4, y.y(y.hi) + 4, fixed(y.hi, 0) + " V", "end");
    label(kLeft - 4, y.y(y.lo) + 4, fixed(y.lo, 0) + " V", "end");
    const int axisY = kTop + kPlotHeight + 14;
    label(x.x(x.lo), axisY, fixed(x.lo, 0) + " V", "start");
    label(x.x(x.hi), axisY, fixed(x.hi, 0) + " V", "end");
    label(kLeft + kPlotWidth / 2, axisY, "set point", "middle");

    // The errors, on a scale that shows the limit whatever they are.
    double worst = 1.5 * s.limitLsb;
    // With a limit of 4 the scale is at least -6 to 6, which keeps both limit lines inside the
    // band; an error of -10 widens it to -10 to 10. It stays symmetric, so zero is in the middle.
    for (double e : s.errorLsb) worst = std::max(worst, std::fabs(e));
    const svg::Axis err{-worst, worst, kErrorTop, kErrorHeight};
    out += "<g class=\"errors\" data-lo=\"" + fixed(err.lo, 3) + "\" data-hi=\"" +
           fixed(err.hi, 3) + "\" data-top=\"" + std::to_string(kErrorTop) + "\" data-height=\"" +
           std::to_string(kErrorHeight) + "\">";
    out += "<rect class=\"frame\" x=\"" + std::to_string(kLeft) + "\" y=\"" +
           std::to_string(kErrorTop) + "\" width=\"" + std::to_string(kPlotWidth) + "\" height=\"" +
           std::to_string(kErrorHeight) + "\"/>";
    out += "<path class=\"zero\" d=\"M" + std::to_string(kLeft) + " " + std::to_string(err.y(0)) +
           "h" + std::to_string(kPlotWidth) + "\"/>";
    for (const double bound : {s.limitLsb, -s.limitLsb}) {
        out += "<path class=\"limit\" d=\"M" + std::to_string(kLeft) + " " +
               std::to_string(err.y(bound)) + "h" + std::to_string(kPlotWidth) + "\"/>";
    }
    svg::Points errors;
    for (std::size_t i = 0; i < s.errorLsb.size(); ++i) {
        // Uses the x axis of the upper plot, which puts each error right below its reading.
        errors.add(x.x(s.setVolts[i]), err.y(s.errorLsb[i]));
    }
    out += "<polyline class=\"trace\" points=\"" + errors.text() + "\"/>";
    label(kLeft - 4, err.y(err.hi) + 8, signedFixed(err.hi, 1), "end");
    label(kLeft - 4, err.y(err.lo), signedFixed(err.lo, 1), "end");
    label(kLeft + kPlotWidth / 2, kErrorTop + kErrorHeight + 14,
          "error (LSB), the offset limit dotted", "middle");
    out += "</g></svg></figure>\n";
    return out;
}

}  // namespace

std::string htmlReport(const RunResult& result, const RunFacts& facts) {
    const std::string verdict = overallVerdict(result);
    // An unfinished run is shown as skipped even if some verdicts failed before it ended; pass and
    // fail are for runs that went to the end.
    const char* cls = result.end != End::Tested ? "skip" : result.anyFailure() ? "fail" : "pass";
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<title>TQ560 self-test " + escaped(facts.when) + "</title>\n<style>\n";
    out +=
        "body{font:14px sans-serif;margin:16px;color:#222}\n"
        "h2{margin:24px 0 6px;border-bottom:1px solid #ccc}\n"
        "table{border-collapse:collapse}\n"
        "td,th{padding:2px 10px;text-align:left;border-bottom:1px solid #eee}\n"
        "p.facts{margin:0 0 2px;color:#555;font-size:12px}\n"
        ".pass{color:#1d7a2e}.fail{color:#c00;font-weight:bold}.skip{color:#777}\n"
        "p.verdict{font-size:20px;margin:8px 0}\n"
        "div.charts{display:flex;flex-wrap:wrap;gap:8px}\n"
        "figure{margin:0;padding:4px;border:1px solid #ddd}\n"
        "figure.fail{border-color:#c00}\n"
        "figcaption{font-size:12px;color:#222;font-weight:normal;max-width:300px}\n"
        "circle.reading{fill:#1f5fbf}\n"
        ".limit{stroke:#d00;stroke-dasharray:2 2}\n";
    // Comes after the page's own rules, so where both set the same property with equal
    // specificity, the chart style wins.
    out += svg::kChartStyle;
    out += "</style>\n</head>\n<body>\n<h1>TQ560 self-test</h1>\n";
    out += "<p id=\"verdict\" class=\"verdict " + std::string(cls) + "\">" + escaped(verdict) +
           "</p>\n";
    const auto fact = [&](const std::string& label, const std::string& text) {
        out += "<p class=\"facts\">" + label + ": " + escaped(text) + "</p>\n";
    };
    fact("run", facts.when);
    fact("board type", facts.boardType);
    fact("wiring", facts.wiring);
    fact("calls", std::to_string(result.calls) + " in " +
                      fixed(std::chrono::duration<double>(result.took).count(), 3) + " s");
    // Empty when the run could not be recorded; the row is then left out.
    if (!facts.recording.empty()) fact("the calls recorded in", facts.recording);

    out +=
        "<h2 id=\"verdicts\">Verdicts</h2>\n<table>\n<tr><th>stage</th><th>channel</th>"
        "<th>verdict</th><th>figure</th><th>limit</th></tr>\n";
    for (const Verdict& v : result.findings.verdicts) {
        // The outcome's class colours the whole row. A verdict with a measure shows it in front of
        // its figure, in the same cell.
        out += "<tr class=\"" + std::string(outcomeClass(v.outcome)) + "\"><td>" +
               escaped(v.stage) + "</td><td>" + escaped(v.channel) + "</td><td>" +
               outcomeText(v.outcome) + "</td><td>" +
               escaped(v.measure.empty() ? v.figure : v.measure + " " + v.figure) + "</td><td>" +
               escaped(v.limit) + "</td></tr>\n";
    }
    out += "</table>\n";
    out += "<h2 id=\"charts\">Analog pairs: set points against readings</h2>\n";
    if (result.findings.sweeps.empty()) {
        out += "<p class=\"skip\">No analog pair was swept.</p>\n";
    } else {
        out +=
            "<p class=\"facts\">Each reading against the voltage set; dashed: where an ideal "
            "board reads. Below each, every reading's error in LSB against the offset limit. A red "
            "frame: the pair failed in that range.</p>\n"
            "<div class=\"charts\">\n";
        // The index becomes the SVG's id, sweep0, sweep1 and so on, which keeps ids unique when
        // one channel is swept in several ranges.
        for (std::size_t i = 0; i < result.findings.sweeps.size(); ++i) {
            out += chart(result.findings.sweeps[i], i);
        }
        out += "</div>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace tq560::selftest
