#include "pkg/cli/style/style.h"

#include <gtest/gtest.h>

namespace vrn::style {
namespace {

TEST(StyleTest, EscapesFollowTheProfile) {
  const Style bold_grey = Style().Bold().Foreground(238);
  EXPECT_EQ(bold_grey.Render("x", Profile::kAnsi256), "\x1b[1;38;5;238mx\x1b[0m");
  EXPECT_EQ(bold_grey.Render("x", Profile::kAnsi16), "\x1b[1;90mx\x1b[0m");
  EXPECT_EQ(bold_grey.Render("x", Profile::kPlain), "x");
  EXPECT_EQ(Style().Foreground(88).Render("x", Profile::kAnsi16), "\x1b[31mx\x1b[0m");
  EXPECT_EQ(Style().Bold().Render("x", Profile::kAnsi16), "\x1b[1mx\x1b[0m");
  EXPECT_EQ(Style().Render("x", Profile::kAnsi256), "x");
}

TEST(StyleTest, FixedWidthFillsWithSpacesOutsideTheEscapes) {
  const Style label = Style().Foreground(242).Width(8);
  EXPECT_EQ(label.Render("Name:", Profile::kAnsi256), "\x1b[38;5;242mName:\x1b[0m   ");
  EXPECT_EQ(label.Render("Name:", Profile::kPlain), "Name:   ");
  // Width counts terminal cells, and longer text is kept whole.
  EXPECT_EQ(label.Render("\u6f22\u5b57", Profile::kPlain), "\u6f22\u5b57    ");
  EXPECT_EQ(label.Render("Description:", Profile::kPlain), "Description:");
}

TEST(StyleTest, PaddingIsPartOfTheWidth) {
  const Style cell = Style().Bold().Padding(1, 1);
  EXPECT_EQ(cell.Render("ID", Profile::kAnsi256), " \x1b[1mID\x1b[0m ");
  EXPECT_EQ(cell.Width(6).Render("ID", Profile::kPlain), " ID   ");
  EXPECT_EQ(cell.Width(6).Render("", Profile::kAnsi256), "      ");
}

TEST(StyleTest, StylesEachLineOnItsOwn) {
  EXPECT_EQ(Style().Bold().Width(3).Render("a\nbc", Profile::kAnsi16),
            "\x1b[1ma\x1b[0m  \n\x1b[1mbc\x1b[0m ");
}

}  // namespace
}  // namespace vrn::style
