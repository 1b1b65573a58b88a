// Binds the board library the way the programs do and reports the outcome,
// so the tests can place it in different directory layouts.
#include <cstdio>
#include <cstring>

#include "device_library.h"

int main(int argc, char** argv) {
    const auto by = argc > 1 && std::strcmp(argv[1], "name") == 0 ? tq560::BindBy::Name
                                                                  : tq560::BindBy::Ordinal;
    std::string error;
    auto library = tq560::loadBoardLibrary(by, error);
    if (!library) {
        std::fprintf(stderr, "%s: %s\n", tq560::programName().c_str(), error.c_str());
        return tq560::kBindFailureExitCode;
    }
    std::printf("open=%d di=%d\n", library->TQ560_OpenDevice(0), library->TQ560_DI(0));
    return 0;
}
