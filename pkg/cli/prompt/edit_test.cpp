#include "pkg/cli/prompt/edit.h"

#include <gtest/gtest.h>

namespace vrn::prompt {
namespace {

TEST(EditTest, EditsAtTheEnd) {
  const struct {
    std::string before;
    Key key;
    std::string after;
  } cases[] = {
      {"ab", {KeyType::kCharacter, "\xc3\xa9"}, "ab\xc3\xa9"},
      {"ab", {KeyType::kBackspace, {}}, "a"},
      {"", {KeyType::kBackspace, {}}, ""},
      // Backspace takes a whole character, never part of its bytes.
      {"a\xe6\xbc\xa2", {KeyType::kBackspace, {}}, "a"},
      {"ae\xcc\x81", {KeyType::kBackspace, {}}, "a"},
      {"a\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9", {KeyType::kBackspace, {}}, "a"},
      // At the start of a line it joins the line to the one before.
      {"one\n", {KeyType::kBackspace, {}}, "one"},
      {"one\ntwo", {KeyType::kCtrlU, {}}, "one\n"},
      {"one two  ", {KeyType::kCtrlW, {}}, "one "},
      {"one\ntwo", {KeyType::kCtrlW, {}}, "one\n"},
      {"ab", {KeyType::kUp, {}}, "ab"},
  };
  for (const auto& c : cases) {
    std::string text = c.before;
    Edit(text, c.key);
    EXPECT_EQ(text, c.after) << testing::PrintToString(c.before);
  }
}

}  // namespace
}  // namespace vrn::prompt
