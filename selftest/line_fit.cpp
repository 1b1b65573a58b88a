/*
 * Fits readings to ideal codes by least squares and derives offset, gain error and worst deviation
 * from the line; a separate helper gives the spread of repeated values. Both work in two passes,
 * means first.
 */
#include "line_fit.h"

#include <algorithm>
#include <cmath>

namespace tq560::selftest {

LineFit fitLine(const std::vector<double>& ideal, const std::vector<double>& read,
                double zeroCode) {
    const auto n = static_cast<double>(ideal.size());
    double mx = 0;
    double my = 0;
    for (std::size_t i = 0; i < ideal.size(); ++i) {
        mx += ideal[i];
        my += read[i];
    }
    mx /= n;
    my /= n;
    double sxx = 0;
    double sxy = 0;
    for (std::size_t i = 0; i < ideal.size(); ++i) {
        sxx += (ideal[i] - mx) * (ideal[i] - mx);
        sxy += (ideal[i] - mx) * (read[i] - my);
    }
    // If all ideal codes are equal, sxx is 0 and the slope falls back to 0, which shows as a gain
    // error of -100 percent.
    const double slope = sxx > 0 ? sxy / sxx : 0;
    const double intercept = my - slope * mx;
    LineFit fit;
    // With slope 1.001, intercept -1 and zeroCode 2048, the line gives 2049.048 there, an offset
    // of 1.048.
    fit.offsetLsb = intercept + slope * zeroCode - zeroCode;
    fit.gainErrorPercent = (slope - 1) * 100;
    for (std::size_t i = 0; i < ideal.size(); ++i) {
        fit.worstDeviationLsb =
            std::max(fit.worstDeviationLsb, std::fabs(read[i] - (intercept + slope * ideal[i])));
    }
    return fit;
}

double rmsAboutMean(const std::vector<double>& values) {
    if (values.empty()) return 0;
    double mean = 0;
    for (double v : values) mean += v;
    mean /= static_cast<double>(values.size());
    double sum = 0;
    for (double v : values) sum += (v - mean) * (v - mean);
    return std::sqrt(sum / static_cast<double>(values.size()));
}

}  // namespace tq560::selftest
