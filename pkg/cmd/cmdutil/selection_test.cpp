#include "pkg/cmd/cmdutil/selection_for_tests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vrn::cmdutil::testing {
namespace {

constexpr std::string_view kView = R"(
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Risk {
      id
      label: name # the alias is the member
      owner {
        ... on PeopleProfile {
          id
        }
      }
      scores(first: 2, filter: {kinds: [A, B], text: "x) {"}) @include(if: true) {
        value
      }
    }
  }
}
)";

TEST(Unselected, FindsWhatTheDocumentLacks) {
  struct Case {
    std::vector<std::string> path;
    std::vector<std::string> fields;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {{"node"}, {"__typename"}, {}},
      {{"node", "... on Risk"}, {"id", "label", "owner.id", "scores.value"}, {}},
      // The field a selection would give under another name, or outside
      // the record's fragment, is not selected.
      {{"node", "... on Risk"}, {"name", "__typename"}, {"node/... on Risk: name", "node/... on Risk: __typename"}},
      {{"node", "... on Risk"}, {"owner.fullName", "scores"}, {"node/... on Risk: owner.fullName"}},
      // A leaf read as a record.
      {{"node", "... on Risk"}, {"id.value"}, {"node/... on Risk: id.value"}},
      // A path names its fragment as written; the record is not found
      // through a fragment of another type, nor by skipping the fragment.
      {{"node", "... on Control"}, {"id"}, {"node/... on Control"}},
      {{"node", "label"}, {}, {"node/label"}},
  };
  for (const Case& c : cases) {
    auto missing = Unselected({kView, c.path, c.fields});
    ASSERT_TRUE(missing) << missing.error().message();
    EXPECT_EQ(*missing, c.want) << c.path.back();
  }
}

TEST(Unselected, RefusesWhatItCannotRead) {
  for (std::string_view document : {"query { a { b }", "query($id: ID!)", "query { ...Named }", "{ a } b"}) {
    EXPECT_FALSE(Unselected({document, {}, {}})) << document;
  }
}

}  // namespace
}  // namespace vrn::cmdutil::testing
