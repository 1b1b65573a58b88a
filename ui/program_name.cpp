/*
 * Passes on the program's name as the platform layer reports it.
 */
#include <string>

#include "application.h"
#include "executable.h"

namespace ui {

std::string programName() { return tq560::platform::programName(); }

}  // namespace ui
