/*
 * Turns the value of a person flag into a profile ID. A value without "@" passes through
 * untouched; otherwise ResolvePerson pages through the organization's profiles and compares
 * addresses on this side, stopping at the first match. For @me the address to look for comes from
 * the viewer part of the first answer, so no separate request is needed.
 */
#include "pkg/cmd/cmdutil/person.h"

#include <algorithm>

#include "pkg/cli/text/quote.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil {

const char* const kPeopleDocument = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      profiles(first: $first, after: $after) {
        edges {
          node {
            id
            emailAddress
            additionalEmailAddresses
          }
        }
        pageInfo {
          hasNextPage
          endCursor
        }
      }
    }
  }
  viewer {
    email
  }
}
)";

namespace {

constexpr std::string_view kMe = "@me";
// With 250 profiles, a look-up that matches nobody takes three requests.
constexpr int kPeoplePage = 100;

// Folds only ASCII letters, independent of the locale; addresses of different lengths are never
// equal, so a prefix does not match.
bool SameAddress(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// Missing or wrongly typed fields count as no match, so one incomplete profile does not fail the
// look-up.
bool HasAddress(const Json& profile, std::string_view address) {
  const auto primary = profile.find("emailAddress");
  if (primary != profile.end() && primary->is_string() &&
      SameAddress(primary->get_ref<const std::string&>(), address)) {
    return true;
  }
  const auto more = profile.find("additionalEmailAddresses");
  if (more == profile.end() || !more->is_array()) return false;
  return std::ranges::any_of(*more, [&](const Json& item) {
    return item.is_string() && SameAddress(item.get_ref<const std::string&>(), address);
  });
}

}  // namespace

void AddPeopleDocument(command::Command& command) {
  command.Documents.push_back(kPeopleDocument);
  const auto profiles = [](std::vector<std::string> tail) {
    std::vector<std::string> path = {"node", "... on Organization", "profiles"};
    path.insert(path.end(), tail.begin(), tail.end());
    return path;
  };
  // These paths and fields mirror the query and what ResolvePerson reads; a change to either has
  // to be made here too.
  AddRead(command, kPeopleDocument, profiles({"edges", "node"}),
          {Text("id"), Text("emailAddress"), TextList("additionalEmailAddresses")});
  AddRead(command, kPeopleDocument, profiles({"pageInfo"}), {Bool("hasNextPage"), NullableText("endCursor")});
  AddRead(command, kPeopleDocument, {"viewer"}, {Text("email")});
}

bool NeedsPersonLookup(std::string_view value) { return value.find('@') != std::string_view::npos; }

Result<std::string> ResolvePerson(api::Sender& client, std::string_view organization, std::string_view value) {
  if (!NeedsPersonLookup(value)) return std::string(value);
  if (organization.empty()) {
    return Fail("cannot look up {} without an organization; set a default with 'vrn auth login' or give a profile ID",
                text::Quote(value));
  }
  // Empty means not known yet: for @me it is filled from the first answer and kept for later
  // pages.
  std::string address = value == kMe ? "" : std::string(value);
  api::Variables variables = {{"id", organization}, {"first", kPeoplePage}};
  while (true) {
    auto data = client.Do(kPeopleDocument, variables);
    if (!data) return Fail(data.error());
    auto answer = ParseData(*data);
    if (!answer) return Fail(Wrap("cannot parse response", answer.error()));
    if (address.empty()) {
      auto email = MemberAt(*answer, {"viewer", "email"});
      // An empty address must be refused here, since empty is also the mark for not known.
      if (!email || !email->is_string() || email->get_ref<const std::string&>().empty()) {
        return Fail("cannot parse response: the response names no signed-in person");
      }
      address = email->get<std::string>();
    }
    auto node = MemberAt(*answer, {"node"});
    if (!node || node->is_null()) {
      return Fail("cannot parse response: organization {} not found", text::Visible(organization));
    }
    auto people = MemberAt(*node, {"profiles"});
    auto edges = people ? MemberAt(*people, {"edges"}) : people;
    // Also ends the look-up when the node has no profiles, as with an ID that is not an
    // organization's.
    if (!edges || !edges->is_array()) return Fail("cannot parse response: the response holds no profiles");
    for (const Json& edge : *edges) {
      auto profile = MemberAt(edge, {"node"});
      if (!profile || !profile->is_object() || !HasAddress(*profile, address)) continue;
      auto id = MemberAt(*profile, {"id"});
      // A match without a usable ID is passed over, and the search goes on.
      if (id && id->is_string() && !id->get_ref<const std::string&>().empty()) return id->get<std::string>();
    }
    auto next = MemberAt(*people, {"pageInfo", "hasNextPage"});
    auto cursor = MemberAt(*people, {"pageInfo", "endCursor"});
    // Another page needs both hasNextPage set to true and a text cursor; anything else ends the
    // search as nobody found.
    if (!next || *next != true || !cursor || !cursor->is_string()) break;
    variables["after"] = *cursor;
  }
  // @me gets its own message, as the user never typed the address that was searched for.
  if (value == kMe) {
    return Fail("you have no profile in organization {}", text::Visible(organization));
  }
  return Fail("no one in organization {} has the e-mail address {}", text::Visible(organization), text::Quote(value));
}

}  // namespace vrn::cmdutil
