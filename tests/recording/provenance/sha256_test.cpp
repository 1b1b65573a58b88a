#include "sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tq560::provenance {
namespace {

// FIPS 180-2, appendix B, and its one million 'a'.
TEST(Sha256, GivesTheStandardsDigests) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [message, digest] : cases) {
        EXPECT_EQ(sha256Hex(message), digest) << message.size() << " bytes";
    }
}

// Fed in pieces of every size around a block's 64 bytes, and in pieces that
// end where the padding begins, the digest is the same.
TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
    const std::string million(1000000, 'a');
    for (const std::size_t piece : {1u, 55u, 56u, 63u, 64u, 65u, 4096u, 65537u}) {
        Sha256 hash;
        for (std::size_t at = 0; at < million.size(); at += piece) {
            hash.update(million.data() + at, std::min(piece, million.size() - at));
        }
        EXPECT_EQ(hex(hash.finish()),
                  "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0")
            << "pieces of " << piece;
    }
    const std::string message = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    Sha256 hash;
    hash.update(message.data(), 55);
    hash.update(message.data() + 55, 1);
    EXPECT_EQ(hex(hash.finish()),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
}  // namespace tq560::provenance
