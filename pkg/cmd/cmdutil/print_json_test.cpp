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
  EXPECT_EQ(status.error().message(), "jq: stop");
  EXPECT_EQ(out.str(), "");
}

TEST(PrintJSON, FilterOutputIsMadeVisibleOnlyAtATerminal) {
  const Json record = {{"name", "x\x1b]0;pwned\x07 \xc2\x9b" "1m\ttab"}};
  const struct {
    bool terminal;
    std::string want;
  } cases[] = {
      {true, "x^[]0;pwned^G M-^[1m\ttab\n"},
      {false, "x\x1b]0;pwned\x07 \xc2\x9b" "1m\ttab\n"},
  };
  for (const auto& c : cases) {
    Output output = Asked("json", ".name");
    output.terminal = c.terminal;
    std::ostringstream out;
    ASSERT_TRUE(PrintJSON(out, record, output));
    EXPECT_EQ(out.str(), c.want) << c.terminal;
  }
}

// `halt` ends well; `halt_error` ends the program with its own status and
// message, after what the filter printed before it.
TEST(PrintJSON, FilterThatHaltsEndsAsItChose) {
  const Json record = {{"id", "r1"}};
  const struct {
    std::string expression, printed;
    bool ok;
    int status;
    std::string message;
  } cases[] = {
      {".id, halt, .id", "r1\n", true, 0, ""},
      {".id, (\"bye\\n\" | halt_error(3))", "r1\n", false, 3, "bye\n"},
      {"halt_error", "", false, 5, "{\"id\":\"r1\"}\n"},
      {"\"note\" | halt_error(0)", "", false, 0, "note"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    auto status = PrintJSON(out, record, Asked("json", c.expression));
    EXPECT_EQ(out.str(), c.printed) << c.expression;
    ASSERT_EQ(status.has_value(), c.ok) << c.expression;
    if (c.ok) continue;
    EXPECT_EQ(status.error().kind(), Error::kExit) << c.expression;
    EXPECT_EQ(status.error().exit_status(), c.status) << c.expression;
    EXPECT_EQ(status.error().message(), c.message) << c.expression;
  }
}

// The write is made when the filter runs: its failure must not read as if
// nothing happened, or a script retries a create that was done.
TEST(PrintJSON, OutcomeWhoseFilterFailsSaysTheChangeIsMade) {
  const Json answer = {{"id", "r1"}, {"name", "Cloud"}};
  const struct {
    std::string line, want;
  } cases[] = {
      {"Created risk r1 (Cloud)\n", "created risk r1 (Cloud), but jq: Cannot index string with string \"x\""},
      {"Deleted risk r1\n", "deleted risk r1, but jq: Cannot index string with string \"x\""},
      {"Created webhook subscription w1\nEndpoint: https://e\nEvents: a\n",
       "created webhook subscription w1, but jq: Cannot index string with string \"x\""},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    auto status = PrintOutcome(out, Asked("", ".id, .name.x"), answer, c.line);
    ASSERT_FALSE(status) << c.line;
    EXPECT_EQ(status.error().message(), c.want);
    EXPECT_EQ(out.str(), "");
  }
  std::ostringstream out;
  auto halted = PrintOutcome(out, Asked("", "\"stop\" | halt_error(4)"), answer, "Created risk r1 (Cloud)\n");
  ASSERT_FALSE(halted);
  EXPECT_EQ(halted.error().message(), "stop") << "the filter's own message, as it wrote it";
  EXPECT_EQ(halted.error().exit_status(), 4);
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
