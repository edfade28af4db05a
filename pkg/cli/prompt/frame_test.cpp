#include "pkg/cli/prompt/frame.h"

#include <gtest/gtest.h>

namespace vrn::prompt {
namespace {

TEST(FrameTest, RedrawsOverTheLastBlock) {
  Frame frame;
  // The first block starts where the cursor is; the cursor ends after "> ab".
  EXPECT_EQ(frame.Draw({"Title", "> ab"}, 1, 4, 80), "\r\x1b[J" "Title\r\n> ab\r\x1b[4C");
  // The next one goes back up one row first.
  EXPECT_EQ(frame.Draw({"Title", "> abc"}, 1, 5, 80),
            "\x1b[1A\r\x1b[J" "Title\r\n> abc\r\x1b[5C");
  EXPECT_EQ(frame.Clear(), "\x1b[1A\r\x1b[J");
}

TEST(FrameTest, PlacesTheCursorAboveLowerLines) {
  Frame frame;
  // Cursor on the second of three lines, in column 0.
  EXPECT_EQ(frame.Draw({"T", "> x", "help"}, 1, 0, 80), "\r\x1b[J" "T\r\n> x\r\nhelp\x1b[1A\r");
  EXPECT_EQ(frame.Clear(), "\x1b[1A\r\x1b[J");
}

TEST(FrameTest, CountsWrappedRowsWithoutEscapes) {
  Frame frame;
  // "\x1b[1m" takes no room: the title fills one 10-cell row exactly; the
  // second line takes two rows and the cursor sits at its end.
  const std::string title = "\x1b[1m0123456789\x1b[0m";
  EXPECT_EQ(frame.Draw({title, "> abcdefghij"}, 1, 12, 10),
            "\r\x1b[J" + title + "\r\n> abcdefghij\r\x1b[2C");
  EXPECT_EQ(frame.Clear(), "\x1b[2A\r\x1b[J");
}

TEST(FrameTest, ForgetStartsAfresh) {
  Frame frame;
  frame.Draw({"T", "> x"}, 1, 3, 80);
  frame.Forget();
  EXPECT_EQ(frame.Clear(), "\r\x1b[J");
}

}  // namespace
}  // namespace vrn::prompt
