/*
 * Runs ResolvePerson against scripted answers, so no network is involved. The helpers build
 * response pages as JSON text, and the main test checks the result or error together with the
 * number of requests, the query and the variables sent. That way an ID that needs no look-up is
 * told apart from one that was looked up and happened to match.
 */
#include "pkg/cmd/cmdutil/person.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "pkg/cli/api/scripted_sender_for_tests.h"

namespace vrn::cmdutil {
namespace {

using nlohmann::json;

// One page of the organization's people, with who is signed in.
std::string People(std::string_view profiles, bool more = false, std::string_view viewer = "dana@example.com") {
  // Doubled braces are literal ones to fmt. The cursor is "c1" on every page, even the last, so
  // only hasNextPage decides whether another request follows.
  return api::DataAnswer(fmt::format(
      R"({{"node":{{"__typename":"Organization","profiles":{{"edges":[{}],)"
      R"("pageInfo":{{"hasNextPage":{},"endCursor":"c1"}}}}}},"viewer":{{"email":"{}"}}}})",
      profiles, more ? "true" : "false", viewer));
}

// The additional addresses are pasted in as raw JSON, so the caller supplies the quotes around
// each.
std::string Profile(std::string_view id, std::string_view email, std::string_view more = "") {
  return fmt::format(R"({{"node":{{"id":"{}","emailAddress":"{}","additionalEmailAddresses":[{}]}}}})", id, email,
                     more);
}

// The mixed case in Lee's primary address makes the case-folding test differ on both sides.
const std::string kTwoPeople =
    People(Profile("p-dana", "dana@example.com") + "," + Profile("p-lee", "Lee@Example.com", R"("lee@old.example")"));

TEST(ResolvePerson, SendsAnIDAsGivenAndLooksUpAnAddressOrMe) {
  struct Case {
    std::string name;
    std::string value;
    // One answer for each request expected, in order; the ID cases have none because nothing may
    // be sent.
    std::vector<Result<std::string>> answers;
    std::string want;  // the profile ID
    size_t want_requests;
    std::string want_error = {};
  };
  const Case cases[] = {
      {"an ID, no request", "p-42", {}, "p-42", 0},
      {"an ID that looks like nobody, still sent", "lee", {}, "lee", 0},
      {"an e-mail address", "dana@example.com", {kTwoPeople}, "p-dana", 1},
      {"an address in another case", "lee@example.COM", {kTwoPeople}, "p-lee", 1},
      {"an additional address", "lee@old.example", {kTwoPeople}, "p-lee", 1},
      {"@me is the signed-in person's profile", "@me", {kTwoPeople}, "p-dana", 1},
      {"the next page when the first has no match", "kim@example.com",
       {People(Profile("p-dana", "dana@example.com"), true), People(Profile("p-kim", "kim@example.com"))}, "p-kim",
       2},
      {"nobody with the address", "kim@example.com", {kTwoPeople}, "", 1,
       "no one in organization org-1 has the e-mail address \"kim@example.com\""},
      {"a near miss is no match", "dana@example", {kTwoPeople}, "", 1,
       "no one in organization org-1 has the e-mail address \"dana@example\""},
      {"@me without a profile here", "@me", {People(Profile("p-lee", "lee@example.com"))}, "", 1,
       "you have no profile in organization org-1"},
      {"an organization that is not there", "dana@example.com",
       {api::DataAnswer(R"({"node":null,"viewer":{"email":"dana@example.com"}})")}, "", 1,
       "cannot parse response: organization org-1 not found"},
      {"a refused request", "dana@example.com", {R"({"errors":[{"message":"forbidden"}]})"}, "", 1,
       "GraphQL error: forbidden"},
  };
  for (const auto& c : cases) {
    api::ScriptedSender sender(c.answers);
    auto got = ResolvePerson(sender, "org-1", c.value);
    if (c.want_error.empty()) {
      ASSERT_TRUE(got) << c.name << ": " << got.error().message();
      EXPECT_EQ(*got, c.want) << c.name;
    } else {
      ASSERT_FALSE(got) << c.name;
      EXPECT_EQ(got.error().message(), c.want_error) << c.name;
    }
    // Asserted before the loop, so a look-up that stops early or asks for one page too many fails
    // here.
    ASSERT_EQ(sender.sent.size(), c.want_requests) << c.name;
    for (size_t i = 0; i < sender.sent.size(); ++i) {
      EXPECT_EQ(sender.queries[i], kPeopleDocument) << c.name;
      json want = {{"id", "org-1"}, {"first", 100}};
      // Only a follow-up request carries the cursor, taken from the page before; the first must
      // have no "after" at all.
      if (i > 0) want["after"] = "c1";
      EXPECT_EQ(sender.sent[i], want) << c.name;
    }
  }
}

// The organization is checked before the first request, so the empty script is never used, even
// for @me.
TEST(ResolvePerson, AnAddressWithoutAnOrganizationFailsUnsent) {
  api::ScriptedSender sender({});
  auto got = ResolvePerson(sender, "", "@me");
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message(),
            "cannot look up \"@me\" without an organization; set a default with 'vrn auth login' or give a profile ID");
  EXPECT_TRUE(sender.sent.empty());
}

}  // namespace
}  // namespace vrn::cmdutil
