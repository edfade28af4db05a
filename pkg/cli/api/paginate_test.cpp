#include "pkg/cli/api/paginate.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::api {
namespace {

using nlohmann::ordered_json;

// Answers each request with the next scripted `data` text (or error) and
// keeps the variables it was sent.
class ScriptedSender : public Sender {
 public:
  explicit ScriptedSender(std::vector<Result<std::string>> answers)
      : answers_(std::move(answers)) {}

  Result<std::string> Do(std::string_view query, const Variables& variables) override {
    queries.emplace_back(query);
    sent.push_back(variables);
    if (sent.size() > answers_.size()) return Fail("unexpected request {}", sent.size());
    return answers_[sent.size() - 1];
  }

  std::vector<std::string> queries;
  std::vector<Variables> sent;

 private:
  std::vector<Result<std::string>> answers_;
};

struct Risk {
  std::string id;
  std::string name;
};

void from_json(const ordered_json& json, Risk& risk) {
  json.at("id").get_to(risk.id);
  json.at("name").get_to(risk.name);
}

// One page of `data` as the list documents select it.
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
  return data.dump();
}

Result<Connection<Risk>> ExtractRisks(std::string_view data) {
  ordered_json page = ordered_json::parse(data);
  const ordered_json& node = page.at("node");
  if (node.is_null()) return Fail("organization org-1 not found");
  if (node.at("__typename") != "Organization") {
    return Fail("expected Organization node, got {}", node.at("__typename").get<std::string>());
  }
  return node.at("risks").get<Connection<Risk>>();
}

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

  auto list = Paginate(sender, kQuery, variables, 5, ExtractRisks);

  ASSERT_TRUE(list.has_value()) << list.error().message();
  EXPECT_EQ(Ids(list->nodes), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5"}));
  EXPECT_EQ(list->nodes[0].name, "risk r1");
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
  };
  for (const auto& c : cases) {
    ScriptedSender sender(c.pages);
    auto list = Paginate(sender, kQuery, {{"id", "org-1"}}, 5, ExtractRisks);
    ASSERT_TRUE(list.has_value()) << c.name << ": " << list.error().message();
    EXPECT_EQ(Ids(list->nodes), c.want_ids) << c.name;
    EXPECT_EQ(list->totalCount, c.want_total) << c.name;
    EXPECT_EQ(sender.sent.size(), c.pages.size()) << c.name;
  }
  ScriptedSender cursor_sender({Page(2, {"r1"}, true, ""), Page(2, {"r2"}, false, nullptr)});
  ASSERT_TRUE(Paginate(cursor_sender, kQuery, {{"id", "o"}}, 5, ExtractRisks).has_value());
  EXPECT_EQ(cursor_sender.sent[1]["after"], "");
}

TEST(Paginate, SendsNothingForALimitOfZeroOrLess) {
  for (int64_t limit : {0, -1}) {
    ScriptedSender sender({});
    auto list = Paginate(sender, kQuery, {{"id", "org-1"}}, limit, ExtractRisks);
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->nodes.empty());
    EXPECT_EQ(list->totalCount, 0);
    EXPECT_TRUE(sender.sent.empty());
  }
}

TEST(Paginate, TreatsAbsentVariablesAsEmpty) {
  ScriptedSender sender({Page(1, {"r1"}, false, nullptr)});
  auto list = Paginate(sender, kQuery, nullptr, 3, ExtractRisks);
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(sender.sent[0], Variables({{"first", 3}}));
}

TEST(Paginate, WrapsExtractionFailures) {
  struct Case {
    std::string name;
    std::vector<Result<std::string>> pages;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"not found", {R"({"node":null})"}, "cannot parse response: organization org-1 not found"},
      {"wrong type",
       {R"({"node":{"__typename":"Risk"}})"},
       "cannot parse response: expected Organization node, got Risk"},
      {"second page fails, first page dropped",
       {Page(4, {"r1", "r2"}, true, "c2"), R"({"node":null})"},
       "cannot parse response: organization org-1 not found"},
      {"decoding exception",
       {R"({"node":{"__typename":"Organization","risks":{"totalCount":"many"}}})"},
       "cannot parse response: type must be number, but is string"},
  };
  for (const auto& c : cases) {
    ScriptedSender sender(c.pages);
    auto list = Paginate(sender, kQuery, {{"id", "org-1"}}, 10, ExtractRisks);
    ASSERT_FALSE(list.has_value()) << c.name;
    EXPECT_EQ(list.error().message(), c.want) << c.name;
    ASSERT_NE(list.error().cause(), nullptr) << c.name;
  }
}

TEST(Paginate, PassesSenderErrorsUnchanged) {
  ScriptedSender sender({Page(4, {"r1", "r2"}, true, "c2"), Fail("GraphQL error: A; B")});
  auto list = Paginate(sender, kQuery, {{"id", "org-1"}}, 10, ExtractRisks);
  ASSERT_FALSE(list.has_value());
  EXPECT_EQ(list.error().message(), "GraphQL error: A; B");
}

TEST(Paginate, KeepsRawNodesInTheirOrder) {
  ScriptedSender sender(
      {R"({"list":{"totalCount":1,"edges":[{"node":{"z":1,"a":12345678901234567890}}],)"
       R"("pageInfo":{"hasNextPage":false,"endCursor":null}}})"});
  auto list = Paginate(
      sender, kQuery, {}, 5, [](std::string_view data) -> Result<Connection<ordered_json>> {
        return ordered_json::parse(data).at("list").get<Connection<ordered_json>>();
      });
  ASSERT_TRUE(list.has_value()) << list.error().message();
  ASSERT_EQ(list->nodes.size(), 1u);
  EXPECT_EQ(list->nodes[0].dump(), R"({"z":1,"a":12345678901234567890})");
}

}  // namespace
}  // namespace vrn::api
