/*
 * Loads the board library; on failure it builds one line, so standard error and the optional
 * callback get the same text, in that order.
 */
#include "library_startup.h"

#include "executable.h"
#include "standard_error.h"

namespace tq560 {

std::unique_ptr<DeviceLibrary> bindBoardLibrary(BindBy by, const BindFailureReport& alsoShow) {
    std::string error;
    auto library = loadBoardLibrary(by, error);
    if (library) return library;
    const std::string line = platform::programName() + ": " + error;
    platform::writeErrorLine(line);
    if (alsoShow) alsoShow(line);
    return nullptr;
}

}  // namespace tq560
