/*
 * Compares OneLine and Trimmed with exact expected texts, blank-only input included.
 */
#include "pkg/cmd/oscal/text.h"

#include <gtest/gtest.h>

namespace vrn::cmd::oscal {
namespace {

TEST(OneLine, FoldsBreaksAndBlankRunsAndTrims) {
  struct Case {
    std::string in, want;
  };
  // The umlauts show that the bytes of multi-byte characters pass through unchanged; "\r\n" must
  // give one space, not two.
  const Case cases[] = {
      {"Access control", "Access control"},
      {"  Access\n\ncontrol \t", "Access control"},
      {"line one\r\nline two", "line one line two"},
      {"über  größe", "über größe"},
      {" \n\t ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OneLine(c.in), c.want) << c.in;
}

TEST(Trimmed, KeepsInnerLineBreaks) {
  EXPECT_EQ(Trimmed("\n  First paragraph.\n\nSecond.  \n"), "First paragraph.\n\nSecond.");
  EXPECT_EQ(Trimmed(" \n "), "");
}

}  // namespace
}  // namespace vrn::cmd::oscal
