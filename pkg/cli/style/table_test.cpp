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
      // Both text columns down to their header or 5 cells of text.
      {47,
       "┌────┬───────┬─────────────┬──────────────────┐\n"
       "│ ID │ NAME  │ DESCRIPTION │ CREATED          │\n"
       "├────┼───────┼─────────────┼──────────────────┤\n"
       "│ r1 │ Data… │ Backups ar… │ 2024-01-02 10:00 │\n"
       "│    │       │ second      │                  │\n"
       "│ r2 │ 漢字… │ 👨‍👩👨‍👩👨‍👩👨‍👩 f… │ 2024-01-03 11:00 │\n"
       "└────┴───────┴─────────────┴──────────────────┘"},
      // Narrower, headers are cut too, the widest column first again,
      {40,
       "┌────┬──────┬───────┬──────────────────┐\n"
       "│ ID │ NAME │ DESC… │ CREATED          │\n"
       "├────┼──────┼───────┼──────────────────┤\n"
       "│ r1 │ Dat… │ Back… │ 2024-01-02 10:00 │\n"
       "│    │      │ seco… │                  │\n"
       "│ r2 │ 漢…  │ 👨‍👩👨‍👩… │ 2024-01-03 11:00 │\n"
       "└────┴──────┴───────┴──────────────────┘"},
      // down to one character and "…".
      {35,
       "┌────┬────┬────┬──────────────────┐\n"
       "│ ID │ N… │ D… │ CREATED          │\n"
       "├────┼────┼────┼──────────────────┤\n"
       "│ r1 │ D… │ B… │ 2024-01-02 10:00 │\n"
       "│    │    │ s… │                  │\n"
       "│ r2 │ …  │ …  │ 2024-01-03 11:00 │\n"
       "└────┴────┴────┴──────────────────┘"},
      // At one character each the table would still be 35 cells wide:
      // nothing is cut.
      {34, natural},
  };
  for (const auto& c : cases) {
    Table table({"ID", "NAME", "DESCRIPTION", "CREATED"});
    table.CellStyle(Style().Padding(1, 1)).HeaderStyle(Style().Padding(1, 1));
    table.MaxWidth(c.max_width).MayCut(1, Cut::kFreeText).MayCut(2, Cut::kFreeText);
    table.AddRow({"r1", "Data loss of the archive", "Backups are not tested regularly\nsecond",
                  "2024-01-02 10:00"});
    table.AddRow({"r2", "漢字漢字漢字漢字", "👨‍👩👨‍👩👨‍👩👨‍👩 family", "2024-01-03 11:00"});
    EXPECT_EQ(table.Render(), c.rendered) << "at " << c.max_width;
  }
}

// The demo's risks and findings, as the list commands lay them out.
Table Risks() {
  Table table({"ID", "NAME", "CATEGORY", "TREATMENT", "INHERENT", "RESIDUAL"});
  table.CellStyle(Style().Padding(1, 1)).HeaderStyle(Style().Padding(1, 1));
  table.MayCut(1, Cut::kFreeText).MayCut(2, Cut::kFreeText).MayCut(3, Cut::kEnumeration);
  table.AddRow({"Umlzazo0MQ", "Customer data breach", "Security", "MITIGATED", "20", "10"});
  table.AddRow({"Umlzazo0Mg", "Cloud provider outage", "Operational", "TRANSFERRED", "12", "6"});
  table.AddRow({"Umlzazo0NA", "Key person dependency", "Organizational", "ACCEPTED", "9", "9"});
  table.AddRow({"Umlzazo0Ng", "Legacy reporting service", "Technical", "AVOIDED", "12", "1"});
  return table;
}

Table Findings() {
  Table table({"ID", "REFERENCE", "KIND", "STATUS", "PRIORITY", "DUE DATE"});
  table.CellStyle(Style().Padding(1, 1)).HeaderStyle(Style().Padding(1, 1));
  table.MayCut(2, Cut::kEnumeration).MayCut(3, Cut::kEnumeration).MayCut(4, Cut::kEnumeration);
  table.AddRow({"RmluZGluZzo0OA", "FND-001", "MAJOR_NONCONFORMITY", "OPEN", "HIGH", "Apr 30, 2024 17:00 UTC"});
  table.AddRow({"RmluZGluZzo0OQ", "FND-002", "MINOR_NONCONFORMITY", "IN_PROGRESS", "MEDIUM", "Mar 31, 2024 17:00 UTC"});
  table.AddRow({"RmluZGluZzo1MQ", "FND-004", "EXCEPTION", "RISK_ACCEPTED", "LOW", "-"});
  return table;
}

TEST_F(PlainTableTest, CutsEnumerationsOnlyAfterFreeText) {
  const struct {
    const char* name;
    Table table;
    int max_width;
    std::string rendered;
  } cases[] = {
      // The free text gives first: the treatment stays whole.
      {"risks", Risks(), 80,
       "┌────────────┬──────────────┬──────────────┬─────────────┬──────────┬──────────┐\n"
       "│ ID         │ NAME         │ CATEGORY     │ TREATMENT   │ INHERENT │ RESIDUAL │\n"
       "├────────────┼──────────────┼──────────────┼─────────────┼──────────┼──────────┤\n"
       "│ Umlzazo0MQ │ Customer da… │ Security     │ MITIGATED   │ 20       │ 10       │\n"
       "│ Umlzazo0Mg │ Cloud provi… │ Operational  │ TRANSFERRED │ 12       │ 6        │\n"
       "│ Umlzazo0NA │ Key person … │ Organizatio… │ ACCEPTED    │ 9        │ 9        │\n"
       "│ Umlzazo0Ng │ Legacy repo… │ Technical    │ AVOIDED     │ 12       │ 1        │\n"
       "└────────────┴──────────────┴──────────────┴─────────────┴──────────┴──────────┘"},
      // The free text is down to its header or 5 cells of text: the
      // treatment gives now,
      {"risks", Risks(), 68,
       "┌────────────┬───────┬──────────┬────────────┬──────────┬──────────┐\n"
       "│ ID         │ NAME  │ CATEGORY │ TREATMENT  │ INHERENT │ RESIDUAL │\n"
       "├────────────┼───────┼──────────┼────────────┼──────────┼──────────┤\n"
       "│ Umlzazo0MQ │ Cust… │ Security │ MITIGATED  │ 20       │ 10       │\n"
       "│ Umlzazo0Mg │ Clou… │ Operati… │ TRANSFERR… │ 12       │ 6        │\n"
       "│ Umlzazo0NA │ Key … │ Organiz… │ ACCEPTED   │ 9        │ 9        │\n"
       "│ Umlzazo0Ng │ Lega… │ Technic… │ AVOIDED    │ 12       │ 1        │\n"
       "└────────────┴───────┴──────────┴────────────┴──────────┴──────────┘"},
      // and below that all three, the widest first.
      {"risks", Risks(), 60,
       "┌────────────┬───────┬───────┬───────┬──────────┬──────────┐\n"
       "│ ID         │ NAME  │ CATE… │ TREA… │ INHERENT │ RESIDUAL │\n"
       "├────────────┼───────┼───────┼───────┼──────────┼──────────┤\n"
       "│ Umlzazo0MQ │ Cust… │ Secu… │ MITI… │ 20       │ 10       │\n"
       "│ Umlzazo0Mg │ Clou… │ Oper… │ TRAN… │ 12       │ 6        │\n"
       "│ Umlzazo0NA │ Key … │ Orga… │ ACCE… │ 9        │ 9        │\n"
       "│ Umlzazo0Ng │ Lega… │ Tech… │ AVOI… │ 12       │ 1        │\n"
       "└────────────┴───────┴───────┴───────┴──────────┴──────────┘"},
      // Without free text the enumerations give at once; the reference is
      // an ID and stays whole as the date does.
      {"findings", Findings(), 80,
       "┌────────────────┬───────────┬───────┬───────┬────────┬────────────────────────┐\n"
       "│ ID             │ REFERENCE │ KIND  │ STAT… │ PRIOR… │ DUE DATE               │\n"
       "├────────────────┼───────────┼───────┼───────┼────────┼────────────────────────┤\n"
       "│ RmluZGluZzo0OA │ FND-001   │ MAJO… │ OPEN  │ HIGH   │ Apr 30, 2024 17:00 UTC │\n"
       "│ RmluZGluZzo0OQ │ FND-002   │ MINO… │ IN_P… │ MEDIUM │ Mar 31, 2024 17:00 UTC │\n"
       "│ RmluZGluZzo1MQ │ FND-004   │ EXCE… │ RISK… │ LOW    │ -                      │\n"
       "└────────────────┴───────────┴───────┴───────┴────────┴────────────────────────┘"},
  };
  for (const auto& c : cases) {
    Table table = c.table;
    EXPECT_EQ(table.MaxWidth(c.max_width).Render(), c.rendered) << c.name << " at " << c.max_width;
  }
}

}  // namespace
}  // namespace vrn::style
