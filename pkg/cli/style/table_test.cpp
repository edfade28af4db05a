#include "pkg/cli/style/table.h"

#include <gtest/gtest.h>

namespace vrn::style {
namespace {

// The look the table has without styles; colours are covered where the
// command tables are built.
class PlainTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentProfile();
    SetProfile(Profile::kPlain);
  }
  void TearDown() override { SetProfile(saved_); }

 private:
  Profile saved_{};
};

TEST_F(PlainTableTest, MultiLineCellsMakeTallRows) {
  Table table({"ID", "NOTE"});
  table.CellStyle(Style().Padding(1, 1)).HeaderStyle(Style().Padding(1, 1));
  table.AddRow({"s1", "first\nsecond line"});
  table.AddRow({"s2", "tab\there"});
  EXPECT_EQ(table.Render(),
            "┌────┬─────────────┐\n"
            "│ ID │ NOTE        │\n"
            "├────┼─────────────┤\n"
            "│ s1 │ first       │\n"
            "│    │ second line │\n"
            "│ s2 │ tab    here │\n"
            "└────┴─────────────┘");
}

TEST_F(PlainTableTest, ShortRowsGetEmptyCells) {
  Table table({"A", "B"});
  table.AddRow({"x"});
  table.AddRow({"y", "z", "extra"});
  EXPECT_EQ(table.Render(),
            "┌─┬─┬─────┐\n"
            "│A│B│     │\n"
            "├─┼─┼─────┤\n"
            "│x│ │     │\n"
            "│y│z│extra│\n"
            "└─┴─┴─────┘");
}

}  // namespace
}  // namespace vrn::style
