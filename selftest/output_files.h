// Where a run's report and recording go: the report named on the command
// line, or a new one named by date and time in "TQ560 self-tests" in the
// user's documents; the recording of the run's calls beside the report.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tq560::selftest {

struct OutputFiles {
    std::filesystem::path report;
    std::filesystem::path recording;
};

// `stamp`: "YYYYMMDD-HHMMSS". nullopt with one line in `error` when the
// default folder cannot be told or made.
std::optional<OutputFiles> outputFiles(const std::string& reportOption, const std::string& stamp,
                                       std::string& error);

}  // namespace tq560::selftest
