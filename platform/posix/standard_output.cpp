#include "standard_output.h"

#include <cstdio>

namespace tq560::platform {

void writeOutput(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace tq560::platform
