#include "pkg/cmd/cmdutil/separated_values.h"

#include <gtest/gtest.h>

namespace vrn::cmdutil {
namespace {

// One cell, from the JSON text the record decoder gives, as a CSV and as a
// TSV row (a second cell "x" shows where the first ends).
TEST(SeparatedValues, WritesEachCell) {
  const struct {
    std::string json;
    std::string csv;
    std::string tsv;
  } cases[] = {
      {R"("plain")", "plain,x\r\n", "plain\tx\n"},
      {R"("a,b")", "\"a,b\",x\r\n", "a,b\tx\n"},
      {R"("say \"hi\"")", "\"say \"\"hi\"\"\",x\r\n", "say \"hi\"\tx\n"},
      {R"("line\r\nnext")", "\"line\r\nnext\",x\r\n", "line\\r\\nnext\tx\n"},
      {R"("lf\nonly")", "\"lf\nonly\",x\r\n", "lf\\nonly\tx\n"},
      {R"("a\tb\\c")", "a\tb\\c,x\r\n", "a\\tb\\\\c\tx\n"},
      {R"("\u003cb\u003e \u0026")", "<b> &,x\r\n", "<b> &\tx\n"},
      {R"("Zürich 東京 🙂")", "Zürich 東京 🙂,x\r\n", "Zürich 東京 🙂\tx\n"},
      // Text a spreadsheet would run gets a leading quote, before quoting
      // and escaping.
      {R"x("=SUM(A1:A2)")x", "'=SUM(A1:A2),x\r\n", "'=SUM(A1:A2)\tx\n"},
      {R"("+1")", "'+1,x\r\n", "'+1\tx\n"},
      {R"("-2")", "'-2,x\r\n", "'-2\tx\n"},
      {R"("@user")", "'@user,x\r\n", "'@user\tx\n"},
      {R"("\tlead")", "'\tlead,x\r\n", "'\\tlead\tx\n"},
      {R"("\rlead")", "\"'\rlead\",x\r\n", "'\\rlead\tx\n"},
      {R"("=a,\"b\"")", "\"'=a,\"\"b\"\"\",x\r\n", "'=a,\"b\"\tx\n"},
      {R"("a=b")", "a=b,x\r\n", "a=b\tx\n"},
      // Numbers and booleans as JSON writes them, never guarded.
      {"-3", "-3,x\r\n", "-3\tx\n"},
      {"2.5", "2.5,x\r\n", "2.5\tx\n"},
      {"true", "true,x\r\n", "true\tx\n"},
      {"false", "false,x\r\n", "false\tx\n"},
      // Null and the empty text are empty cells; a list its compact JSON.
      {"null", ",x\r\n", "\tx\n"},
      {R"("")", ",x\r\n", "\tx\n"},
      {R"(["A","B"])", "\"[\"\"A\"\",\"\"B\"\"]\",x\r\n", "[\"A\",\"B\"]\tx\n"},
  };
  for (const auto& c : cases) {
    std::string csv, tsv;
    SeparatedValues(false, false).AppendRow(csv, {c.json, R"("x")"});
    SeparatedValues(true, false).AppendRow(tsv, {c.json, R"("x")"});
    EXPECT_EQ(csv, c.csv) << c.json;
    EXPECT_EQ(tsv, c.tsv) << c.json;
  }
}

TEST(SeparatedValues, ShowsControlsVisiblyAtATerminal) {
  std::string out;
  SeparatedValues(false, true).AppendRow(out, {R"("\u001b]0;title\u0007")", "1"});
  EXPECT_EQ(out, "^[]0;title^G,1\r\n");
}

TEST(SeparatedValues, HeaderNamesTheColumns) {
  std::string csv, tsv;
  SeparatedValues(false, false).AppendHeader(csv, {"id", "owner.fullName"});
  SeparatedValues(true, false).AppendHeader(tsv, {"id", "owner.fullName"});
  EXPECT_EQ(csv, "id,owner.fullName\r\n");
  EXPECT_EQ(tsv, "id\towner.fullName\n");
}

const RecordShape kFinding = {Text("id"), NullableText("dueDate"),
                              NullableRecord("owner", {Text("id"), Text("fullName")}), TextList("tags")};

TEST(SelectColumns, NamesFieldsAndNestedRecords) {
  const struct {
    std::string names;
    std::vector<std::string> want;
  } cases[] = {
      {"id", {"id"}},
      {"dueDate,id", {"dueDate", "id"}},
      {"owner.fullName", {"owner.fullName"}},
      {"owner,tags", {"owner.id", "owner.fullName", "tags"}},
      {" id, owner.id ", {"id", "owner.id"}},
  };
  for (const auto& c : cases) {
    auto columns = SelectColumns(kFinding, c.names);
    ASSERT_TRUE(columns) << columns.error().message();
    EXPECT_EQ(*columns, c.want) << c.names;
  }
}

TEST(SelectColumns, RefusesAnUnknownNameListingTheKnownOnes) {
  const std::string available = "\nAvailable fields:\n  id\n  dueDate\n  owner\n  owner.id\n  owner.fullName\n  tags";
  for (const auto& [names, unknown] : std::vector<std::pair<std::string, std::string>>{
           {"id,nope", "nope"}, {"owner.name", "owner.name"}, {"id.x", "id.x"}, {"id,", ""}, {"", ""}, {"id, ,name", ""}}) {
    auto columns = SelectColumns(kFinding, names);
    ASSERT_FALSE(columns) << names;
    const std::string headline = unknown.empty() ? "--fields needs one or more fields, comma-separated"
                                                 : "unknown field \"" + unknown + "\" for --fields";
    EXPECT_EQ(columns.error().message(), headline + available);
  }
}

TEST(ColumnCells, GivesEachColumnsJSONText) {
  const Json record = Json::parse(R"({"id":"F1","dueDate":null,"owner":{"id":"P1","fullName":"Ann <A>"},"tags":["a"]})");
  auto cells = ColumnCells(record, {"owner.fullName", "dueDate", "tags", "id"});
  ASSERT_TRUE(cells);
  EXPECT_EQ(*cells, (std::vector<std::string>{R"("Ann \u003cA\u003e")", "null", R"(["a"])", R"("F1")"}));

  auto of_null = ColumnCells(Json::parse(R"({"owner":null})"), {"owner.id"});
  ASSERT_TRUE(of_null);
  EXPECT_EQ(*of_null, std::vector<std::string>{"null"});
}

}  // namespace
}  // namespace vrn::cmdutil
