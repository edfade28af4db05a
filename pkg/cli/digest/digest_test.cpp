#include "pkg/cli/digest/digest.h"

#include <gtest/gtest.h>

namespace vrn::digest {
namespace {

// The test vectors of FIPS 180-2 for "abc" and the empty message.
TEST(Digest, GivesTheStandardVectors) {
  struct Case {
    Algorithm algorithm;
    std::string_view input;
    std::string_view hex;
  };
  for (const Case& c : {
           Case{Algorithm::kSha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
           Case{Algorithm::kSha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
           Case{Algorithm::kSha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
       }) {
    auto hex = HexOf(c.algorithm, c.input);
    ASSERT_TRUE(hex) << hex.error().message();
    EXPECT_EQ(*hex, c.hex) << c.input;
  }
}

TEST(Digest, TakesItsInputInPieces) {
  auto digest = Digest::Start(Algorithm::kSha256);
  ASSERT_TRUE(digest);
  digest->Update("a");
  digest->Update("");
  digest->Update("bc");
  EXPECT_EQ(digest->Hex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Digest, RestartsForANewInputOfTheSameAlgorithm) {
  auto digest = Digest::Start(Algorithm::kSha1);
  ASSERT_TRUE(digest);
  // Restarted both after a finished digest and in the middle of one.
  digest->Update("first");
  EXPECT_EQ(digest->Hex().size(), 40u);
  digest->Restart();
  digest->Update("abc");
  EXPECT_EQ(digest->Hex(), "a9993e364706816aba3e25717850c26c9cd0d89d");
  digest->Restart();
  digest->Update("left over");
  digest->Restart();
  EXPECT_EQ(digest->Hex(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Digest, SaysWhyTheLibraryIsMissing) {
  Status loaded = LoadCryptoLibraryForTests("libcrypto-missing.so.3");
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().message(),
            "cannot load the hash library: libcrypto-missing.so.3: cannot open shared object file: "
            "No such file or directory");
}

}  // namespace
}  // namespace vrn::digest
