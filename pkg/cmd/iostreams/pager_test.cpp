#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cmd/iostreams/iostreams.h"

namespace vrn::iostreams {
namespace {

void SetOrUnset(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

TEST(PagerCommand, TakesTheSettingThenVarnuPagerThenPager) {
  struct Case {
    std::string setting;
    std::optional<std::string> varnu_pager, pager;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"less -R", "more", "most", "less -R"},
      {"", "more", "most", "more"},
      {"", std::nullopt, "most", "most"},
      {"", std::nullopt, std::nullopt, ""},
      // Set but empty: no pager, whatever PAGER says.
      {"", "", "most", ""},
      {"cat", "more", "most", ""},
      {"", "cat", "most", ""},
      {"  ", "more", "most", ""},
  };
  for (const Case& c : cases) {
    SetOrUnset("VARNU_PAGER", c.varnu_pager);
    SetOrUnset("PAGER", c.pager);
    EXPECT_EQ(PagerCommand(c.setting), c.want) << "setting " << c.setting;
  }
  unsetenv("VARNU_PAGER");
  unsetenv("PAGER");
}

// Words are started directly, so that a missing program is known before
// any output goes to it; anything else is the shell's to read.
TEST(PagerWords, SplitsPlainWordsAndLeavesShellTextToTheShell) {
  struct Case {
    std::string command;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"less", {"less"}},
      {"  less   -R\t-S ", {"less", "-R", "-S"}},
      {"/usr/bin/most", {"/usr/bin/most"}},
      {"less -R | tee log", {}},
      {"LESS=R less", {}},
      {"\"my pager\"", {}},
      {"'less'", {}},
      {"$PAGER", {}},
      {"~/bin/pager", {}},
      {"less *.log", {}},
      {"less; rm x", {}},
      {"less\nmore", {}},
      {"pager \\-x", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PagerWords(c.command), c.want) << c.command;
}

}  // namespace
}  // namespace vrn::iostreams
