// The small SVG kit of the pages a person reads (the recording report, the
// self-test report): text made safe for markup, a polyline's points, an axis
// from values to pixels, and the charts' styles.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tq560::svg {

// `text` with & < > " written as entities.
std::string escaped(std::string_view text);

// Points of a polyline, a horizontal run kept as its two ends.
class Points {
public:
    void add(int x, int y);
    bool empty() const { return points_.empty(); }
    bool single() const { return points_.size() == 1; }
    std::pair<int, int> front() const { return points_.front(); }
    std::string text() const;

private:
    std::vector<std::pair<int, int>> points_;
};

// Values from lo to hi over `height` pixels from `top`, hi at the top; laid
// along x (x()), top is its left end and height its width, lo at the left.
struct Axis {
    double lo = 0;
    double hi = 1;
    int top = 0;
    int height = 100;

    int y(double v) const;
    int x(double v) const;
};

// The charts' classes, for a page's <style>: grid, frame, zero line, traces.
inline constexpr std::string_view kChartStyle =
    "svg{display:block}\n"
    "svg text{font:11px sans-serif;fill:#444}\n"
    ".grid{stroke:#e4e4e4}\n"
    ".frame{fill:none;stroke:#bbb}\n"
    ".zero{stroke:#aaa;stroke-dasharray:3 3}\n"
    ".trace{fill:none;stroke:#1f5fbf;stroke-width:1}\n"
    ".ideal{fill:none;stroke:#999;stroke-dasharray:4 3}\n"
    ".failure{stroke:#d00;stroke-width:1}\n";

}  // namespace tq560::svg
