#include "pkg/cli/text/grapheme.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vrn::text {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(GraphemesTest, SplitsIntoUserPerceivedCharacters) {
  EXPECT_THAT(Graphemes(""), IsEmpty());
  EXPECT_THAT(Graphemes("ab"), ElementsAre("a", "b"));
  // e with a combining acute accent, then a wide character.
  EXPECT_THAT(Graphemes("e\u0301\u6f22"), ElementsAre("e\u0301", "\u6f22"));
  // A family emoji joined with zero-width joiners is one character.
  EXPECT_THAT(Graphemes("\U0001F468\u200D\U0001F469\u200D\U0001F467x"),
              ElementsAre("\U0001F468\u200D\U0001F469\u200D\U0001F467", "x"));
}

TEST(GraphemesTest, InvalidBytesStandAlone) {
  EXPECT_THAT(Graphemes("a\xff\xc3"), ElementsAre("a", "\xff", "\xc3"));
}

}  // namespace
}  // namespace vrn::text
