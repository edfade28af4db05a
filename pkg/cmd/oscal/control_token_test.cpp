/*
 * Pins down the tokens made from titles, the fallback to ID tokens, and that the order of the
 * controls has no effect. TitleToken is tested on single titles, ControlTokens on whole lists,
 * because a clash shows only among several controls.
 */
#include "pkg/cmd/oscal/control_token.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vrn::cmd::oscal {
namespace {

TEST(TitleToken, MakesAnAsciiTokenOfTheTitle) {
  struct Case {
    std::string title, want;
  };
  // In "Art. 32(1)" the dot stays, while the blank and both parentheses become "_". The cases
  // "5.1", ".5" and "-x" need "_" in front; "_x" already starts well.
  const Case cases[] = {
      {"A.5.1", "A.5.1"},
      {"5.1", "_5.1"},
      {"CC6.1", "CC6.1"},
      {" A.5.1 ", "A.5.1"},
      {"Art. 32(1)", "Art._32_1_"},
      {"§ 4", "__4"},  // one "_" for the two-byte character, one for the blank
      {".5", "_.5"},
      {"-x", "_-x"},
      {"_x", "_x"},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleToken(c.title), c.want) << c.title;
}

TEST(ControlTokens, FallBackToTheIdForEmptyAndRepeatedTitles) {
  // The seventh title equals the first control's ID token, so its count goes from 1 to 3 and it
  // falls back, although the first control keeps "A.5.1" and does not use that ID token.
  const std::vector<ControlTitle> controls = {
      {"Q29udHJvbDox", "A.5.1"},
      {"Q29udHJvbDoy", "A.5.2"},
      {"Q29udHJvbDoz", "A.5.2"},     // repeated: both fall back
      {"Q29udHJvbDo0", ""},          // empty
      {"Q29udHJvbDo1", "A 6"},       // makes "A_6" ...
      {"Q29udHJvbDo2", "A_6"},       // ... as this one does
      {"Q29udHJvbDo3", "id-Q29udHJvbDox"},  // would be another control's ID token
      {"Q29udHJvbDo4", "5.1"},
  };
  const std::map<std::string, std::string> want = {
      {"Q29udHJvbDox", "A.5.1"},
      {"Q29udHJvbDoy", "id-Q29udHJvbDoy"},
      {"Q29udHJvbDoz", "id-Q29udHJvbDoz"},
      {"Q29udHJvbDo0", "id-Q29udHJvbDo0"},
      {"Q29udHJvbDo1", "id-Q29udHJvbDo1"},
      {"Q29udHJvbDo2", "id-Q29udHJvbDo2"},
      {"Q29udHJvbDo3", "id-Q29udHJvbDo3"},
      {"Q29udHJvbDo4", "_5.1"},
  };
  EXPECT_EQ(ControlTokens(controls), want);
}

TEST(ControlTokens, DoNotDependOnTheOrderOfTheControls) {
  std::vector<ControlTitle> controls = {{"a1", "A.1"}, {"a2", "A.1"}, {"a3", "A.3"}, {"a4", "4"}};
  const auto tokens = ControlTokens(controls);
  // The result is a map by control ID, so reversing the input can change the comparison only
  // through the tokens themselves. The list has a repeated title, a unique one and one that needs
  // "_" in front.
  std::reverse(controls.begin(), controls.end());
  EXPECT_EQ(ControlTokens(controls), tokens);
}

}  // namespace
}  // namespace vrn::cmd::oscal
