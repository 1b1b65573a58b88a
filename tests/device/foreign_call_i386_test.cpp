// The 32-bit call routine against callees of both conventions, built for
// 32-bit x86 Linux and run under qemu-i386 where the kernel cannot run 32-bit
// programs itself. The routine is the same code that DeviceLibrary uses on
// 32-bit Windows. Plain checks, no GoogleTest: there is none for this target.
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "foreign_call.h"

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        ++failures;
        std::fprintf(stderr, "FAILED: %s\n", what);
    }
}

// Each argument in its own decimal place, so a lost or swapped one shows.
extern "C" __attribute__((stdcall, noinline)) std::int32_t calleePops(
    std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e,
    std::int32_t* out) {
    *out = a + b + c + d + e;
    return a * 10000 + b * 1000 + c * 100 + d * 10 + e;
}

extern "C" __attribute__((cdecl, noinline)) std::int32_t callerPops(std::int32_t a, std::int32_t b,
                                                                    std::int32_t c, std::int32_t d,
                                                                    std::int32_t e,
                                                                    std::int32_t* out) {
    *out = a + b + c + d + e;
    return a * 10000 + b * 1000 + c * 100 + d * 10 + e;
}

extern "C" __attribute__((stdcall, noinline)) std::int32_t noArguments() { return -7; }

template <class Fn>
const void* address(Fn* function) {
    return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(function));
}

std::uintptr_t stackPointer() {
    std::uintptr_t sp;
    __asm__ volatile("movl %%esp, %0" : "=r"(sp));
    return sp;
}

}  // namespace

int main() {
    volatile std::uint32_t canary = 0xC0FFEE42u;
    // Taken at the same point of every round: a convention mismatch would
    // move it by the arguments' size each round.
    std::uintptr_t firstRound = 0;
    bool resultsRight = true;
    bool stackKept = true;
    for (int round = 0; round < 100000; ++round) {
        for (const void* callee : {address(&calleePops), address(&callerPops)}) {
            std::int32_t sum = 0;
            const std::int32_t args[6] = {
                1, 2,          3,
                4, round % 10, static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(&sum))};
            const std::int32_t r = tq560::tq560CallForeign(callee, args, 6);
            resultsRight = resultsRight && r == 12340 + round % 10 && sum == 10 + round % 10;
        }
        const std::uintptr_t sp = stackPointer();
        if (round == 0) firstRound = sp;
        stackKept = stackKept && sp == firstRound;
    }
    check(resultsRight, "every argument arrives and every result returns");
    check(stackKept, "the stack pointer is the same after every call");
    check(tq560::tq560CallForeign(address(&noArguments), nullptr, 0) == -7,
          "a call without arguments");
    check(canary == 0xC0FFEE42u, "the caller's locals are untouched");
    std::printf("%d passed, %d failed\n", 4 - failures, failures);
    return failures == 0 ? 0 : 1;
}
