// What a recording was made with, for the header of each session
// (recording/FORMAT.md): the program, the operating system, 32 or 64 bits,
// the board library that answered (file name, size, SHA-256, version
// resource) and the suite's version. Collected once a session, never per
// call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "session_header.h"

namespace tq560::provenance {

// The header of a session whose board library is `library`: everything
// above that can be told, and `board` when it is known.
recording::SessionHeader sessionHeader(const std::filesystem::path& library,
                                       std::string_view board = {});

// The project's version, "2026.12".
std::string_view suiteVersion();
// 32 or 64: the running program's.
int programBits();

struct FileDigest {
    std::uint64_t size = 0;
    std::string sha256;
};
// Read in chunks; nullopt when the file cannot be read.
std::optional<FileDigest> digestFile(const std::filesystem::path& file);

// Each platform's part, in posix/ and win32/:

// The operating system with its version: "Linux 6.1.0-18-amd64 x86_64",
// "Windows 10.0.19045"; empty when the system does not say.
std::string systemName();
// The file version in the file's version resource, "1.0.3.7"; empty when
// it has none, as every library on Linux.
std::string fileVersion(const std::filesystem::path& file);

}  // namespace tq560::provenance
