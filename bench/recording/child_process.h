// A program run to its end, its output thrown away, with what it cost.
#pragma once

#include <string>
#include <vector>

namespace tq560::bench {

struct ChildCost {
    bool ran = false;
    int exitCode = -1;
    double seconds = 0;
    // The peak resident memory of the child alone.
    double peakMegabytes = 0;
};

// `environment` entries ("NAME=value") are added to the bench's own.
ChildCost runChild(const std::vector<std::string>& command,
                   const std::vector<std::string>& environment = {});

}  // namespace tq560::bench
