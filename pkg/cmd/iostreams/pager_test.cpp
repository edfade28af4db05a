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

}  // namespace
}  // namespace vrn::iostreams
