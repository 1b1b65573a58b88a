// Calling a board library function on 32-bit x86, where the maker's library
// may use __stdcall (the callee pops its arguments) or __cdecl (the caller
// does). The call copies the arguments into a fresh, 16-byte aligned area and
// afterwards puts the stack pointer back from the saved frame, so the stack
// is the same after the call whichever convention the callee followed. Both
// conventions return the result in EAX and keep EBX, ESI, EDI and EBP.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__i386__)
#define TQ560_FOREIGN_CALL 1

namespace tq560 {

// Calls `function` with `count` 32-bit arguments, args[0] first.
extern "C" std::int32_t tq560CallForeign(const void* function, const std::int32_t* args,
                                         std::size_t count) __asm__("tq560_call_foreign");

}  // namespace tq560

#endif
