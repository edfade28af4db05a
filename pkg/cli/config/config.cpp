#include "pkg/cli/config/config.h"

#include "pkg/cli/text/duration.h"

namespace vrn::config {
namespace {

constexpr std::chrono::nanoseconds kDefaultHTTPTimeout = std::chrono::seconds(30);

// The field behind a user setting, or null for a key outside ValidKeys().
template <class C>
auto* SettingField(C& config, std::string_view key) {
  if (key == "editor") return &config.Editor;
  if (key == "browser") return &config.Browser;
  if (key == "pager") return &config.Pager;
  if (key == "prompt") return &config.Prompt;
  if (key == "http_timeout") return &config.HTTPTimeout;
  return static_cast<decltype(&config.Editor)>(nullptr);
}

}  // namespace

const std::vector<std::string>& ValidKeys() {
  static const std::vector<std::string> keys = {"editor", "browser", "pager", "prompt",
                                                "http_timeout"};
  return keys;
}

Result<std::string> Config::Get(std::string_view key) const {
  const std::string* field = SettingField(*this, key);
  if (field == nullptr) return Fail("unknown configuration key: {}", key);
  return *field;
}

Status Config::Set(std::string_view key, std::string_view value) {
  std::string* field = SettingField(*this, key);
  if (field == nullptr) return Fail("unknown configuration key: {}", key);
  if (key == "prompt" && value != "enabled" && value != "disabled") {
    return Fail("valid values for prompt are 'enabled' or 'disabled'");
  }
  if (key == "http_timeout") {
    if (auto parsed = text::ParseDuration(value); !parsed) {
      return Fail(Wrap("invalid duration for http_timeout", parsed.error()));
    }
  }
  *field = std::string(value);
  return {};
}

std::chrono::nanoseconds Config::HTTPTimeoutDuration() const {
  if (HTTPTimeout.empty()) return kDefaultHTTPTimeout;
  return text::ParseDuration(HTTPTimeout).value_or(kDefaultHTTPTimeout);
}

}  // namespace vrn::config
