/*
 * Fetches the last-call text from the copy of the test library already loaded in this process,
 * without loading one itself.
 */
#include "loaded_library.h"

#include <dlfcn.h>

#include <array>
#include <cstdint>

namespace tq560::test {

std::string lastCallOfLoaded(const std::filesystem::path& library) {
    using LastCallFn = void (*)(char*, int);
    std::array<char, 160> text{};
    // A successful RTLD_NOLOAD still adds a reference, which dlclose below gives back.
    void* h = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return "(library not loaded)";
    auto fn = reinterpret_cast<LastCallFn>(
        reinterpret_cast<std::uintptr_t>(dlsym(h, "TQ560Test_LastCall")));
    if (fn) fn(text.data(), static_cast<int>(text.size()));
    dlclose(h);
    return text.data();
}

}  // namespace tq560::test
