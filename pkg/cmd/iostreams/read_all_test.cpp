#include "pkg/cmd/iostreams/read_all.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace vrn::iostreams {
namespace {

TEST(ReadAllTest, GivesEveryByteUnchanged) {
  for (const std::string& input : {std::string(), std::string("# Hello\n\n"), std::string("a\0b\r\n", 5),
                                   std::string(3 * 65536 + 17, 'x')}) {
    std::istringstream in(input);
    auto text = ReadAll(in);
    ASSERT_TRUE(text.has_value()) << text.error().message();
    EXPECT_EQ(*text, input);
  }
}

TEST(ReadAllTest, StartsWhereTheStreamStands) {
  std::istringstream in("first\nrest\n");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(ReadAll(in).value(), "rest\n");
}

TEST(ReadAllTest, AFailingReadGivesTheSystemsReason) {
  // Opening a directory succeeds; reading it fails with EISDIR.
  std::ifstream in("/");
  ASSERT_TRUE(in.is_open());
  auto text = ReadAll(in);
  ASSERT_FALSE(text.has_value());
  EXPECT_EQ(text.error().message(), "is a directory");
}

}  // namespace
}  // namespace vrn::iostreams
