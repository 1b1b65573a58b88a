// tq560's --help, one text for both forms.
#pragma once

#include <string>

namespace tq560 {

std::string demoHelp();

}  // namespace tq560
