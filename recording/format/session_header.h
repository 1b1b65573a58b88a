// What a session's header line says (recording/FORMAT.md, "The header"):
// the board, and what the recording was made with. Empty texts and a zero
// or missing number are facts the writer did not know; they are left out of
// the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tq560::recording {

struct SessionHeader {
    std::string board;
    // The program that called the board, without its extension.
    std::string program;
    // The operating system and its version: "Linux 6.1.0-18-amd64 x86_64".
    std::string system;
    // 32 or 64: the program's, which a board library must match.
    int bits = 0;
    // The board library that answered: its file name, size, SHA-256 (lower
    // case hex) and, on Windows, the version in its version resource.
    std::string library;
    std::optional<std::uint64_t> librarySize;
    std::string librarySha256;
    std::string libraryVersion;
    // The version of the suite whose library wrote the recording.
    std::string recorder;

    bool operator==(const SessionHeader&) const = default;
};

}  // namespace tq560::recording
