#include "pkg/cmd/cmdutil/mutation.h"

#include <gtest/gtest.h>

#include "pkg/cmd/cmdutil/factory_for_tests.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/finding/finding.h"
#include "pkg/cmd/risk/risk.h"

namespace vrn::cmdutil {
namespace {

using testing::TestFactory;
using MakeCommand = std::unique_ptr<command::Command> (*)(Factory&);
using nlohmann::json;

constexpr MakeCommand kCreate = cmd::risk::NewCmdCreate;
constexpr MakeCommand kUpdate = cmd::risk::NewCmdUpdate;

std::string Updated(std::string_view risk) {
  return api::DataAnswer(fmt::format(R"({{"updateRisk":{{"risk":{}}}}})", risk));
}
const std::string kUpdatedRisk =
    Updated(R"({"id":"r1","name":"N\u001b","category":"C","treatment":"ACCEPTED","inherentRiskScore":12,)"
            R"("residualRiskScore":null})");

std::string Created(std::string_view node) {
  return api::DataAnswer(fmt::format(R"({{"createRisk":{{"riskEdge":{{"node":{}}}}}}})", node));
}
const std::string kCreatedRisk =
    Created(R"({"id":"r9","name":"N","category":"C","treatment":"MITIGATED","inherentLikelihood":3,"inherentImpact":4,)"
            R"("inherentRiskScore":12,"residualLikelihood":null,"residualImpact":null,"residualRiskScore":null})");

// A null rating decodes as 0, as the record's type says.
const std::string kUpdatedJSON = R"({
  "id": "r1",
  "name": "N\u001b",
  "category": "C",
  "treatment": "ACCEPTED",
  "inherentRiskScore": 12,
  "residualRiskScore": 0
}
)";
const std::string kCreatedJSON = R"({
  "id": "r9",
  "name": "N",
  "category": "C",
  "treatment": "MITIGATED",
  "inherentLikelihood": 3,
  "inherentImpact": 4,
  "inherentRiskScore": 12,
  "residualLikelihood": 0,
  "residualImpact": 0,
  "residualRiskScore": 0
}
)";

const std::vector<std::string> kRatings = {"--inherent-likelihood", "3", "--inherent-impact", "4"};
const json kCreateInput = {
    {"organizationId", "org-stored"}, {"name", "N"},        {"category", "C"}, {"treatment", "MITIGATED"},
    {"inherentLikelihood", 3},        {"inherentImpact", 4}};

std::vector<std::string> Join(std::vector<std::string> words, const std::vector<std::string>& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

TEST(MutationCommands, SendTheInputAndReportTheRecordTheAnswerHolds) {
  struct Case {
    std::string name;
    MakeCommand make;
    std::vector<std::string> args;
    std::vector<Result<std::string>> answers;
    std::vector<json> want_sent;  // the input of each request
    std::string want_out;
    std::string want_error = {};
    bool terminal = false;
    std::vector<Result<std::string>> prompts = {};
    std::vector<std::string> want_asked = {};
  };
  const Case cases[] = {
      {"update sends the given flags only",
       kUpdate,
       {"r1", "--name", "N", "--inherent-impact", "4", "--description", "", "--owner", ""},
       {kUpdatedRisk},
       {{{"id", "r1"}, {"name", "N"}, {"inherentImpact", 4}, {"description", ""}, {"ownerId", nullptr}}},
       "Updated risk r1 (N^[)\n"},
      {"update json",
       kUpdate,
       {"r1", "--treatment", "ACCEPTED", "-o", "json"},
       {kUpdatedRisk},
       {{{"id", "r1"}, {"treatment", "ACCEPTED"}}},
       kUpdatedJSON},
      {"update without a field",
       kUpdate,
       {"r1", "-o", "json"},
       {},
       {},
       "",
       "at least one field must be specified for update"},
      {"update answered with no record",
       kUpdate,
       {"r1", "--name", "N"},
       {api::DataAnswer(R"({"updateRisk":null})")},
       {{{"id", "r1"}, {"name", "N"}}},
       "",
       "the response holds no updateRisk.risk"},
      {"update answered with a record without its id",
       kUpdate,
       {"r1", "--name", "N"},
       {Updated(R"({"id":"","name":"N","category":"C","treatment":"ACCEPTED","inherentRiskScore":1,)"
                R"("residualRiskScore":1})")},
       {{{"id", "r1"}, {"name", "N"}}},
       "",
       "the response's updateRisk.risk holds no id"},
      {"update graphql errors",
       kUpdate,
       {"r1", "--name", "N"},
       {R"({"errors":[{"message":"no"}]})"},
       {{{"id", "r1"}, {"name", "N"}}},
       "",
       "GraphQL error: no"},
      {"create from flags, organization from the host",
       kCreate,
       Join({"--name", "N", "--category", "C", "--treatment", "MITIGATED"}, kRatings),
       {kCreatedRisk},
       {kCreateInput},
       "Created risk r9 (N)\n"},
      {"create json",
       kCreate,
       Join({"--name", "N", "--category", "C", "--treatment", "MITIGATED", "-o", "json"}, kRatings),
       {kCreatedRisk},
       {kCreateInput},
       kCreatedJSON},
      {"create answered with no record",
       kCreate,
       Join({"--name", "N", "--category", "C", "--treatment", "MITIGATED"}, kRatings),
       {api::DataAnswer(R"({"createRisk":{"riskEdge":null}})")},
       {kCreateInput},
       "",
       "the response holds no createRisk.riskEdge.node"},
      {"create asks for what is missing",
       kCreate,
       Join({"--category", "C"}, kRatings),
       {kCreatedRisk},
       {kCreateInput},
       "Created risk r9 (N)\n",
       "",
       true,
       {"N", "MITIGATED"},
       {"Input: Risk name", "Select: Risk treatment"}},
      {"create stops at a cancelled prompt",
       kCreate,
       kRatings,
       {},
       {},
       "",
       "user aborted",
       true,
       {Fail(prompt::AbortedError())},
       {"Input: Risk name"}},
      {"create asks no one in a script",
       kCreate,
       kRatings,
       {},
       {},
       "",
       "name is required; pass --name or run interactively"},
  };
  for (const auto& c : cases) {
    TestFactory t({.answers = c.answers, .prompts = c.prompts, .terminal = c.terminal});
    Status status = c.make(t.factory)->Execute(c.args);
    EXPECT_TRUE(testing::EndedAs(status, c.want_error)) << c.name;
    std::vector<json> inputs;
    for (const auto& variables : t.sender.sent) inputs.push_back(variables.at("input"));
    EXPECT_EQ(inputs, c.want_sent) << c.name;
    EXPECT_EQ(t.Out(), c.want_out) << c.name;
    EXPECT_EQ(t.prompter->asked, c.want_asked) << c.name;
  }
}

const std::string kUpdatedFinding = api::DataAnswer(
    R"({"updateFinding":{"finding":{"id":"f1","referenceId":"FND-1","kind":"OBSERVATION","status":"OPEN",)"
    R"("priority":"LOW"}}})");
const std::string kPeople = api::DataAnswer(
    R"({"node":{"__typename":"Organization","profiles":{"edges":[)"
    R"({"node":{"id":"p-dana","emailAddress":"dana@example.com","additionalEmailAddresses":[]}},)"
    R"({"node":{"id":"p-lee","emailAddress":"lee@example.com","additionalEmailAddresses":[]}}],)"
    R"("pageInfo":{"hasNextPage":false,"endCursor":null}}},"viewer":{"email":"dana@example.com"}})");

// Dates, people and clearing through the declared input flags: what each
// request carries, and that a refused value sends no write.
TEST(MutationCommands, InputFlagsCheckDatesAndLookUpPeopleBeforeTheWrite) {
  struct Case {
    std::string name;
    MakeCommand make;
    std::vector<std::string> args;
    std::vector<Result<std::string>> answers;
    std::vector<std::string> want_queries;  // kPeopleDocument, or "write"
    json want_input;                        // of the write
    std::string want_error = {};
  };
  constexpr MakeCommand kFindingUpdate = cmd::finding::NewCmdUpdate;
  const std::string kPeopleQuery(kPeopleDocument);
  const Case cases[] = {
      {"an empty owner and risk are removed",
       kFindingUpdate,
       {"f1", "--owner-id", "", "--risk-id", ""},
       {kUpdatedFinding},
       {"write"},
       {{"id", "f1"}, {"ownerId", nullptr}, {"riskId", nullptr}}},
      {"a day goes as midnight UTC, a time as given, an empty date clears",
       kFindingUpdate,
       {"f1", "--due-date", "2027-03-31", "--identified-on", "2027-01-05T09:30:00+01:00"},
       {kUpdatedFinding},
       {"write"},
       {{"id", "f1"}, {"dueDate", "2027-03-31T00:00:00Z"}, {"identifiedOn", "2027-01-05T09:30:00+01:00"}}},
      {"an empty date clears", kFindingUpdate, {"f1", "--due-date", ""}, {kUpdatedFinding}, {"write"},
       {{"id", "f1"}, {"dueDate", nullptr}}},
      {"a date that is none fails unsent",
       kFindingUpdate,
       {"f1", "--due-date", "tomorrow", "--status", "OPEN"},
       {},
       {},
       nullptr,
       "invalid date for --due-date: \"tomorrow\"; use 2027-03-31 or 2027-03-31T09:00:00Z"},
      {"@me is looked up in the stored organization, then its profile ID sent",
       kFindingUpdate,
       {"f1", "--owner-id", "@me"},
       {kPeople, kUpdatedFinding},
       {kPeopleQuery, "write"},
       {{"id", "f1"}, {"ownerId", "p-dana"}}},
      {"an ID is sent with no look-up", kUpdate, {"r1", "--owner", "p-lee"}, {kUpdatedRisk}, {"write"},
       {{"id", "r1"}, {"ownerId", "p-lee"}}},
      {"an address is looked up", kUpdate, {"r1", "--owner", "LEE@example.com"}, {kPeople, kUpdatedRisk},
       {kPeopleQuery, "write"}, {{"id", "r1"}, {"ownerId", "p-lee"}}},
      {"an address of nobody sends no write",
       kUpdate,
       {"r1", "--owner", "kim@example.com"},
       {kPeople},
       {kPeopleQuery},
       nullptr,
       "no one in organization org-stored has the e-mail address \"kim@example.com\""},
      {"create looks the owner up in --org",
       kCreate,
       Join({"--org", "org-9", "--name", "N", "--category", "C", "--treatment", "MITIGATED", "--owner", "@me"},
            kRatings),
       {kPeople, kCreatedRisk},
       {kPeopleQuery, "write"},
       {{"organizationId", "org-9"}, {"name", "N"}, {"category", "C"}, {"treatment", "MITIGATED"},
        {"inherentLikelihood", 3}, {"inherentImpact", 4}, {"ownerId", "p-dana"}}},
  };
  for (const auto& c : cases) {
    TestFactory t({.answers = c.answers});
    Status status = c.make(t.factory)->Execute(c.args);
    EXPECT_TRUE(testing::EndedAs(status, c.want_error)) << c.name;
    std::vector<std::string> queries;
    json written = nullptr;
    for (size_t i = 0; i < t.sender.sent.size(); ++i) {
      if (t.sender.queries[i] == kPeopleQuery) {
        queries.push_back(kPeopleQuery);
        const std::string organization = c.make == kCreate ? "org-9" : std::string(testing::kStoredOrganization);
        EXPECT_EQ(t.sender.sent[i], (json{{"id", organization}, {"first", 100}})) << c.name;
      } else {
        queries.push_back("write");
        written = t.sender.sent[i].at("input");
      }
    }
    EXPECT_EQ(queries, c.want_queries) << c.name;
    EXPECT_EQ(written, c.want_input) << c.name;
  }
}

}  // namespace
}  // namespace vrn::cmdutil
