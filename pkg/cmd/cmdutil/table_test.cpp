#include "pkg/cmd/cmdutil/table.h"

#include <sstream>

#include <gtest/gtest.h>

#include "pkg/cli/style/profile.h"

namespace vrn::cmdutil {
namespace {

class NewTableTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = style::CurrentProfile(); }
  void TearDown() override { style::SetProfile(saved_); }

 private:
  style::Profile saved_{};
};

Table Example() {
  Table table = NewTable({"ID", "NAME"});
  table.AddRow({"a1", "First"});
  table.AddRow({"b22", "Second"});
  return table;
}

TEST_F(NewTableTest, PlainProfileDrawsTheFrameWithoutEscapes) {
  style::SetProfile(style::Profile::kPlain);
  std::ostringstream out;
  Example().Print(out);
  EXPECT_EQ(out.str(),
            "┌─────┬────────┐\n"
            "│ ID  │ NAME   │\n"
            "├─────┼────────┤\n"
            "│ a1  │ First  │\n"
            "│ b22 │ Second │\n"
            "└─────┴────────┘\n");
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
}

TEST_F(NewTableTest, BordersInColor238AndBoldHeaders) {
  style::SetProfile(style::Profile::kAnsi256);
  const std::string grey = "\x1b[38;5;238m";
  const std::string reset = "\x1b[0m";
  const std::string bar = grey + "│" + reset;
  EXPECT_EQ(Example().Render(),
            grey + "┌─────┬────────┐" + reset + "\n" +
            bar + " \x1b[1mID\x1b[0m  " + bar + " \x1b[1mNAME\x1b[0m   " + bar + "\n" +
            grey + "├─────┼────────┤" + reset + "\n" +
            bar + " a1  " + bar + " First  " + bar + "\n" +
            bar + " b22 " + bar + " Second " + bar + "\n" +
            grey + "└─────┴────────┘" + reset);
}

TEST_F(NewTableTest, SixteenColorTerminalsGetTheNearestBasicGrey) {
  style::SetProfile(style::Profile::kAnsi16);
  const std::string text = Example().Render();
  EXPECT_EQ(text.substr(0, 5), "\x1b[90m");
  EXPECT_EQ(text.find("38;5"), std::string::npos);
}

TEST_F(NewTableTest, WideCharactersKeepColumnsAligned) {
  style::SetProfile(style::Profile::kPlain);
  Table table = NewTable({"ID", "NAME"});
  table.AddRow({"r1", "\u30ea\u30b9\u30af"});  // three wide characters: six cells
  table.AddRow({"r2", "\U0001F512 locked"});   // an emoji is two cells
  table.AddRow({"r3", "plain"});
  EXPECT_EQ(table.Render(),
            "┌────┬───────────┐\n"
            "│ ID │ NAME      │\n"
            "├────┼───────────┤\n"
            "│ r1 │ \u30ea\u30b9\u30af    │\n"
            "│ r2 │ \U0001F512 locked │\n"
            "│ r3 │ plain     │\n"
            "└────┴───────────┘");
}

}  // namespace
}  // namespace vrn::cmdutil
