/*
 * Feeds short JSON and CSV texts to RecordCount and compares the counts.
 */
#include "pkg/cmd/evidence/record_count.h"

#include <gtest/gtest.h>

namespace vrn::cmd::evidence {
namespace {

TEST(RecordCount, CountsTheElementsOfTheOutermostList) {
  struct Case {
    std::string json;
    int64_t count;
  };
  // In the second text the brackets inside strings and the escaped quote must not move the
  // nesting. The last one has a comma at depth 1 but is an object, so it counts 0.
  for (const Case& c : std::vector<Case>{
           {"[]\n", 0},
           {"[\n  {\n    \"a\": [1, 2, {\"b\": \"],[\"}]\n  },\n  {\n    \"c\": \"\\\"]\"\n  }\n]\n", 2},
           {"[1, \"x\", null, [2, 3]]", 4},
           {"{\"a\": 1, \"b\": 2}", 0},
       }) {
    // Fed a byte at a time too: a piece may end anywhere.
    RecordCount whole(RecordCount::Format::kJSON), bytes(RecordCount::Format::kJSON);
    whole.Feed(c.json);
    for (char b : c.json) bytes.Feed(std::string_view(&b, 1));
    EXPECT_EQ(whole.count(), c.count) << c.json;
    EXPECT_EQ(bytes.count(), c.count) << c.json;
  }
}

TEST(RecordCount, CountsTheRowsAfterTheHeader) {
  struct Case {
    std::string csv;
    int64_t count;
  };
  // In the fourth text the quoted line break ends no row and the last row has no line break: three
  // rows less the header make 2.
  for (const Case& c : std::vector<Case>{
           {"", 0},
           {"id,name\r\n", 0},
           {"id,name\r\n1,a\r\n2,b\r\n", 2},
           {"id,name\r\n1,\"two\r\nlines, \"\"quoted\"\"\"\r\n2,b", 2},
           {"id\n1\n2\n", 2},
       }) {
    RecordCount count(RecordCount::Format::kCSV);
    count.Feed(c.csv);
    EXPECT_EQ(count.count(), c.count) << c.csv;
  }
}

}  // namespace
}  // namespace vrn::cmd::evidence
