/*
 * Gathers the facts for a session header, and takes the library's size and SHA-256 in one pass
 * over the file.
 */
#include "provenance.h"

#include <climits>
#include <fstream>
#include <vector>

#include "executable.h"
#include "sha256.h"
#include "utf8_path.h"

namespace tq560::provenance {

recording::SessionHeader sessionHeader(const std::filesystem::path& library,
                                       std::string_view board) {
    recording::SessionHeader header;
    header.board = board;
    header.program = platform::programName();
    header.system = systemName();
    header.bits = programBits();
    header.library = platform::utf8Of(library.filename());
    // A library that cannot be read leaves its size missing and its hash empty; the other fields
    // are still filled.
    if (const std::optional<FileDigest> digest = digestFile(library)) {
        header.librarySize = digest->size;
        header.librarySha256 = digest->sha256;
    }
    header.libraryVersion = fileVersion(library);
    header.recorder = suiteVersion();
    return header;
}

std::string_view suiteVersion() { return TQ_SUITE_VERSION; }

int programBits() { return static_cast<int>(sizeof(void*) * CHAR_BIT); }

std::optional<FileDigest> digestFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Sha256 hash;
    FileDigest digest;
    std::vector<char> chunk(1 << 16);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // A file of 100000 bytes comes as 65536 and then 34464; the second read fails, but its
        // bytes still count.
        const auto n = static_cast<std::size_t>(in.gcount());
        hash.update(chunk.data(), n);
        digest.size += n;
    }
    // Only the end of the file shows that all of it was hashed; a read error gives no digest.
    if (!in.eof()) return std::nullopt;
    digest.sha256 = hex(hash.finish());
    return digest;
}

}  // namespace tq560::provenance
