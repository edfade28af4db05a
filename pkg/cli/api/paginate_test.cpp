#include "pkg/cli/api/paginate.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/api/scripted_sender_for_tests.h"

namespace vrn::api {
namespace {

using nlohmann::ordered_json;

struct Risk {
  std::string id;
  std::string name;
};

void from_json(const ordered_json& json, Risk& risk) {
  json.at("id").get_to(risk.id);
  json.at("name").get_to(risk.name);
}

// One answer's body with a page as the list documents select it.
std::string Page(int total, const std::vector<std::string>& ids, bool has_next,
                 const ordered_json& end_cursor) {
  ordered_json edges = ordered_json::array();
  for (const auto& id : ids) edges.push_back({{"node", {{"id", id}, {"name", "risk " + id}}}});
  ordered_json data = {
      {"node",
       {{"__typename", "Organization"},
        {"risks",
         {{"totalCount", total},
          {"edges", edges},
          {"pageInfo", {{"hasNextPage", has_next}, {"endCursor", end_cursor}}}}}}}};
  return DataAnswer(data.dump());
}

// Keeps the page's records as the tree of the page gives them.
class RiskReader : public PageReader {
 public:
  void Begin(int64_t wanted) override {
    wanted_ = wanted;
    page_start_ = risks.size();
    data_.clear();
  }
  void ReadData(json::Reader& reader, const json::Token& first) override {
    auto text = reader.Skip(first);
    if (text) data_ = *text;
  }
  Result<PageSummary> End() override {
    ordered_json page = data_.empty() ? ordered_json() : ordered_json::parse(data_);
    const ordered_json& node = page["node"];
    if (node.is_null()) return Fail("organization org-1 not found");
    if (node.value("__typename", "") != "Organization") {
      return Fail("expected Organization node, got {}", node.value("__typename", ""));
    }
    const ordered_json& connection = node["risks"];
    if (!connection["totalCount"].is_number()) return Fail("totalCount is no number");
    auto read = connection.get<Connection<Risk>>();
    for (auto& edge : read.edges) {
      if (static_cast<int64_t>(risks.size() - page_start_) < wanted_) risks.push_back(edge.node);
    }
    return PageSummary{read.totalCount, read.edges.size(), read.pageInfo};
  }
  void DropPage() override { risks.resize(page_start_); }

  std::vector<Risk> risks;

 private:
  int64_t wanted_ = 0;
  size_t page_start_ = 0;
  std::string data_;
};

std::vector<std::string> Ids(const std::vector<Risk>& risks) {
  std::vector<std::string> ids;
  for (const auto& risk : risks) ids.push_back(risk.id);
  return ids;
}

const char kQuery[] = "query($id: ID!, $first: Int, $after: CursorKey) { ... }";

TEST(Paginate, AsksForTheRecordsStillWanted) {
  // The last page ignores `first`: only the record still wanted is taken.
  ScriptedSender sender({Page(7, {"r1", "r2"}, true, "c2"), Page(7, {"r3", "r4"}, true, "c4"),
                         Page(7, {"r5", "r6"}, true, "c6")});
  const Variables variables = {{"id", "org-1"}, {"orderBy", {{"field", "NAME"}}}};

  RiskReader reader;
  auto list = Paginate(sender, kQuery, variables, 5, reader);

  ASSERT_TRUE(list.has_value()) << list.error().message();
  EXPECT_EQ(Ids(reader.risks), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5"}));
  EXPECT_EQ(list->records, 5);
  EXPECT_EQ(reader.risks[0].name, "risk r1");
  EXPECT_EQ(list->totalCount, 7);
  ASSERT_EQ(sender.sent.size(), 3u);
  EXPECT_EQ(sender.sent[0],
            Variables({{"id", "org-1"}, {"orderBy", {{"field", "NAME"}}}, {"first", 5}}));
  EXPECT_EQ(sender.sent[1]["first"], 3);
  EXPECT_EQ(sender.sent[1]["after"], "c2");
  EXPECT_EQ(sender.sent[2]["first"], 1);
  EXPECT_EQ(sender.sent[2]["after"], "c4");
  EXPECT_EQ(sender.queries[2], kQuery);
  EXPECT_EQ(variables, Variables({{"id", "org-1"}, {"orderBy", {{"field", "NAME"}}}}));
}

TEST(Paginate, EndsWhereTheListSaysItEnds) {
  struct Case {
    std::string name;
    std::vector<Result<std::string>> pages;
    std::vector<std::string> want_ids;
    int64_t want_total;
    Variables variables = {{"id", "org-1"}};
  };
  const std::vector<Case> cases = {
      {"no next page", {Page(2, {"r1", "r2"}, false, "c2")}, {"r1", "r2"}, 2},
      {"null end cursor", {Page(9, {"r1"}, true, nullptr)}, {"r1"}, 9},
      {"page without edges", {Page(4, {"r1"}, true, "c1"), Page(4, {}, true, "c1")}, {"r1"}, 4},
      {"total changes, the last one counts",
       {Page(9, {"r1"}, true, "c1"), Page(3, {"r2"}, false, "c2")},
       {"r1", "r2"},
       3},
      {"empty cursor text is still a cursor",
       {Page(2, {"r1"}, true, ""), Page(2, {"r2"}, false, nullptr)},
       {"r1", "r2"},
       2},
      {"more edges than asked for: the first ones up to the limit",
       {Page(20, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, true, "c10")},
       {"a", "b", "c", "d", "e"},
       20},
      {"end cursor repeated: that page is not taken",
       {Page(9, {"r1", "r2"}, true, "c2"), Page(8, {"r1", "r2"}, true, "c2")},
       {"r1", "r2"},
       9},
      {"end cursor repeated on a page without next page",
       {Page(9, {"r1"}, true, "c1"), Page(9, {"r1"}, false, "c1")},
       {"r1"},
       9},
      // Any cursor met before leads back, not only the one just sent.
      {"cursors alternate A, B, A",
       {Page(9, {"r1"}, true, "A"), Page(8, {"r2"}, true, "B"), Page(7, {"r1"}, true, "A")},
       {"r1", "r2"},
       8},
      {"back to the cursor the caller started from",
       {Page(9, {"r2"}, true, "B"), Page(9, {"r3"}, true, "C"), Page(9, {"r1"}, true, "A")},
       {"r2", "r3"},
       9,
       {{"id", "org-1"}, {"after", "A"}}},
      {"a page without edges that claims more, with a new cursor",
       {Page(4, {"r1"}, true, "c1"), Page(4, {}, true, "c2")},
       {"r1"},
       4},
  };
  for (const auto& c : cases) {
    ScriptedSender sender(c.pages);
    RiskReader reader;
    auto list = Paginate(sender, kQuery, c.variables, 5, reader);
    ASSERT_TRUE(list.has_value()) << c.name << ": " << list.error().message();
    EXPECT_EQ(Ids(reader.risks), c.want_ids) << c.name;
    EXPECT_EQ(list->records, static_cast<int64_t>(c.want_ids.size())) << c.name;
    EXPECT_EQ(list->totalCount, c.want_total) << c.name;
    EXPECT_EQ(sender.sent.size(), c.pages.size()) << c.name;
  }
  ScriptedSender cursor_sender({Page(2, {"r1"}, true, ""), Page(2, {"r2"}, false, nullptr)});
  RiskReader cursor_reader;
  ASSERT_TRUE(Paginate(cursor_sender, kQuery, {{"id", "o"}}, 5, cursor_reader).has_value());
  EXPECT_EQ(cursor_sender.sent[1]["after"], "");
}

TEST(Paginate, SendsNothingForALimitOfZeroOrLess) {
  for (int64_t limit : {0, -1}) {
    ScriptedSender sender({});
    RiskReader reader;
    auto list = Paginate(sender, kQuery, {{"id", "org-1"}}, limit, reader);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->records, 0);
    EXPECT_EQ(list->totalCount, 0);
    EXPECT_TRUE(sender.sent.empty());
  }
}

TEST(Paginate, TreatsAbsentVariablesAsEmpty) {
  ScriptedSender sender({Page(1, {"r1"}, false, nullptr)});
  RiskReader reader;
  auto list = Paginate(sender, kQuery, nullptr, 3, reader);
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(sender.sent[0], Variables({{"first", 3}}));
}

TEST(Paginate, ReadsEachAnswersEnvelopeAndWrapsReaderFailures) {
  struct Case {
    std::string name;
    std::vector<Result<std::string>> pages;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"not found", {DataAnswer(R"({"node":null})")}, "cannot parse response: organization org-1 not found"},
      {"no data", {"{}"}, "cannot parse response: organization org-1 not found"},
      {"wrong type",
       {DataAnswer(R"({"node":{"__typename":"Risk"}})")},
       "cannot parse response: expected Organization node, got Risk"},
      {"second page fails, first page dropped",
       {Page(4, {"r1", "r2"}, true, "c2"), DataAnswer(R"({"node":null})")},
       "cannot parse response: organization org-1 not found"},
      {"reader failure",
       {DataAnswer(R"({"node":{"__typename":"Organization","risks":{"totalCount":"many"}}})")},
       "cannot parse response: totalCount is no number"},
      // The envelope is judged before the page, whatever the page holds.
      {"errors beside data",
       {R"({"data":{"node":null},"errors":[{"message":"A"},{"message":"B"}]})"},
       "GraphQL error: A; B"},
      {"not JSON after the data",
       {R"({"data":{"node":null}} <html>)"},
       "cannot parse GraphQL response: invalid character '<' after top-level value"},
  };
  for (const auto& c : cases) {
    ScriptedSender sender(c.pages);
    RiskReader reader;
    auto list = Paginate(sender, kQuery, {{"id", "org-1"}}, 10, reader);
    ASSERT_FALSE(list.has_value()) << c.name;
    EXPECT_EQ(list.error().message(), c.want) << c.name;
  }
}

TEST(Paginate, PassesSenderErrorsUnchanged) {
  ScriptedSender sender({Page(4, {"r1", "r2"}, true, "c2"), Fail("authentication failed (HTTP 401)")});
  RiskReader reader;
  auto list = Paginate(sender, kQuery, {{"id", "org-1"}}, 10, reader);
  ASSERT_FALSE(list.has_value());
  EXPECT_EQ(list.error().message(), "authentication failed (HTTP 401)");
}

}  // namespace
}  // namespace vrn::api
