// A wiring file: another harness than the loopback cable, in TOML (README,
// "The wiring file"). What the file does not name is not wired; limits it
// does not name keep their defaults.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "wiring.h"

namespace tq560::selftest {

struct WiringRead {
    std::optional<Wiring> wiring;
    // When there is no wiring: one line, "<file>:<line>: <what is wrong>".
    std::string error;
};

WiringRead parseWiring(std::string_view text, const std::string& fileName);
WiringRead readWiringFile(const std::filesystem::path& file);

}  // namespace tq560::selftest
