#include "pkg/cmd/api/pages.h"

#include <string>

#include <gtest/gtest.h>

namespace vrn::cmd::api {
namespace {

TEST(DeclaresVariable, FindsOnlyADefinition) {
  struct Case {
    std::string query;
    bool want;
  };
  const Case cases[] = {
      {"query($org: ID!, $after: CursorKey) { x }", true},
      {"query($after:CursorKey){ x }", true},
      {"query($ after , # why not\n : CursorKey) { x }", true},
      {"query($first: Int) { list(after: $after) { id } }", false},
      {"query($afterward: CursorKey) { x }", false},
      {"query($first: Int) { x(note: \"$after: CursorKey\") }", false},
      {"query($first: Int) { x(note: \"\\\"$after: y\") }", false},
      {"query($first: Int) { x(note: \"\"\" \\\"\"\" $after: y \"\"\") }", false},
      {"# query($after: CursorKey)\nquery($first: Int) { x }", false},
      {"query($first: Int) { x(s: \"a\") } query b($after: CursorKey) { y }", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeclaresVariable(c.query, "after"), c.want) << c.query;
  }
}

TEST(FindPage, ReadsTheOneConnection) {
  struct Case {
    std::string data;
    bool has_next;
    std::optional<std::string> end_cursor;
    bool empty;
  };
  const Case cases[] = {
      {R"({"node":{"list":{"edges":[{"node":{}}],)"
       R"("pageInfo":{"hasNextPage":true,"endCursor":"c1"}}}})",
       true, "c1", false},
      {R"({"list":{"edges":[],"pageInfo":{"hasNextPage":true,"endCursor":"c1"}}})", true, "c1",
       true},
      {R"({"list":{"edges":null,"pageInfo":{"hasNextPage":true,"endCursor":"c1"}}})", true, "c1",
       true},
      {R"({"list":{"totalCount":0,"pageInfo":{"hasNextPage":false,"endCursor":null}}})", false,
       std::nullopt, false},
  };
  for (const auto& c : cases) {
    auto page = FindPage(c.data);
    ASSERT_TRUE(page) << c.data << ": " << page.error().message();
    EXPECT_EQ(page->info.hasNextPage, c.has_next) << c.data;
    EXPECT_EQ(page->info.endCursor, c.end_cursor) << c.data;
    EXPECT_EQ(page->empty, c.empty) << c.data;
  }
}

TEST(FindPage, FailsWithoutExactlyOneUsableConnection) {
  struct Case {
    std::string data;
    std::string message;
  };
  const Case cases[] = {
      {"", "cannot paginate: no object in the answer holds pageInfo"},
      {R"({"node":null})", "cannot paginate: no object in the answer holds pageInfo"},
      {R"({"a":[{"pageInfo":{"hasNextPage":false,"endCursor":null}},)"
       R"({"pageInfo":{"hasNextPage":false,"endCursor":null}}]})",
       "cannot paginate: 2 objects in the answer hold pageInfo; select it on one connection only"},
      {R"({"a":{"pageInfo":{"hasNextPage":true}}})",
       "cannot paginate: pageInfo must select hasNextPage and endCursor"},
      {R"({"a":{"pageInfo":{"hasNextPage":"yes","endCursor":null}}})",
       "cannot parse response: type must be boolean, but is string"},
  };
  for (const auto& c : cases) {
    auto page = FindPage(c.data);
    ASSERT_FALSE(page) << c.data;
    EXPECT_EQ(page.error().message(), c.message) << c.data;
  }
}

}  // namespace
}  // namespace vrn::cmd::api
