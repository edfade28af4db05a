#include "pkg/cli/style/profile.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>

namespace vrn::style {
namespace {

std::optional<Profile>& Current() {
  static std::optional<Profile> profile;
  return profile;
}

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

Profile DetectProfile() {
  if (isatty(STDOUT_FILENO) != 1) return Profile::kPlain;
  return TerminalProfile();
}

Profile TerminalProfile() {
  std::string_view term = Env("TERM");
  if (term == "dumb") return Profile::kPlain;
  if (!Env("COLORTERM").empty() || term.find("256color") != std::string_view::npos) {
    return Profile::kAnsi256;
  }
  return Profile::kAnsi16;
}

Profile CurrentProfile() {
  auto& current = Current();
  if (!current) current = DetectProfile();
  return *current;
}

void SetProfile(Profile profile) { Current() = profile; }

}  // namespace vrn::style
