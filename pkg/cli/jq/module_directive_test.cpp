#include "pkg/cli/jq/module_directive.h"

#include <gtest/gtest.h>

namespace vrn::jq {
namespace {

TEST(ModuleDirective, FindsImportsWhereTheGrammarAllowsThem) {
  const struct {
    std::string program;
    std::optional<std::string_view> want;
  } cases[] = {
      {"import \"a\" as a; .", "import"},
      {"include \"a\"; .", "include"},
      {" \t\r\n# a comment; import\n  include \"a\"; .", "include"},
      {"module {name: \"m;x\", \"q\\\";\": 1}; import \"a\" as $a; .", "import"},
      {"module {a: 1 # ; not the end\n};\ninclude \"a\"; .", "include"},
      {"module {a: 1}; .", std::nullopt},
      {"importance", std::nullopt},
      {"include_all", std::nullopt},
      {"import::f", std::nullopt},
      {"{import: 1, include: 2}", std::nullopt},
      {"\"import \\\"a\\\" as a;\"", std::nullopt},
      {"# import \"a\" as a;\n.", std::nullopt},
      {". | import \"a\" as a", std::nullopt},  // a syntax error, for libjq to report
      {"module {a: \"unterminated", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ModuleDirective(c.program), c.want) << c.program;
}

}  // namespace
}  // namespace vrn::jq
