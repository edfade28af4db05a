#include "pkg/cli/jq/filter.h"

#include <gtest/gtest.h>

#include <vector>

namespace vrn::jq {
namespace {

Outcome Applied(const std::string& expression, const std::string& input) {
  auto filter = Filter::Compile(expression);
  EXPECT_TRUE(filter.has_value()) << filter.error().message();
  if (!filter) return {};
  auto outcome = filter->Apply(input);
  EXPECT_TRUE(outcome.has_value()) << expression << ": " << outcome.error().message();
  return outcome.value_or(Outcome{});
}

TEST(Filter, PrintsStringsRawAndOtherValuesCompact) {
  const struct {
    std::string expression, input, want;
  } cases[] = {
      {".", R"({"a": [1, 2.5, "x"]})", "{\"a\":[1,2.5,\"x\"]}\n"},
      {".[].id", R"([{"id": "r1"}, {"id": "r\n2"}])", "r1\nr\n2\n"},
      {".[] | .n", R"([{"n": 1}, {"n": null}, {"n": true}])", "1\nnull\ntrue\n"},
      {"empty", "[1]", ""},
      {".name", R"({"name": "caf\u00e9 \u001b"})", "caf\xc3\xa9 \x1b\n"},
      // Object keys that are module keywords are no module.
      {"{import: 1, include: .a}", R"({"a": 2})", "{\"import\":1,\"include\":2}\n"},
  };
  for (const auto& c : cases) {
    Outcome outcome = Applied(c.expression, c.input);
    EXPECT_EQ(outcome.text, c.want) << c.expression;
    EXPECT_FALSE(outcome.halt.has_value()) << c.expression;
  }
}

TEST(Filter, OneFilterRunsOnManyInputs) {
  auto filter = Filter::Compile(".page");
  ASSERT_TRUE(filter.has_value());
  EXPECT_EQ(filter->Apply(R"({"page": 1})")->text, "1\n");
  EXPECT_EQ(filter->Apply(R"({"page": 2})")->text, "2\n");
}

// What jq's own command line does with each, on the input {"n":1}: what it
// prints, what goes to standard error, how it ends.
TEST(Filter, EndsAndSpeaksAsJqDoes) {
  const struct {
    std::string expression;
    std::string text;
    std::string stderr_text;  // written straight to standard error
    std::optional<Halt> halt;
    std::string error;  // empty when the filter runs to its end
  } cases[] = {
      {"debug", "{\"n\":1}\n", "[\"DEBUG:\",{\"n\":1}]\n", {}, ""},
      {".n | debug | . + 1", "2\n", "[\"DEBUG:\",1]\n", {}, ""},
      // libjq writes the value compact, without a line break.
      {"stderr | .n", "1\n", "{\"n\":1}", {}, ""},
      // libjq's own words for the end of the inputs, which jq prints too.
      {"input", "", "", {}, "jq: break"},
      {"[inputs]", "[]\n", "", {}, ""},
      {".n, inputs, 2", "1\n2\n", "", {}, ""},
      {".n, halt, 2", "1\n", "", Halt{0, ""}, ""},
      {"halt_error", "", "", Halt{5, "{\"n\":1}\n"}, ""},
      {".n, (\"bye\\n\" | halt_error(3))", "1\n", "", Halt{3, "bye\n"}, ""},
      {"\"no line break\" | halt_error(0)", "", "", Halt{0, "no line break"}, ""},
      {"null | halt_error(1)", "", "", Halt{1, ""}, ""},
      {"halt_error(-1)", "", "", Halt{255, "{\"n\":1}\n"}, ""},
      {"halt_error(256.7)", "", "", Halt{0, "{\"n\":1}\n"}, ""},
      {".n, error(\"boom\")", "", "", {}, "jq: boom"},
      {"error({a: 1})", "", "", {}, "jq: {\"a\":1}"},
      {".n.x", "", "", {}, "jq: Cannot index number with string \"x\""},
  };
  for (const auto& c : cases) {
    auto filter = Filter::Compile(c.expression);
    ASSERT_TRUE(filter.has_value()) << c.expression << ": " << filter.error().message();
    testing::internal::CaptureStderr();
    auto outcome = filter->Apply(R"({"n": 1})");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderr_text) << c.expression;
    if (!c.error.empty()) {
      ASSERT_FALSE(outcome.has_value()) << c.expression;
      EXPECT_EQ(outcome.error().message(), c.error) << c.expression;
      continue;
    }
    ASSERT_TRUE(outcome.has_value()) << c.expression << ": " << outcome.error().message();
    EXPECT_EQ(outcome->text, c.text) << c.expression;
    ASSERT_EQ(outcome->halt.has_value(), c.halt.has_value()) << c.expression;
    if (c.halt) {
      EXPECT_EQ(outcome->halt->status, c.halt->status) << c.expression;
      EXPECT_EQ(outcome->halt->message, c.halt->message) << c.expression;
    }
  }
}

TEST(Filter, DebugLinesGoToTheSinkGiven) {
  std::vector<std::string> lines;
  auto filter = Filter::Compile(".[] | debug | .id", [&lines](std::string_view line) { lines.emplace_back(line); });
  ASSERT_TRUE(filter.has_value());
  testing::internal::CaptureStderr();
  auto outcome = filter->Apply(R"([{"id": "a"}, {"id": "\u001b"}])");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->text, "a\n\x1b\n");
  EXPECT_EQ(lines, (std::vector<std::string>{R"(["DEBUG:",{"id":"a"}])", R"(["DEBUG:",{"id":"\u001b"}])"}));
}

TEST(Filter, HaltEndsOnlyTheInputItStoppedOn) {
  auto filter = Filter::Compile("if .stop then halt_error(2) else .n end");
  ASSERT_TRUE(filter.has_value());
  EXPECT_TRUE(filter->Apply(R"({"stop": true, "n": 1})")->halt.has_value());
  auto next = filter->Apply(R"({"stop": false, "n": 2})");
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->text, "2\n");
  EXPECT_FALSE(next->halt.has_value());
}

TEST(Filter, RefusesModulesAndReportsCompileErrorsInJqsWords) {
  const struct {
    std::string expression, want;
  } cases[] = {
      {".[", "invalid jq filter: syntax error, unexpected $end (Unix shell quoting issues?) at <top-level>, line 1:\n.["},
      {"include \"x\"; .", "invalid jq filter: modules are not supported (include)"},
      {"import \"x\" as x; .", "invalid jq filter: modules are not supported (import)"},
      {"import \"x\" as $x; .", "invalid jq filter: modules are not supported (import)"},
  };
  for (const auto& c : cases) {
    auto filter = Filter::Compile(c.expression);
    ASSERT_FALSE(filter.has_value()) << c.expression;
    EXPECT_EQ(filter.error().message(), c.want) << c.expression;
  }
}

}  // namespace
}  // namespace vrn::jq
