// Binds the board library the way the programs do and reports the outcome,
// so the tests can place it in different directory layouts.
#include <cstdio>
#include <cstring>

#include "library_startup.h"

int main(int argc, char** argv) {
    const auto by = argc > 1 && std::strcmp(argv[1], "name") == 0 ? tq560::BindBy::Name
                                                                  : tq560::BindBy::Ordinal;
    auto library = tq560::bindBoardLibrary(by);
    if (!library) return tq560::kBindFailureExitCode;
    std::printf("open=%d di=%d\n", library->TQ560_OpenDevice(0), library->TQ560_DI(0));
    return 0;
}
