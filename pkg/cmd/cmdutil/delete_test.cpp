#include "pkg/cmd/cmdutil/delete.h"

#include <gtest/gtest.h>

#include "pkg/cmd/cmdutil/factory_for_tests.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/soa/statement/statement.h"

namespace vrn::cmdutil {
namespace {

using testing::TestFactory;
using MakeCommand = std::unique_ptr<command::Command> (*)(Factory&);
using nlohmann::json;

constexpr MakeCommand kDeleteRisk = cmd::risk::NewCmdDelete;
constexpr MakeCommand kRemoveStatement = cmd::soa::statement::NewCmdRemove;

const std::string kDeleted = api::DataAnswer(R"({"deleteRisk":{"deletedRiskId":"r1"}})");
const json kRiskInput = {{"input", {{"riskId", "r1"}}}};

TEST(DeleteCommand, ConfirmsThenDeletes) {
  struct Case {
    std::string name;
    MakeCommand make;
    std::vector<std::string> args;
    bool terminal;
    std::vector<Result<std::string>> prompts;
    std::vector<Result<std::string>> answers;
    std::vector<std::string> want_asked;
    std::vector<json> want_sent;
    std::string want_out;
    std::string want_error = {};
  };
  const Case cases[] = {
      {"--yes asks no one", kDeleteRisk, {"r1", "--yes"}, true, {}, {kDeleted}, {}, {kRiskInput}, "Deleted risk r1\n"},
      {"confirmed",
       kDeleteRisk,
       {"r1"},
       true,
       {"yes"},
       {kDeleted},
       {"Confirm: Delete risk r1?"},
       {kRiskInput},
       "Deleted risk r1\n"},
      {"declined", kDeleteRisk, {"r1"}, true, {"no"}, {}, {"Confirm: Delete risk r1?"}, {}, ""},
      {"aborted",
       kDeleteRisk,
       {"r1"},
       true,
       {Fail(prompt::AbortedError())},
       {},
       {"Confirm: Delete risk r1?"},
       {},
       "",
       "user aborted"},
      {"no one to ask",
       kDeleteRisk,
       {"r1"},
       false,
       {},
       {},
       {},
       {},
       "",
       "cannot delete risk: confirmation required, use --yes to confirm"},
      {"output checked before asking",
       kDeleteRisk,
       {"r1", "-o", "yaml"},
       true,
       {},
       {},
       {},
       {},
       "",
       "invalid --output value \"yaml\": valid values are json, table"},
      {"the ID is shown visibly and sent as given",
       kDeleteRisk,
       {"r\x1b"
        "1"},
       true,
       {"yes"},
       {api::DataAnswer(R"({"deleteRisk":{"deletedRiskId":"r\u001b1"}})")},
       {"Confirm: Delete risk r^[1?"},
       {{{"input",
          {{"riskId",
            "r\x1b"
            "1"}}}}},
       "Deleted risk r^[1\n"},
      {"json",
       kDeleteRisk,
       {"r1", "-y", "-o", "json"},
       false,
       {},
       {kDeleted},
       {},
       {kRiskInput},
       "{\n  \"deletedRiskId\": \"r1\"\n}\n"},
      {"answered with no result",
       kDeleteRisk,
       {"r1", "-y"},
       false,
       {},
       {api::DataAnswer(R"({"deleteRisk":null})")},
       {},
       {kRiskInput},
       "",
       "the response holds no deleteRisk"},
      {"answered for another mutation",
       kDeleteRisk,
       {"r1", "-y"},
       false,
       {},
       {api::DataAnswer(R"({"createRisk":{"id":"r1"}})")},
       {},
       {kRiskInput},
       "",
       "the response holds no deleteRisk"},
      {"answered naming another record",
       kDeleteRisk,
       {"r1", "-y"},
       false,
       {},
       {api::DataAnswer(R"({"deleteRisk":{"deletedRiskId":"r2\u001b"}})")},
       {},
       {kRiskInput},
       "",
       "the response's deleteRisk names another record: r2^["},
      {"answered naming no record",
       kDeleteRisk,
       {"r1", "-y"},
       false,
       {},
       {api::DataAnswer(R"({"deleteRisk":{"deletedRiskId":null}})")},
       {},
       {kRiskInput},
       "Deleted risk r1\n"},
      {"graphql errors",
       kDeleteRisk,
       {"r1", "-y"},
       false,
       {},
       {R"({"errors":[{"message":"in use"}]})"},
       {},
       {kRiskInput},
       "",
       "GraphQL error: in use"},
      {"own words: confirmed",
       kRemoveStatement,
       {"s1"},
       true,
       {"yes"},
       {api::DataAnswer(R"({"deleteApplicabilityStatement":{"deletedApplicabilityStatementId":"s1"}})")},
       {"Confirm: Remove applicability statement s1?"},
       {{{"input", {{"applicabilityStatementId", "s1"}}}}},
       "Removed applicability statement s1\n"},
      {"own words: no one to ask",
       kRemoveStatement,
       {"s1"},
       false,
       {},
       {},
       {},
       {},
       "",
       "cannot remove statement: confirmation required, use --yes to confirm"},
  };
  for (const auto& c : cases) {
    TestFactory t({.answers = c.answers, .prompts = c.prompts, .terminal = c.terminal});
    Status status = c.make(t.factory)->Execute(c.args);
    EXPECT_TRUE(testing::EndedAs(status, c.want_error)) << c.name;
    EXPECT_EQ(t.prompter->asked, c.want_asked) << c.name;
    EXPECT_EQ(t.sender.sent, c.want_sent) << c.name;
    EXPECT_EQ(t.Out(), c.want_out) << c.name;
  }
}

TEST(DeleteCommand, ConfirmsBeforeReadingTheConfiguration) {
  TestFactory t({.answers = {}, .prompts = {"no"}, .terminal = true});
  t.config = std::unexpected(Error("cannot parse config file: bad"));
  EXPECT_TRUE(kDeleteRisk(t.factory)->Execute({"r1"}));
  Status status = kDeleteRisk(t.factory)->Execute({"r1", "--yes"});
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "cannot parse config file: bad");
  EXPECT_TRUE(t.clients.empty());
}

}  // namespace
}  // namespace vrn::cmdutil
