// The files tq560-recording reads and writes, named in UTF-8 whatever the
// system's code page.
#pragma once

#include <fstream>
#include <string>

namespace tq560::recording {

std::ifstream openInput(const std::string& path);
std::ofstream openOutput(const std::string& path);

}  // namespace tq560::recording
