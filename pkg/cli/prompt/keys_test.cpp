#include "pkg/cli/prompt/keys.h"

#include <gtest/gtest.h>

namespace vrn::prompt {
namespace {

struct Case {
  std::string_view bytes;
  KeyType type;
  size_t length;
  std::string_view text = {};
};

TEST(DecodeKeyTest, DecodesWhatTerminalsSend) {
  const Case cases[] = {
      {"a", KeyType::kCharacter, 1, "a"},
      {"ab", KeyType::kCharacter, 1, "a"},
      {"\xc3\xa9x", KeyType::kCharacter, 2, "\xc3\xa9"},
      {"\xe6\xbc\xa2", KeyType::kCharacter, 3, "\xe6\xbc\xa2"},
      {"\xf0\x9f\x98\x80", KeyType::kCharacter, 4, "\xf0\x9f\x98\x80"},
      {"\r", KeyType::kEnter, 1},
      {"\n", KeyType::kEnter, 1},
      {"\x7f", KeyType::kBackspace, 1},
      {"\x08", KeyType::kBackspace, 1},
      {"\t", KeyType::kTab, 1},
      {"\x03", KeyType::kCtrlC, 1},
      {"\x04", KeyType::kCtrlD, 1},
      {"\x05", KeyType::kCtrlE, 1},
      {"\x15", KeyType::kCtrlU, 1},
      {"\x17", KeyType::kCtrlW, 1},
      {"\x1a", KeyType::kCtrlZ, 1},
      {"\x01", KeyType::kOther, 1},
      {"\x1b[A", KeyType::kUp, 3},
      {"\x1b[B", KeyType::kDown, 3},
      {"\x1b[C", KeyType::kRight, 3},
      {"\x1b[D", KeyType::kLeft, 3},
      {"\x1bOA", KeyType::kUp, 3},
      {"\x1b[1;5D", KeyType::kLeft, 6},  // Ctrl+Left is still left
      {"\x1b[3~", KeyType::kOther, 4},   // Delete
      {"\x1b\r", KeyType::kEscape, 1},   // Esc, then Enter follows
      {"\xff", KeyType::kOther, 1},      // not UTF-8
      {"\xc3(", KeyType::kOther, 1},     // lead byte without continuation
      {"\xc2\x85", KeyType::kOther, 2},  // a C1 control character
  };
  for (const Case& c : cases) {
    auto decoded = DecodeKey(c.bytes, false);
    ASSERT_TRUE(decoded) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded->key.type, c.type) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded->length, c.length) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded->key.text, c.text) << testing::PrintToString(c.bytes);
  }
}

TEST(DecodeKeyTest, WaitsForTheRestOfAKeyUnlessNothingMoreComes) {
  const Case cut_off[] = {
      {"\x1b", KeyType::kEscape, 1},
      {"\x1b[", KeyType::kEscape, 1},
      {"\x1b[1;5", KeyType::kEscape, 1},
      {"\x1bO", KeyType::kEscape, 1},
      {"\xe6\xbc", KeyType::kOther, 2},
  };
  for (const Case& c : cut_off) {
    EXPECT_FALSE(DecodeKey(c.bytes, false)) << testing::PrintToString(c.bytes);
    auto decoded = DecodeKey(c.bytes, true);
    ASSERT_TRUE(decoded) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded->key.type, c.type) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded->length, c.length) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace vrn::prompt
