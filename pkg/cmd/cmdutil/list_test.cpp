#include "pkg/cmd/cmdutil/list.h"

#include <gtest/gtest.h>

#include "pkg/cmd/cmdutil/factory_for_tests.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/webhook/event/event.h"
#include "pkg/cmd/webhook/webhook.h"

namespace vrn::cmdutil {
namespace {

using testing::TestFactory;
using MakeCommand = std::unique_ptr<command::Command> (*)(Factory&);
using nlohmann::json;

constexpr MakeCommand kRiskList = cmd::risk::NewCmdList;
constexpr MakeCommand kEventList = [](Factory& factory) {
  return cmd::webhook::event::NewCmdList(factory, cmd::webhook::WebhookIDs());
};

// One page of a list under a node of `type`; a next page follows when there
// is an end cursor.
std::string Page(std::string_view type, std::string_view connection, int64_t total, json nodes,
                 json end_cursor = nullptr) {
  json edges = json::array();
  for (auto& node : nodes) edges.push_back({{"node", node}});
  const bool next = !end_cursor.is_null();
  json data = {{"node",
                {{"__typename", type},
                 {connection,
                  {{"totalCount", total},
                   {"edges", edges},
                   {"pageInfo", {{"hasNextPage", next}, {"endCursor", end_cursor}}}}}}}};
  return api::DataAnswer(data.dump());
}

json Risk(std::string_view id, std::string_view name) {
  return {{"id", id},
          {"name", name},
          {"category", "Security"},
          {"treatment", "MITIGATED"},
          {"inherentRiskScore", 20},
          {"residualRiskScore", 10}};
}

std::string Risks(int64_t total, json risks, json end_cursor = nullptr) {
  return Page("Organization", "risks", total, std::move(risks), std::move(end_cursor));
}

// Tables as they print into a pipe: every character kept.
const std::string kTwoRisksTable =
    "┌────┬─────────────┬──────────┬───────────┬──────────┬──────────┐\n"
    "│ ID │ NAME        │ CATEGORY │ TREATMENT │ INHERENT │ RESIDUAL │\n"
    "├────┼─────────────┼──────────┼───────────┼──────────┼──────────┤\n"
    "│ r1 │ Data breach │ Security │ MITIGATED │ 20       │ 10       │\n"
    "│ r2 │ Outage      │ Security │ MITIGATED │ 20       │ 10       │\n"
    "└────┴─────────────┴──────────┴───────────┴──────────┴──────────┘\n";
const std::string kThreeRisksTable =
    "┌────┬──────┬──────────┬───────────┬──────────┬──────────┐\n"
    "│ ID │ NAME │ CATEGORY │ TREATMENT │ INHERENT │ RESIDUAL │\n"
    "├────┼──────┼──────────┼───────────┼──────────┼──────────┤\n"
    "│ r1 │ A    │ Security │ MITIGATED │ 20       │ 10       │\n"
    "│ r2 │ B    │ Security │ MITIGATED │ 20       │ 10       │\n"
    "│ r3 │ C    │ Security │ MITIGATED │ 20       │ 10       │\n"
    "└────┴──────┴──────────┴───────────┴──────────┴──────────┘\n";
const std::string kEventTable =
    "┌────┬───────────┬─────────┐\n"
    "│ ID │ STATUS    │ CREATED │\n"
    "├────┼───────────┼─────────┤\n"
    "│ e1 │ DELIVERED │ now     │\n"
    "└────┴───────────┴─────────┘\n";
// Members in the list's order, whatever the answer's; "<" and ">" escaped.
const std::string kTwoRisksJSON = R"([
  {
    "id": "r1",
    "name": "Data \u003cbreach\u003e",
    "category": "Security",
    "treatment": "MITIGATED",
    "inherentRiskScore": 20,
    "residualRiskScore": 10
  },
  {
    "id": "r2",
    "name": "Outage",
    "category": "Security",
    "treatment": "MITIGATED",
    "inherentRiskScore": 20,
    "residualRiskScore": 10
  }
]
)";
const std::string kOneRiskJSON = R"([
  {
    "id": "r1",
    "name": "A",
    "category": "Security",
    "treatment": "MITIGATED",
    "inherentRiskScore": 20,
    "residualRiskScore": 10
  }
]
)";

// What the configuration holds when the command reads it.
enum class Stored { kSignedIn, kNoStoredOrganization, kNotLoggedIn, kUnreadable };

void Apply(TestFactory& t, Stored stored) {
  switch (stored) {
    case Stored::kSignedIn: break;
    case Stored::kNoStoredOrganization: t.config->Hosts.begin()->second.Organization.clear(); break;
    case Stored::kNotLoggedIn: t.config->Hosts.clear(); break;
    case Stored::kUnreadable: t.config = std::unexpected(Error("cannot parse config file: bad")); break;
  }
}

TEST(ListCommands, CheckOutputThenClientThenOrganizationThenOrder) {
  struct Case {
    std::string name;
    MakeCommand make;
    std::vector<std::string> args;
    Stored stored;
    std::string want;
  };
  const Case cases[] = {
      {"output first",
       kRiskList,
       {"-o", "yaml", "--order-by", "NOPE"},
       Stored::kUnreadable,
       "invalid --output value \"yaml\": valid values are json, csv, tsv, table"},
      {"configuration unchanged",
       kRiskList,
       {"--order-by", "NOPE"},
       Stored::kUnreadable,
       "cannot parse config file: bad"},
      {"client", kRiskList, {"--order-by", "NOPE"}, Stored::kNotLoggedIn, "not logged in; run 'vrn auth login' first"},
      {"organization",
       kRiskList,
       {"--order-by", "NOPE"},
       Stored::kNoStoredOrganization,
       std::string(kOrganizationRequired)},
      {"order",
       kRiskList,
       {"--org", "o1", "--order-by", "SCORE"},
       Stored::kSignedIn,
       "invalid --order-by value \"SCORE\": valid values are CREATED_AT, NAME, CATEGORY, TREATMENT, "
       "INHERENT_RISK_SCORE, RESIDUAL_RISK_SCORE"},
      {"child output first",
       kEventList,
       {"wh-1", "-o", "yaml", "--order-by", "NOPE"},
       Stored::kUnreadable,
       "invalid --output value \"yaml\": valid values are json, csv, tsv, table"},
      {"child client",
       kEventList,
       {"wh-1", "--order-by", "NOPE"},
       Stored::kNotLoggedIn,
       "not logged in; run 'vrn auth login' first"},
      {"child order",
       kEventList,
       {"wh-1", "--order-by", "NOPE"},
       Stored::kSignedIn,
       "invalid --order-by value \"NOPE\": valid values are CREATED_AT"},
  };
  for (const auto& c : cases) {
    TestFactory t({.answers = {}});
    Apply(t, c.stored);
    Status status = c.make(t.factory)->Execute(c.args);
    ASSERT_FALSE(status) << c.name;
    EXPECT_EQ(status.error().message(), c.want) << c.name;
    EXPECT_TRUE(t.sender.sent.empty()) << c.name;
    EXPECT_EQ(t.Out(), "") << c.name;
  }
}

TEST(ListCommands, SendPagesAndPrintTheList) {
  const json first_page = {{"id", "org-stored"}, {"first", 30}};
  struct Case {
    std::string name;
    MakeCommand make;
    std::vector<std::string> args;
    std::vector<Result<std::string>> answers;
    std::vector<json> want_sent;
    std::string want_out;
    std::string want_err = {};
    std::string want_error = {};
  };
  const Case cases[] = {
      {"table",
       kRiskList,
       {"--org", "o1"},
       {Risks(2, {Risk("r1", "Data breach"), Risk("r2", "Outage")})},
       {{{"id", "o1"}, {"first", 30}}},
       kTwoRisksTable},
      {"json exactly, organization from the host",
       kRiskList,
       {"-o", "json"},
       {Risks(2, {Risk("r1", "Data <breach>"), Risk("r2", "Outage")})},
       {first_page},
       kTwoRisksJSON},
      {"none", kRiskList, {}, {Risks(0, json::array())}, {first_page}, "No risks found.\n"},
      {"pages up to the limit, in order, filtered, with the note",
       kRiskList,
       {"-L", "3", "--order-by", "NAME", "--order-direction", "ASC", "-q", "breach"},
       {Risks(5, {Risk("r1", "A"), Risk("r2", "B")}, "c1"), Risks(5, {Risk("r3", "C"), Risk("r4", "D")}, "c2")},
       {{{"id", "org-stored"},
         {"first", 3},
         {"orderBy", {{"field", "NAME"}, {"direction", "ASC"}}},
         {"filter", {{"query", "breach"}}}},
        {{"id", "org-stored"},
         {"first", 1},
         {"after", "c1"},
         {"orderBy", {{"field", "NAME"}, {"direction", "ASC"}}},
         {"filter", {{"query", "breach"}}}}},
       kThreeRisksTable,
       "\nShowing 3 of 5 risks\n"},
      {"partial json says nothing to a standard error that is no terminal",
       kRiskList,
       {"-L", "1", "-o", "json"},
       {Risks(4, {Risk("r1", "A")}, "c1")},
       {{{"id", "org-stored"}, {"first", 1}}},
       kOneRiskJSON},
      {"child list, none",
       kEventList,
       {"wh-1"},
       {Page("WebhookSubscription", "events", 0, json::array())},
       {{{"id", "wh-1"}, {"first", 30}}},
       "No webhook events found.\n"},
      {"child list names its records in the note",
       kEventList,
       {"wh-1", "-L", "1"},
       {Page("WebhookSubscription", "events", 4, {{{"id", "e1"}, {"status", "DELIVERED"}, {"createdAt", "now"}}},
             "c1")},
       {{{"id", "wh-1"}, {"first", 1}}},
       kEventTable,
       "\nShowing 1 of 4 events\n"},
      {"not found",
       kRiskList,
       {"--org", "o-9"},
       {api::DataAnswer(R"({"node":null})")},
       {{{"id", "o-9"}, {"first", 30}}},
       "",
       "",
       "cannot parse response: organization o-9 not found"},
      {"wrong type",
       kEventList,
       {"r1"},
       {Risks(0, json::array())},
       {{{"id", "r1"}, {"first", 30}}},
       "",
       "",
       "cannot parse response: expected WebhookSubscription node, got Organization"},
      {"graphql errors",
       kRiskList,
       {},
       {R"({"errors":[{"message":"boom"},{"message":"bang"}]})"},
       {first_page},
       "",
       "",
       "GraphQL error: boom; bang"},
      {"a failing page leaves no half list",
       kRiskList,
       {},
       {Risks(3, {Risk("r1", "A")}, "c1"), Fail("HTTP 502: Bad Gateway")},
       {first_page, {{"id", "org-stored"}, {"first", 29}, {"after", "c1"}}},
       "",
       "",
       "HTTP 502: Bad Gateway"},
  };
  for (const auto& c : cases) {
    TestFactory t({.answers = c.answers});
    Status status = c.make(t.factory)->Execute(c.args);
    EXPECT_TRUE(testing::EndedAs(status, c.want_error)) << c.name;
    EXPECT_EQ(t.sender.sent, c.want_sent) << c.name;
    EXPECT_EQ(t.Out(), c.want_out) << c.name;
    EXPECT_EQ(t.Err(), c.want_err) << c.name;
    EXPECT_EQ(t.clients, std::vector<std::string>{"grc.example.com token /api/console/v1/graphql"}) << c.name;
  }
}

}  // namespace
}  // namespace vrn::cmdutil
