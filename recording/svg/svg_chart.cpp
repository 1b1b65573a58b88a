/*
 * Builds the text pieces of an SVG chart: markup-safe strings, a polyline's point list and the
 * pixel positions of values on an axis.
 */
#include "svg_chart.h"

#include <cmath>

namespace tq560::svg {

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void Points::add(int x, int y) {
    const std::size_t n = points_.size();
    if (n > 0 && points_[n - 1] == std::pair{x, y}) return;
    // A third point at the same height moves the run's end: (0,5), (3,5), (9,5) is kept as (0,5),
    // (9,5).
    if (n >= 2 && points_[n - 1].second == y && points_[n - 2].second == y) {
        points_[n - 1].first = x;
        return;
    }
    points_.emplace_back(x, y);
}

std::string Points::text() const {
    std::string out;
    for (const auto& [x, y] : points_) {
        if (!out.empty()) out += ' ';
        out += std::to_string(x) + "," + std::to_string(y);
    }
    return out;
}

// hi must differ from lo; a value beyond them lands outside the axis. With lo 0, hi 10, top 20 and
// height 100, 7.5 gives share 0.25 and pixel 45.
int Axis::y(double v) const {
    const double share = (hi - v) / (hi - lo);
    return top + static_cast<int>(std::lround(share * height));
}

int Axis::x(double v) const {
    const double share = (v - lo) / (hi - lo);
    return top + static_cast<int>(std::lround(share * height));
}

}  // namespace tq560::svg
