// The C face of a board library, shared by the simulated board and the
// recording library: each of the 15 functions hands the call to callBoard,
// which the library defines once, over the Device that answers it.
#pragma once

#include <cstdint>

#include "device.h"

namespace tq560 {

using BoardCall = std::int32_t (*)(Device& device, void* context);

// Runs `call` on the library's device. Nothing thrown may leave it: a call
// that throws returns -1.
std::int32_t callBoard(BoardCall call, void* context) noexcept;

}  // namespace tq560
