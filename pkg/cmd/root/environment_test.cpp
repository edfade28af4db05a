#include "pkg/cmd/root/environment.h"
#include "pkg/cmd/root/environment_topic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vrn::cmd::root {
namespace {

// Sets exactly the given variables among those the rules read, for one case.
class Environment {
 public:
  explicit Environment(const std::map<std::string, std::optional<std::string>>& values) {
    for (const char* name : {"VARNU_NO_INTERACTIVE", "CI", "DEBIAN_FRONTEND", "TERM", "NO_COLOR",
                             "CLICOLOR_FORCE"}) {
      if (const char* old = std::getenv(name)) saved_[name] = old;
      else saved_[name] = std::nullopt;
      unsetenv(name);
    }
    for (const auto& [name, value] : values) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Environment, NonInteractive) {
  const std::pair<std::map<std::string, std::optional<std::string>>, bool> cases[] = {
      {{}, false},
      {{{"VARNU_NO_INTERACTIVE", "1"}}, true},
      {{{"VARNU_NO_INTERACTIVE", "true"}}, true},
      {{{"VARNU_NO_INTERACTIVE", "yes"}}, false},
      {{{"VARNU_NO_INTERACTIVE", "TRUE"}}, false},
      {{{"CI", "true"}}, true},
      {{{"CI", "1"}}, true},
      {{{"CI", "True"}}, false},
      {{{"DEBIAN_FRONTEND", "noninteractive"}}, true},
      {{{"DEBIAN_FRONTEND", "dialog"}}, false},
      {{{"TERM", "dumb"}}, true},
      {{{"TERM", "xterm-256color"}}, false},
  };
  for (const auto& [values, want] : cases) {
    Environment env(values);
    EXPECT_EQ(IsNonInteractiveEnv(), want) << (values.empty() ? "" : values.begin()->first);
  }
}

// What the note below a refusal names, as the person would write it.
TEST(Environment, NonInteractiveCauses) {
  const std::pair<std::map<std::string, std::optional<std::string>>, std::vector<std::string>> cases[] = {
      {{}, {}},
      {{{"VARNU_NO_INTERACTIVE", "1"}}, {"VARNU_NO_INTERACTIVE=1"}},
      {{{"VARNU_NO_INTERACTIVE", "true"}}, {"VARNU_NO_INTERACTIVE=true"}},
      {{{"CI", "true"}}, {"CI=true"}},
      {{{"CI", "1"}}, {"CI=1"}},
      {{{"DEBIAN_FRONTEND", "noninteractive"}}, {"DEBIAN_FRONTEND=noninteractive"}},
      {{{"TERM", "dumb"}}, {"TERM=dumb"}},
      // Values that switch nothing off are no cause.
      {{{"VARNU_NO_INTERACTIVE", "yes"}, {"CI", "True"}, {"DEBIAN_FRONTEND", "dialog"}, {"TERM", "xterm"}}, {}},
      {{{"TERM", "dumb"}, {"CI", "1"}, {"DEBIAN_FRONTEND", "noninteractive"}, {"VARNU_NO_INTERACTIVE", "true"}},
       {"VARNU_NO_INTERACTIVE=true", "CI=1", "DEBIAN_FRONTEND=noninteractive", "TERM=dumb"}},
      {{{"DEBIAN_FRONTEND", "noninteractive"}, {"CI", "false"}, {"TERM", "dumb"}},
       {"DEBIAN_FRONTEND=noninteractive", "TERM=dumb"}},
  };
  for (const auto& [values, want] : cases) {
    Environment env(values);
    EXPECT_EQ(NonInteractiveEnvCauses(), want) << testing::PrintToString(values);
    EXPECT_EQ(IsNonInteractiveEnv(), !want.empty()) << testing::PrintToString(values);
  }
}

TEST(Environment, NoColor) {
  const std::pair<std::map<std::string, std::optional<std::string>>, bool> cases[] = {
      {{}, false},
      {{{"NO_COLOR", ""}}, true},
      {{{"NO_COLOR", "0"}}, true},
      {{{"TERM", "dumb"}}, true},
      {{{"TERM", "xterm"}}, false},
      {{{"CI", "true"}}, false},
  };
  for (const auto& [values, want] : cases) {
    Environment env(values);
    EXPECT_EQ(IsNoColorEnv(), want) << (values.empty() ? "" : values.begin()->first);
  }
}

TEST(Environment, ColorForced) {
  const std::pair<std::map<std::string, std::optional<std::string>>, bool> cases[] = {
      {{}, false},
      {{{"CLICOLOR_FORCE", "1"}}, true},
      {{{"CLICOLOR_FORCE", "yes"}}, true},
      {{{"CLICOLOR_FORCE", "0"}}, false},
      {{{"CLICOLOR_FORCE", ""}}, false},
  };
  for (const auto& [values, want] : cases) {
    Environment env(values);
    EXPECT_EQ(IsColorForcedEnv(), want) << (values.empty() ? "" : values.begin()->second.value());
  }
}

// One row a line, names first; a row's further lines indented by two blanks.
TEST(EnvironmentTopic, ShowsOneRowALine) {
  const std::string text = NewCmdEnvironment()->Long;
  EXPECT_TRUE(text.starts_with("VARNU_HOST: the host to talk to, instead of the configuration's active host.\n"))
      << text;
  for (const char* row : {
           "\nVARNU_DEBUG: api traces every request and answer on standard error (the token masked); any\n"
           "  other value but empty, 0 or false writes one line per request.\n",
           "\nVARNU_PAGER, PAGER: the pager for lists, detail sheets and help at a terminal, when the pager\n"
           "  setting is empty (first VARNU_PAGER, then PAGER); empty or cat means none.\n",
       }) {
    EXPECT_NE(text.find(row), std::string::npos) << row;
  }
  EXPECT_TRUE(text.ends_with("\n  platform through, and the hosts to reach without it.")) << text;
}

}  // namespace
}  // namespace vrn::cmd::root
