/*
 * Fetches the last-call text from the test library's module already loaded in this process.
 */
#include "loaded_library.h"

#include <windows.h>

#include <array>
#include <cstdint>

namespace tq560::test {

std::string lastCallOfLoaded(const std::filesystem::path& library) {
    using LastCallFn = void (*)(char*, int);
    // Zero-filled, so the result is an empty string if the export is not found.
    std::array<char, 160> text{};
    // Finds the module already loaded, without loading it.
    HMODULE m = GetModuleHandleW(library.c_str());
    // GetModuleHandleW adds no reference, so there is nothing to release; the module's owner must
    // keep it loaded during the call.
    if (!m) return "(library not loaded)";
    auto fn = reinterpret_cast<LastCallFn>(
        reinterpret_cast<std::uintptr_t>(GetProcAddress(m, "TQ560Test_LastCall")));
    if (fn) fn(text.data(), static_cast<int>(text.size()));
    return text.data();
}

}  // namespace tq560::test
