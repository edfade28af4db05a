/*
 * Checks which parts of JSON strings count as addresses, and that a Redaction built from the
 * collected ones replaces them throughout a text.
 */
#include "pkg/cmd/evidence/redaction.h"

#include <gtest/gtest.h>

namespace vrn::cmd::evidence {
namespace {

TEST(Redaction, FindsTheAddressesInsideJSONStrings) {
  struct Case {
    std::string json;
    std::set<std::string> addresses;
  };
  // The case with no addresses fails a rule each time: no dot in the domain (not@addresses, x@y),
  // nothing before the @, a digit in the last label, two @ signs.
  const std::vector<Case> cases = {
      {R"({"emailAddress": "Ann.Lee@Example.com"})", {"ann.lee@example.com"}},
      {R"("write to bob@example.org.")", {"bob@example.org"}},
      {R"("a@b.co, c+tag@d-e.example")", {"a@b.co", "c+tag@d-e.example"}},
      // An escape next to an address is no part of it.
      {R"("line\nann@example.com\tand\u0041bob@example.com")", {"ann@example.com", "bob@example.com"}},
      {R"("not@addresses, x@y, @example.com, a@b.c1, a@@b.com")", {}},
      {R"({"ann@example.com": 1, "n": 2})", {"ann@example.com"}},
  };
  for (const Case& c : cases) {
    std::set<std::string> addresses;
    CollectAddresses(c.json, addresses);
    EXPECT_EQ(addresses, c.addresses) << c.json;
  }
}

TEST(Redaction, NumbersTheSortedAddressesAndReplacesEachEverywhere) {
  std::set<std::string> addresses;
  const std::string text =
      R"({"to": "zed@example.com", "cc": ["Amy@example.com", "amy@example.com"], "n": "zed@example.com!"})";
  // Amy and amy are collected as one address. It sorts before zed, so it becomes person-001
  // although zed comes first in the text.
  CollectAddresses(text, addresses);
  const Redaction redaction(addresses);
  EXPECT_EQ(redaction.Apply(text), R"({"to": "person-002@redacted.invalid", "cc": ["person-001@redacted.invalid", )"
                                   R"("person-001@redacted.invalid"], "n": "person-002@redacted.invalid!"})");
  // The compact text of a CSV cell is the same text.
  EXPECT_EQ(redaction.Apply(R"("zed@example.com")"), R"("person-002@redacted.invalid")");
  // An address the Redaction was not built with comes back unchanged.
  EXPECT_EQ(redaction.Apply(R"("nobody@else.example")"), R"("nobody@else.example")");
}

}  // namespace
}  // namespace vrn::cmd::evidence
