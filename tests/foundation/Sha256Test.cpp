// The digest of the standard's own examples, whether the bytes come whole or in pieces of any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/Sha256.h"

namespace {

std::string Hex(const Sha256Digest& digest) {
  std::string text;
  char pair[3];
  for (uint8_t byte : digest) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

// The published examples: the empty message, one block, a message whose padding spills into a second block, and
// a million bytes.
struct Sha256Case {
  std::string message;
  const char* digest;
};
const Sha256Case kSha256Cases[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256, GivesThePublishedDigests) {
  for (const Sha256Case& c : kSha256Cases) {
    CSha256 digest;
    digest.Add(c.message.data(), c.message.size());
    EXPECT_EQ(Hex(digest.Finish()), c.digest) << c.message.size() << " bytes";
  }
}

TEST(Sha256, GivesTheSameDigestForTheBytesFedInPieces) {
  for (const Sha256Case& c : kSha256Cases)
    for (size_t piece : {1u, 3u, 63u, 64u, 65u, 1000u}) {
      CSha256 digest;
      for (size_t at = 0; at < c.message.size(); at += piece)
        digest.Add(c.message.data() + at, std::min(piece, c.message.size() - at));
      EXPECT_EQ(Hex(digest.Finish()), c.digest) << c.message.size() << " bytes in pieces of " << piece;
    }
}

TEST(Sha256, StartsAgainAfterReset) {
  CSha256 digest;
  digest.Add("xyz", 3);
  digest.Finish();
  digest.Reset();
  digest.Add("abc", 3);
  EXPECT_EQ(Hex(digest.Finish()), kSha256Cases[1].digest);
}

}  // namespace
