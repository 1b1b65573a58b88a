// A program that calls its board library (the recording library beside it)
// until it is killed: TQ560_DO with a new word each time, so that every call
// has a line of its own with its time, about a thousand a second. After
// each call it writes on standard output, flushed, when the call ended
// (steady clock nanoseconds, the clock the recording's times are on), so
// that whoever kills it knows how far it got. Ends by itself after 30 s.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "device_library.h"
#include "executable.h"

int main() {
    using namespace std::chrono;
    std::string error;
    const auto board =
        tq560::DeviceLibrary::open(tq560::platform::executableDirectory() / tq560::kLibraryFileName,
                                   tq560::BindBy::Ordinal, error);
    if (!board) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const std::int32_t h = board->TQ560_OpenDevice(0);
    const auto until = steady_clock::now() + 30s;
    for (std::int32_t word = 0; steady_clock::now() < until; word = (word + 1) & 0xFFFF) {
        board->TQ560_DO(h, word);
        const long long ended =
            duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
        std::printf("%lld\n", ended);
        std::fflush(stdout);
        std::this_thread::sleep_for(1ms);
    }
    return 0;
}
