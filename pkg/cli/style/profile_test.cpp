#include "pkg/cli/style/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vrn::style {
namespace {

// Sets TERM and COLORTERM (nullptr: unset) for one case and puts them back
// after it.
class TerminalEnvironment {
 public:
  TerminalEnvironment(const char* term, const char* colorterm) {
    for (auto [name, value] : {std::pair{"TERM", term}, std::pair{"COLORTERM", colorterm}}) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      Set(name, value);
    }
  }
  ~TerminalEnvironment() {
    for (const auto& [name, value] : saved_) Set(name, value ? value->c_str() : nullptr);
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }

  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Whatever standard output is (a pipe under the test runner, often).
TEST(Profile, TerminalProfileFromTermAndColorterm) {
  struct Case {
    const char* term;
    const char* colorterm;
    Profile want;
  };
  const Case cases[] = {
      {"xterm-256color", nullptr, Profile::kAnsi256},
      {"screen-256color", "", Profile::kAnsi256},
      {"xterm", "truecolor", Profile::kAnsi256},
      {"xterm", nullptr, Profile::kAnsi16},
      {nullptr, nullptr, Profile::kAnsi16},
      {"dumb", nullptr, Profile::kPlain},
  };
  for (const Case& c : cases) {
    TerminalEnvironment env(c.term, c.colorterm);
    EXPECT_EQ(TerminalProfile(), c.want) << (c.term ? c.term : "(no TERM)");
  }
}

}  // namespace
}  // namespace vrn::style
