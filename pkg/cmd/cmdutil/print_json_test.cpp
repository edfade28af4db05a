#include "pkg/cmd/cmdutil/print_json.h"

#include <sstream>

#include <gtest/gtest.h>

namespace vrn::cmdutil {
namespace {

Output Asked(std::string format, std::string expression = {}) {
  Output output{.format = std::move(format), .expression = std::move(expression)};
  EXPECT_TRUE(ValidateOutputFlag(output));
  return output;
}

TEST(PrintJSON, FilterGetsTheTextThatWouldBePrinted) {
  const Json record = {{"id", "r1"}, {"name", "R&D <x>"}, {"score", 6}};
  const struct {
    std::string expression, want;
  } cases[] = {
      {"", "{\n  \"id\": \"r1\",\n  \"name\": \"R\\u0026D \\u003cx\\u003e\",\n  \"score\": 6\n}\n"},
      {".name", "R&D <x>\n"},
      {"keys_unsorted", "[\"id\",\"name\",\"score\"]\n"},
      {".score, .id", "6\nr1\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    ASSERT_TRUE(PrintJSON(out, record, Asked("json", c.expression))) << c.expression;
    EXPECT_EQ(out.str(), c.want) << c.expression;
  }
}

TEST(PrintJSON, FilterThatFailsPrintsNothing) {
  std::ostringstream out;
  auto status = PrintJSON(out, Json::array({"a", "b"}), Asked("json", ".[] | (., error(\"stop\"))"));
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "jq filter failed: stop");
  EXPECT_EQ(out.str(), "");
}

TEST(PrintJSON, OutcomeIsTheLineOrTheAnswer) {
  const Json answer = {{"deletedRiskId", "r1"}};
  const struct {
    Output output;
    std::string want;
  } cases[] = {
      {Asked(""), "Deleted risk r1\n"},
      {Asked("json"), "{\n  \"deletedRiskId\": \"r1\"\n}\n"},
      {Asked("", ".deletedRiskId"), "r1\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    ASSERT_TRUE(PrintOutcome(out, c.output, answer, "Deleted risk r1\n"));
    EXPECT_EQ(out.str(), c.want);
  }
}

}  // namespace
}  // namespace vrn::cmdutil
