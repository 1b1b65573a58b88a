#include "standard_error.h"

#include <cstdio>

namespace tq560::platform {

void writeErrorLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// A terminal, or the desktop session's log, has the program's standard error.
void showErrorOutput(std::function<void(const std::string&)>) {}
void showErrorOutputInMessageBoxes() {}

}  // namespace tq560::platform
