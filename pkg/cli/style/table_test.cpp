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

TEST_F(PlainTableTest, CutsTextColumnsToFitTheWidth) {
  const std::string natural =
      "┌────┬──────────────────────────┬──────────────────────────────────┬──────────────────┐\n"
      "│ ID │ NAME                     │ DESCRIPTION                      │ CREATED          │\n"
      "├────┼──────────────────────────┼──────────────────────────────────┼──────────────────┤\n"
      "│ r1 │ Data loss of the archive │ Backups are not tested regularly │ 2024-01-02 10:00 │\n"
      "│    │                          │ second                           │                  │\n"
      "│ r2 │ 漢字漢字漢字漢字         │ 👨‍👩👨‍👩👨‍👩👨‍👩 family                  │ 2024-01-03 11:00 │\n"
      "└────┴──────────────────────────┴──────────────────────────────────┴──────────────────┘";
  const struct {
    int max_width;
    std::string rendered;
  } cases[] = {
      {0, natural},
      {200, natural},
      {88, natural},  // exactly as wide
      // The widest column gives first, so both text columns end up alike.
      {60,
       "┌────┬────────────────┬─────────────────┬──────────────────┐\n"
       "│ ID │ NAME           │ DESCRIPTION     │ CREATED          │\n"
       "├────┼────────────────┼─────────────────┼──────────────────┤\n"
       "│ r1 │ Data loss of … │ Backups are no… │ 2024-01-02 10:00 │\n"
       "│    │                │ second          │                  │\n"
       "│ r2 │ 漢字漢字漢字…  │ 👨‍👩👨‍👩👨‍👩👨‍👩 family │ 2024-01-03 11:00 │\n"
       "└────┴────────────────┴─────────────────┴──────────────────┘"},
      // A wide character that does not fit leaves a blank; DESCRIPTION is
      // down to its header.
      {50,
       "┌────┬──────────┬─────────────┬──────────────────┐\n"
       "│ ID │ NAME     │ DESCRIPTION │ CREATED          │\n"
       "├────┼──────────┼─────────────┼──────────────────┤\n"
       "│ r1 │ Data lo… │ Backups ar… │ 2024-01-02 10:00 │\n"
       "│    │          │ second      │                  │\n"
       "│ r2 │ 漢字漢…  │ 👨‍👩👨‍👩👨‍👩👨‍👩 f… │ 2024-01-03 11:00 │\n"
       "└────┴──────────┴─────────────┴──────────────────┘"},
      // No column goes below its header or 5 cells of text, even if the
      // table then stays too wide.
      {40,
       "┌────┬───────┬─────────────┬──────────────────┐\n"
       "│ ID │ NAME  │ DESCRIPTION │ CREATED          │\n"
       "├────┼───────┼─────────────┼──────────────────┤\n"
       "│ r1 │ Data… │ Backups ar… │ 2024-01-02 10:00 │\n"
       "│    │       │ second      │                  │\n"
       "│ r2 │ 漢字… │ 👨‍👩👨‍👩👨‍👩👨‍👩 f… │ 2024-01-03 11:00 │\n"
       "└────┴───────┴─────────────┴──────────────────┘"},
      // ID and CREATED alone take 27 cells: cutting could not make it fit.
      {26, natural},
  };
  for (const auto& c : cases) {
    Table table({"ID", "NAME", "DESCRIPTION", "CREATED"});
    table.CellStyle(Style().Padding(1, 1)).HeaderStyle(Style().Padding(1, 1));
    table.MaxWidth(c.max_width).MayCut(1).MayCut(2);
    table.AddRow({"r1", "Data loss of the archive", "Backups are not tested regularly\nsecond",
                  "2024-01-02 10:00"});
    table.AddRow({"r2", "漢字漢字漢字漢字", "👨‍👩👨‍👩👨‍👩👨‍👩 family", "2024-01-03 11:00"});
    EXPECT_EQ(table.Render(), c.rendered) << "at " << c.max_width;
  }
}

}  // namespace
}  // namespace vrn::style
