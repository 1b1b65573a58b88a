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
    // When the session started on the user's clock, with its UTC offset
    // ("2027-01-03T10:15:02.250+08:00"), and the machine's clock that the
    // lines' times use at that moment, in nanoseconds.
    std::string startTime;
    std::optional<std::int64_t> startClockNs;
    // The writer may write step lines (version 3): not a key of its own; a
    // reader sets it for a session of version 3.
    bool steps = false;

    bool operator==(const SessionHeader&) const = default;
};

}  // namespace tq560::recording
