/*
 * Runs the create command on one invented definition, with scripted answers in place of the
 * platform and the terminal. The first test looks at which error ends a run and how many requests
 * went out before it; the second compares the whole input of the one mutation sent. Each case
 * builds its own TestFactory, so changes to the configuration and the record of what was sent do
 * not carry over.
 */
#include "pkg/cmd/cmdutil/create.h"

#include <gtest/gtest.h>

#include "pkg/cmd/cmdutil/factory_for_tests.h"
#include "pkg/cmd/cmdutil/person.h"

namespace vrn::cmdutil {
namespace {

using nlohmann::json;
using testing::TestFactory;

// The nesting createThing, thingEdge, node is the path Thing() declares, and id and name are the
// fields of its record. The mutation, the definition and the answer in kCreated must change
// together.
const char* const kCreateThing = R"(
mutation($input: CreateThingInput!) {
  createThing(input: $input) {
    thingEdge {
      node {
        id
        name
      }
    }
  }
}
)";

// The answer names the record N whatever was sent, so the success line is the same in each case,
// even where the name typed at the prompt was "Asked".
const std::string kCreated = api::DataAnswer(R"({"createThing":{"thingEdge":{"node":{"id":"t1","name":"N"}}}})");
// One profile on one last page: an address that is not in it is known to be missing after a single
// request.
const std::string kPeople =
    api::DataAnswer(R"({"node":{"__typename":"Organization","profiles":{"edges":[)"
                    R"({"node":{"id":"p-dana","emailAddress":"dana@example.com","additionalEmailAddresses":[]}}],)"
                    R"("pageInfo":{"hasNextPage":false,"endCursor":null}}},"viewer":{"email":"dana@example.com"}})");

// One flag of each rule a create knows, in the order the checks go.
CreateDefinition Thing(bool in_organization = true) {
  // `code` is required but has no list of allowed values, so an empty one gets through. `name` is
  // not marked required, yet its `ask` text makes an empty value a question or an error. `why`
  // depends on `off`, and `note` also gets a --note-file twin.
  return {.document = kCreateThing,
          .thing = "thing",
          .path = {"createThing", "thingEdge", "node"},
          .record = {Text("id"), Text("name")},
          .flags = {{.flag = "kind", .key = "kind", .usage = "Kind", .allowed = {"A", "B"}, .required = true},
                    {.flag = "code", .key = "code", .usage = "Code", .required = true},
                    {.flag = "name", .key = "name", .usage = "Name", .ask = "Thing name"},
                    {.flag = "note", .key = "note", .usage = "Note", .file = true},
                    {.flag = "due", .key = "dueDate", .usage = "Due", .kind = InputKind::kDate},
                    {.flag = "owner", .key = "ownerId", .usage = "Owner", .kind = InputKind::kPerson},
                    {.flag = "count", .key = "count", .usage = "Count", .kind = InputKind::kInt},
                    {.flag = "off", .key = "off", .usage = "Off", .kind = InputKind::kBool},
                    {.flag = "why", .key = "why", .usage = "Why", .only_with = "off"}},
          .short_text = "Create a thing",
          .example = "",
          .in_organization = in_organization};
}

// How much of the test configuration a case keeps: all of it, the host without its organization,
// or no host at all.
enum class Stored { kSignedIn, kNoStoredOrganization, kNotLoggedIn };

// Each case fails at one check while every later check would fail too, so a
// check moved ahead of another shows as the wrong message; none of them
// writes anything.
TEST(CreateCommand, ChecksInOrder) {
  struct Case {
    std::string name;
    std::vector<std::string> args;
    Stored stored;
    std::string want;
    size_t want_requests = 0;
  };
  // Three faults at once: a note given both ways, a date that cannot be parsed and an owner nobody
  // has. Whichever check comes first decides the message.
  const std::vector<std::string> later = {"--note", "x",       "--note-file", "x",
                                          "--due",  "someday", "--owner",     "kim@example.com"};
  auto with = [&](std::vector<std::string> words) {
    words.insert(words.end(), later.begin(), later.end());
    return words;
  };
  // From one case to the next the fault just reported is repaired and the later ones stay. The
  // output case still has the bad kind and no sign-in; the next drops "-o yaml" and so reaches the
  // kind. The last two write out their words without `with`, because the doubled note would end
  // them too early. The date case keeps the unknown owner, so its zero requests show that dates
  // are checked before people.
  const Case cases[] = {
      {"words", with({"--kind", "x", "-o", "yaml", "extra"}), Stored::kNotLoggedIn,
       "unknown command \"extra\" for \"create\""},
      {"a required flag", with({"--kind", "x", "-o", "yaml"}), Stored::kNotLoggedIn,
       "required flag(s) \"code\" not set"},
      {"output", with({"--kind", "x", "--code", "C", "-o", "yaml"}), Stored::kNotLoggedIn,
       "invalid --output value \"yaml\": valid values are json, table"},
      {"allowed values before the sign-in", with({"--kind", "x", "--code", "C"}), Stored::kNotLoggedIn,
       "invalid --kind value \"x\": valid values are A, B"},
      {"sign-in", with({"--kind", "A", "--code", "C"}), Stored::kNotLoggedIn,
       "not logged in; run 'vrn auth login' first"},
      {"organization", with({"--kind", "A", "--code", "C"}), Stored::kNoStoredOrganization,
       std::string(kOrganizationRequired)},
      {"a value to ask for, with no one to ask", with({"--kind", "A", "--code", "C", "--name", ""}), Stored::kSignedIn,
       "name is required; pass --name or run interactively"},
      {"a flag and its file twin", with({"--kind", "A", "--code", "C", "--name", "N"}), Stored::kSignedIn,
       "--note and --note-file cannot both be given"},
      {"a date",
       {"--kind", "A", "--code", "C", "--name", "N", "--due", "someday", "--owner", "kim@example.com"},
       Stored::kSignedIn,
       "invalid date for --due: \"someday\"; use 2027-03-31 or 2027-03-31T09:00:00Z"},
      {"a person, looked up in the organization",
       {"--kind", "A", "--code", "C", "--name", "N", "--owner", "kim@example.com"},
       Stored::kSignedIn,
       "no one in organization org-stored has the e-mail address \"kim@example.com\"",
       1},
  };
  for (const auto& c : cases) {
    // Only the case that reaches the look-up is answered: an answer left
    // unused fails the test.
    TestFactory t({.answers = c.want_requests ? std::vector<Result<std::string>>{kPeople}
                                              : std::vector<Result<std::string>>{}});
    // Blanking the organization leaves the sign-in valid, so the run gets past it and stops at the
    // organization check.
    if (c.stored == Stored::kNoStoredOrganization) t.config->Hosts.begin()->second.Organization.clear();
    if (c.stored == Stored::kNotLoggedIn) t.config->Hosts.clear();
    Status status = NewCreateCommand(t.factory, Thing())->Execute(c.args);
    EXPECT_TRUE(testing::EndedAs(status, c.want)) << c.name;
    // In the person case the one request is the look-up, so the count also shows that no mutation
    // followed it.
    EXPECT_EQ(t.sender.sent.size(), c.want_requests) << c.name;
    // No case runs at a terminal, so even the empty --name has to end in an error without a
    // question.
    EXPECT_EQ(t.prompter->asked, std::vector<std::string>{}) << c.name;
  }
}

// What the write carries: the organization, every required value as given,
// an asked one, a bool even when not given; no empty optional text, and
// nothing its `only_with` flag rules out.
TEST(CreateCommand, SendsWhatItMustAndLeavesTheRestToThePlatform) {
  // `prompts` holds the scripted replies to questions, and `terminal` says whether questions can
  // be asked; by default there are none and they cannot.
  struct Case {
    std::string name;
    std::vector<std::string> args;
    json want_input;
    bool in_organization = true;
    bool terminal = false;
    std::vector<Result<std::string>> prompts = {};
  };
  // In the first case the empty code is sent because it is required, while the empty note is left
  // out. The why is left out although it was given, since `off` is false, and `off` itself goes as
  // false. In the second, count 0 goes because it was given, the day becomes midnight UTC, and the
  // owner, an ID and not an address, goes unchanged. The last case has no organizationId key at
  // all.
  const Case cases[] = {
      {"required values go as given, even empty",
       {"--kind", "A", "--code", "", "--name", "N", "--note", "", "--why", "W"},
       {{"organizationId", "org-stored"}, {"kind", "A"}, {"code", ""}, {"name", "N"}, {"off", false}}},
      {"what is given goes, the why with its bool",
       {"--org", "org-9", "--kind", "B", "--code", "C", "--name", "N", "--note", "T", "--due", "2027-03-31", "--owner",
        "p-lee", "--count", "0", "--off", "--why", "W"},
       {{"organizationId", "org-9"},
        {"kind", "B"},
        {"code", "C"},
        {"name", "N"},
        {"note", "T"},
        {"dueDate", "2027-03-31T00:00:00Z"},
        {"ownerId", "p-lee"},
        {"count", 0},
        {"off", true},
        {"why", "W"}}},
      {"an empty value is asked for at a terminal",
       {"--kind", "A", "--code", "C", "--name", ""},
       {{"organizationId", "org-stored"}, {"kind", "A"}, {"code", "C"}, {"name", "Asked"}, {"off", false}},
       true,
       true,
       {"Asked"}},
      {"a record in no organization",
       {"--kind", "A", "--code", "C", "--name", "N"},
       {{"kind", "A"}, {"code", "C"}, {"name", "N"}, {"off", false}},
       false},
  };
  for (const auto& c : cases) {
    // Only the mutation's answer is queued. A look-up of people would use it up and raise the
    // request count, so the owner given as an ID must need none.
    TestFactory t({.answers = {kCreated}, .prompts = c.prompts, .terminal = c.terminal});
    Status status = NewCreateCommand(t.factory, Thing(c.in_organization))->Execute(c.args);
    EXPECT_TRUE(testing::EndedAs(status, "")) << c.name;
    // An assertion and not an expectation, because the next line reads sent[0], which must exist.
    // A failure here ends the whole test, with the remaining cases not run.
    ASSERT_EQ(t.sender.sent.size(), 1u) << c.name;
    // Compares whole objects, so a key sent without need fails the case just as a missing one
    // does.
    EXPECT_EQ(t.sender.sent[0].at("input"), c.want_input) << c.name;
    EXPECT_EQ(t.Out(), "Created thing t1 (N)\n") << c.name;
  }
}

}  // namespace
}  // namespace vrn::cmdutil
