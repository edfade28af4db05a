#include "pkg/cmd/cmdutil/built_document.h"

#include <gtest/gtest.h>

namespace vrn::cmdutil {
namespace {

const char* const kList = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: RiskOrder) {
  node(id: $id) {
    __typename
    ... on Organization {
      risks(first: $first, after: $after, orderBy: $orderBy) {
        totalCount
        edges {
          node {
            id
            name
            owner {
              id
              fullName
            }
          }
        }
        pageInfo {
          hasNextPage
          endCursor
        }
      }
    }
  }
}
)";

const std::vector<std::string> kListPath = {"node", "... on Organization", "risks", "edges", "node"};

TEST(ReplaceSelection, LaysTheFieldsOutAsTheFixedDocumentsDo) {
  // The document's own fields give the document back, byte for byte.
  const RecordShape own = {Text("id"), Text("name"), NullableRecord("owner", {Text("id"), Text("fullName")})};
  auto same = ReplaceSelection(kList, kListPath, own);
  ASSERT_TRUE(same) << same.error().message();
  EXPECT_EQ(*same, kList);

  auto fewer = ReplaceSelection(kList, kListPath, {NullableRecord("owner", {Text("fullName")}), Int("score")});
  ASSERT_TRUE(fewer) << fewer.error().message();
  const std::string record =
      "          node {\n            id\n            name\n            owner {\n              id\n"
      "              fullName\n            }\n          }\n";
  std::string want = kList;
  want.replace(want.find(record), record.size(),
               "          node {\n            owner {\n              fullName\n            }\n"
               "            score\n          }\n");
  EXPECT_EQ(*fewer, want);
}

TEST(ReplaceSelection, ReplacesAFragmentsWholeSet) {
  const char* const view =
      "query($id: ID!) {\n  node(id: $id) {\n    __typename\n    ... on Risk {\n      id\n      "
      "owner {\n        ... on PeopleProfile {\n          id\n        }\n      }\n    }\n  }\n}\n";
  auto built = ReplaceSelection(view, {"node", "... on Risk"}, {Text("name")});
  ASSERT_TRUE(built) << built.error().message();
  EXPECT_EQ(*built,
            "query($id: ID!) {\n  node(id: $id) {\n    __typename\n    ... on Risk {\n      name\n    }\n  }\n}\n");
}

TEST(ReplaceSelection, FailsOnAPathTheDocumentLacks) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      // A field inside another's set or arguments is not a step of this one.
      {{"edges"}, "the document selects no edges"},
      {{"node", "... on Risk"}, "the document selects no node/... on Risk"},
      {{"node", "... on Organization", "risks", "totalCount"},
       "the document selects no node/... on Organization/risks/totalCount"},
      {{"node", "... on Organization", "risk"}, "the document selects no node/... on Organization/risk"},
  };
  for (const auto& [path, error] : cases) {
    auto built = ReplaceSelection(kList, path, {Text("id")});
    ASSERT_FALSE(built) << error;
    EXPECT_EQ(built.error().message(), error);
  }
}

}  // namespace
}  // namespace vrn::cmdutil
