#include "pkg/cmd/cmdutil/list_page.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/api/scripted_sender_for_tests.h"
#include "pkg/cli/style/profile.h"

namespace vrn::cmdutil {
namespace {

const ListDefinition kRisks = {
    .document = "query($id: ID!, $first: Int, $after: CursorKey) { ... }",
    .things = "risks",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "risks",
    .order_fields = {},
    .declared = nullptr,
    .record = {Text("id"), Int("score"), NullableText("note"), NullableRecord("owner", {Text("name")}),
               TextList("tags")},
    .columns = {{.header = "ID", .field = "id"}, {.header = "OWNER", .field = "owner.name"}},
};

// One answer: the risks connection under an organization node.
std::string Answer(const std::string& total, const std::string& edges, const std::string& page_info = "null") {
  return R"({"data":{"node":{"__typename":"Organization","risks":{"totalCount":)" + total + R"(,"edges":[)" + edges +
         R"(],"pageInfo":)" + page_info + "}}}}";
}

struct Listed {
  Result<api::PaginatedCount> count;
  std::string text;  // the pieces joined, or the table rendered
  size_t requests = 0;
};

Listed ListJSON(const std::vector<Result<std::string>>& bodies, int64_t limit = 30) {
  api::ScriptedSender sender(bodies);
  Listed listed;
  std::vector<std::string> pieces;
  auto reader = ListPageReader::ForJSON(kRisks, "org-1", pieces);
  listed.count = api::Paginate(sender, kRisks.document, {{"id", "org-1"}}, limit, reader);
  if (listed.count) ListPageReader::CloseJSON(pieces, listed.count->records);
  for (const std::string& piece : pieces) listed.text += piece;
  listed.requests = sender.sent.size();
  return listed;
}

Listed ListTable(const std::vector<Result<std::string>>& bodies, int64_t limit = 30) {
  api::ScriptedSender sender(bodies);
  Listed listed;
  style::SetProfile(style::Profile::kPlain);
  Table table = NewTable({"ID", "OWNER"});
  auto reader = ListPageReader::ForTable(kRisks, "org-1", table);
  listed.count = api::Paginate(sender, kRisks.document, {{"id", "org-1"}}, limit, reader);
  listed.text = table.Render();
  listed.requests = sender.sent.size();
  return listed;
}

Listed ListRows(const std::vector<Result<std::string>>& bodies, const std::vector<std::string>& columns,
                int64_t limit = 30) {
  api::ScriptedSender sender(bodies);
  Listed listed;
  std::vector<std::string> pieces;
  const SeparatedValues rows(false, false);
  auto reader = ListPageReader::ForRows(kRisks, "org-1", columns, rows, pieces);
  listed.count = api::Paginate(sender, kRisks.document, {{"id", "org-1"}}, limit, reader);
  for (const std::string& piece : pieces) listed.text += piece;
  listed.requests = sender.sent.size();
  return listed;
}

TEST(ListPageReader, WritesTheListAsPrintedJSON) {
  Listed listed = ListJSON({Answer("2", R"({"node":{"tags":["a",null],"id":"r1","score":12345678901234567890,)"
                                       R"("owner":{"name":"Ann","x":1},"extra":{"deep":[[{}]]}}},)"
                                       R"({"node":{"id":"r2","score":-0,"owner":null,"tags":[]}})")});
  ASSERT_TRUE(listed.count) << listed.count.error().message();
  EXPECT_EQ(listed.text, R"([
  {
    "id": "r1",
    "score": 12345678901234567890,
    "note": null,
    "owner": {
      "name": "Ann"
    },
    "tags": [
      "a",
      ""
    ]
  },
  {
    "id": "r2",
    "score": 0,
    "note": null,
    "owner": null,
    "tags": []
  }
]
)");
  EXPECT_EQ(listed.count->records, 2);
  EXPECT_EQ(listed.count->totalCount, 2);
}

// Each case is the records of one list, compact; the layout is the case above's.
TEST(ListPageReader, DecodesRecordsAsTheParsedPageDid) {
  const std::string empty_record = R"({"id":"","score":0,"note":null,"owner":null,"tags":null})";
  const struct {
    const char* name;
    std::vector<Result<std::string>> bodies;
    int64_t limit;
    std::string records;  // compact, as one array
    int64_t total;
  } cases[] = {
      {"escapes are written in the one escaping",
       {Answer("1", R"({"node":{"id":"\u0072\/1 <&> \u2028 \ud83d\ude00 \u001b","note":"a\"b\\c"}})")},
       30,
       R"([{"id":"r/1 \u003c\u0026\u003e \u2028 )"
       "\xF0\x9F\x98\x80"
       R"( \u001b","score":0,"note":"a\"b\\c","owner":null,"tags":null}])",
       1},
      {"an unpaired surrogate becomes U+FFFD",
       {Answer("1", R"({"node":{"id":"a\ud800"}})")},
       30,
       R"([{"id":"a)"
       "\xEF\xBF\xBD"
       R"(","score":0,"note":null,"owner":null,"tags":null}])",
       1},
      {"absent and null members are empty, null edges and nodes empty records",
       {Answer("4", R"(null,{},{"node":null},{"node":{"id":null,"score":null,"tags":null}})")},
       30,
       "[" + empty_record + "," + empty_record + "," + empty_record + "," + empty_record + "]",
       4},
      {"the later of two members counts",
       {Answer("1", R"({"node":{"id":"a"},"node":{"id":"b","id":"c","note":"x","note":null}})")},
       30,
       R"([{"id":"c","score":0,"note":null,"owner":null,"tags":null}])",
       1},
      {"an empty page", {Answer("0", "")}, 30, "[]", 0},
      {"edges, pageInfo and the connection absent or null",
       {R"({"data":{"node":{"__typename":"Organization","risks":{"totalCount":3,"edges":null}}}})"},
       30,
       "[]",
       3},
      {"the last page short",
       {Answer("3", R"({"node":{"id":"r1"}},{"node":{"id":"r2"}})", R"({"hasNextPage":true,"endCursor":"c2"})"),
        Answer("3", R"({"node":{"id":"r3"}})", R"({"hasNextPage":false,"endCursor":"c3"})")},
       30,
       R"([{"id":"r1","score":0,"note":null,"owner":null,"tags":null},{"id":"r2","score":0,"note":null,"owner":null,"tags":null},{"id":"r3","score":0,"note":null,"owner":null,"tags":null}])",
       3},
      {"more records than wanted: the first ones, the rest not decoded",
       {Answer("9", R"({"node":{"id":"r1"}},{"node":{"id":5}})", R"({"hasNextPage":true,"endCursor":"c2"})")},
       1,
       R"([{"id":"r1","score":0,"note":null,"owner":null,"tags":null}])",
       9},
      {"a page repeating the cursor is dropped",
       {Answer("9", R"({"node":{"id":"r1"}})", R"({"hasNextPage":true,"endCursor":"c1"})"),
        Answer("9", R"({"node":{"id":"r1"}})", R"({"hasNextPage":true,"endCursor":"c1"})")},
       30,
       R"([{"id":"r1","score":0,"note":null,"owner":null,"tags":null}])",
       9},
      {"a count that is no integer is cut",
       {Answer("2.9", R"({"node":{"id":"r1"}})")},
       30,
       R"([{"id":"r1","score":0,"note":null,"owner":null,"tags":null}])",
       2},
  };
  for (const auto& c : cases) {
    Listed listed = ListJSON(c.bodies, c.limit);
    ASSERT_TRUE(listed.count) << c.name << ": " << listed.count.error().message();
    EXPECT_EQ(Json::parse(listed.text).dump(), Json::parse(c.records).dump()) << c.name;
    EXPECT_EQ(listed.count->totalCount, c.total) << c.name;
    EXPECT_EQ(listed.requests, c.bodies.size()) << c.name;
  }
}

TEST(ListPageReader, FailsInTheOrderAParsedPageWasChecked) {
  const struct {
    const char* name;
    std::string body;
    const char* want;
  } cases[] = {
      {"data no object", R"({"data":[1]})",
       "cannot parse response: cannot decode array of type object into field data"},
      {"no data", "{}", "cannot parse response: organization org-1 not found"},
      {"node null", R"({"data":{"node":null}})", "cannot parse response: organization org-1 not found"},
      {"node no object", R"({"data":{"node":"x"}})",
       "cannot parse response: cannot decode string of type object into field data"},
      {"type after the connection, and a bad record",
       R"({"data":{"node":{"risks":{"edges":[{"node":{"id":5}}]},"__typename":"Risk"}}})",
       "cannot parse response: expected Organization node, got Risk"},
      {"a structure fault before a record's", Answer("1", R"({"node":{"id":5}})", R"({"hasNextPage":3})"),
       "cannot parse response: cannot decode number of type bool into field risks.pageInfo.hasNextPage"},
      {"connection no object", R"({"data":{"node":{"__typename":"Organization","risks":5}}})",
       "cannot parse response: cannot decode number of type object into field risks"},
      // A value of the wrong type is read over whole: what follows it still counts.
      {"connection an array, type after it", R"({"data":{"node":{"risks":[{"a":[1]}],"__typename":"Risk"}}})",
       "cannot parse response: expected Organization node, got Risk"},
      {"node an array, then another node", R"({"data":{"node":[{"x":{}}],"node":null}})",
       "cannot parse response: organization org-1 not found"},
      {"count no number", Answer("\"many\"", ""),
       "cannot parse response: cannot decode string of type int into field risks.totalCount"},
      {"count an object, type after it",
       R"({"data":{"node":{"risks":{"totalCount":{"n":[{}]},"edges":[]},"__typename":"Risk"}}})",
       "cannot parse response: expected Organization node, got Risk"},
      {"edge no object", Answer("1", "7"),
       "cannot parse response: cannot decode number of type object into field risks.edges"},
      {"cursor no text", Answer("1", "", R"({"endCursor":5})"),
       "cannot parse response: cannot decode number of type string into field risks.pageInfo.endCursor"},
      {"a record's member", Answer("1", R"({"node":{"owner":{"name":[]}}})"),
       "cannot parse response: cannot decode array of type string into field owner.name"},
      {"an integer that is none", Answer("1", R"({"node":{"score":1.0}})"),
       "cannot parse response: cannot decode number of type int into field score"},
      {"errors beside data come first", R"({"data":{"node":null},"errors":[{"message":"A"}]})", "GraphQL error: A"},
      {"text that is not JSON after the page comes first", Answer("1", R"({"node":{"id":5}})") + " x",
       "cannot parse GraphQL response: invalid character 'x' after top-level value"},
  };
  for (const auto& c : cases) {
    for (const char* form : {"json", "table", "csv"}) {
      Listed listed = form == std::string("table") ? ListTable({c.body})
                      : form == std::string("csv") ? ListRows({c.body}, {"id"})
                                                   : ListJSON({c.body});
      ASSERT_FALSE(listed.count) << c.name;
      EXPECT_EQ(listed.count.error().message(), c.want) << c.name << " (" << form << ")";
    }
  }
}

TEST(ListPageReader, GivesTheColumnsOfEachRow) {
  Listed listed =
      ListTable({Answer("3", R"({"node":{"id":"r1","owner":{"name":"Ann"}}},)"
                                         R"({"node":{"id":"r2","owner":null}},{"node":{"owner":{"name":"a\u0007"}}})")});
  ASSERT_TRUE(listed.count) << listed.count.error().message();
  EXPECT_EQ(listed.text,
            "┌────┬───────┐\n"
            "│ ID │ OWNER │\n"
            "├────┼───────┤\n"
            "│ r1 │ Ann   │\n"
            "│ r2 │       │\n"
            "│    │ a^G   │\n"
            "└────┴───────┘");
}

TEST(ListPageReader, WritesCsvRowsOfTheColumnsAcrossPages) {
  Listed listed = ListRows({Answer("4",
                                   R"({"node":{"id":"r1","owner":{"name":"Ann, B"},"tags":["a"]},"node":{"id":"r0"}},)"
                   R"({"node":{"id":"=r2","score":-3,"owner":null}})",
              R"({"hasNextPage":true,"endCursor":"c2"})"),
       Answer("4", R"({"node":{"id":"r3","score":7,"note":"two\nlines"}},{"node":{"id":"r4"}})")},
      {"id", "score", "owner.name", "note", "tags"}, 3);
  ASSERT_TRUE(listed.count) << listed.count.error().message();
  EXPECT_EQ(listed.text,
            "id,score,owner.name,note,tags\r\n"
            "r0,0,,,\r\n"
            "'=r2,-3,,,\r\n"
            "r3,7,,\"two\nlines\",\r\n");
  EXPECT_EQ(listed.requests, 2u);

  Listed none = ListRows({Answer("0", "")}, {"id"});
  ASSERT_TRUE(none.count);
  EXPECT_EQ(none.text, "id\r\n");
}

}  // namespace
}  // namespace vrn::cmdutil
