// The figures of an analog pair's sweep: the readings against the codes an
// ideal board would read, fitted by least squares.
#pragma once

#include <vector>

namespace tq560::selftest {

struct LineFit {
    double offsetLsb = 0;          // the fitted line's error at 0 V
    double gainErrorPercent = 0;   // its slope's, against 1
    double worstDeviationLsb = 0;  // the reading farthest from the line
};

// `ideal` and `read` in codes, one each per set point (two at least);
// `zeroCode`: the ideal code of 0 V in the input range.
LineFit fitLine(const std::vector<double>& ideal, const std::vector<double>& read, double zeroCode);

// The root mean square of the values about their mean.
double rmsAboutMean(const std::vector<double>& values);

}  // namespace tq560::selftest
