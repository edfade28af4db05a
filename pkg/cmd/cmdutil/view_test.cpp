#include "pkg/cmd/cmdutil/view.h"

#include <gtest/gtest.h>

#include "pkg/cmd/cmdutil/factory_for_tests.h"
#include "pkg/cmd/risk/risk.h"

namespace vrn::cmdutil {
namespace {

using testing::TestFactory;

// A risk as the platform answers it, members in another order than the
// document's; the times are no RFC 3339 text, so they show as they come.
const std::string kRisk = api::DataAnswer(R"({"node":{
  "owner":{"fullName":"Alice Martin","id":"p1"},
  "residualRiskScore":6,"residualLikelihood":2,"residualImpact":3,
  "inherentRiskScore":12,"inherentLikelihood":3,"inherentImpact":4,
  "__typename":"Risk","id":"r1","name":"Data \u001b[2Jbreach","description":null,
  "category":"Security","treatment":"MITIGATED","note":"Check <logs>",
  "createdAt":"created","updatedAt":"updated"}})");

// Control characters shown visibly; the missing description has no line.
const std::string kSheet =
    "Data ^[[2Jbreach\n"
    "\n"
    "ID:                   r1\n"
    "Category:             Security\n"
    "Treatment:            MITIGATED\n"
    "Owner:                Alice Martin (p1)\n"
    "Note:                 Check <logs>\n"
    "\n"
    "Inherent Risk Score:  12 (likelihood: 3, impact: 4)\n"
    "Residual Risk Score:  6 (likelihood: 2, impact: 3)\n"
    "\n"
    "Created:              created\n"
    "Updated:              updated\n";
// In the document's order, control characters and "<" escaped.
const std::string kJSON = R"({
  "__typename": "Risk",
  "id": "r1",
  "name": "Data \u001b[2Jbreach",
  "description": null,
  "category": "Security",
  "treatment": "MITIGATED",
  "note": "Check \u003clogs\u003e",
  "inherentLikelihood": 3,
  "inherentImpact": 4,
  "inherentRiskScore": 12,
  "residualLikelihood": 2,
  "residualImpact": 3,
  "residualRiskScore": 6,
  "owner": {
    "id": "p1",
    "fullName": "Alice Martin"
  },
  "createdAt": "created",
  "updatedAt": "updated"
}
)";

TEST(ViewCommand, FetchesTheNodeAndPrintsItAsJSONOrAsASheet) {
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::vector<Result<std::string>> answers;
    std::string want_out;
    std::string want_error = {};
  };
  const Case cases[] = {
      {"sheet", {"r1"}, {kRisk}, kSheet},
      {"json exactly, __typename first", {"r1", "-o", "json"}, {kRisk}, kJSON},
      {"not found", {"r1"}, {api::DataAnswer(R"({"node":null})")}, "", "risk r1 not found"},
      {"wrong type",
       {"r1"},
       {api::DataAnswer(R"({"node":{"__typename":"Control","id":"r1"}})")},
       "",
       "expected Risk node, got Control"},
      {"a record that does not decode",
       {"r1"},
       {api::DataAnswer(R"({"node":{"__typename":"Risk","id":7}})")},
       "",
       "cannot parse response: cannot decode number of type string into field id"},
      {"graphql errors", {"r1", "-o", "json"}, {R"({"errors":[{"message":"denied"}]})"}, "", "GraphQL error: denied"},
  };
  for (const auto& c : cases) {
    TestFactory t({.answers = c.answers});
    Status status = cmd::risk::NewCmdView(t.factory)->Execute(c.args);
    EXPECT_TRUE(testing::EndedAs(status, c.want_error)) << c.name;
    const std::vector<api::Variables> want_sent = {{{"id", "r1"}}};
    EXPECT_EQ(t.sender.sent, want_sent) << c.name;
    EXPECT_EQ(t.Out(), c.want_out) << c.name;
    EXPECT_EQ(t.Err(), "") << c.name;
  }
}

TEST(ViewCommand, ChecksTheOutputFlagBeforeTheConfiguration) {
  TestFactory t({});
  t.config = std::unexpected(Error("cannot parse config file: bad"));
  Status status = cmd::risk::NewCmdView(t.factory)->Execute({"r1", "-o", "yaml"});
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "invalid --output value \"yaml\": valid values are json, csv, tsv, table");
  status = cmd::risk::NewCmdView(t.factory)->Execute({"r1"});
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "cannot parse config file: bad");
  EXPECT_TRUE(t.sender.sent.empty());
}

}  // namespace
}  // namespace vrn::cmdutil
