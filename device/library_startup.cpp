#include "library_startup.h"

#include <cstdio>

namespace tq560 {

std::unique_ptr<DeviceLibrary> bindBoardLibrary(BindBy by, const BindFailureReport& alsoShow) {
    std::string error;
    auto library = loadBoardLibrary(by, error);
    if (library) return library;
    const std::string line = programName() + ": " + error;
    std::fputs((line + "\n").c_str(), stderr);
    std::fflush(stderr);
    if (alsoShow) alsoShow(line);
    return nullptr;
}

}  // namespace tq560
