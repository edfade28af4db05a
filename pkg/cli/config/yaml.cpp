#include "pkg/cli/config/yaml.h"

#include <string_view>

#include <yaml-cpp/yaml.h>

namespace vrn::config {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Numbers in any base and notation that YAML knows (integers, floats with
// exponents, 1.1's sexagesimal 1:30 and digit separators), and some texts
// close to them, which quoting does no harm.
bool LooksLikeNumber(std::string_view s) {
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  if (s == ".inf" || s == ".Inf" || s == ".INF") return true;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'o' || s[1] == 'b')) {
    bool all_hex = true;
    for (char c : s.substr(2)) all_hex = all_hex && (IsHexDigit(c) || c == '_');
    if (all_hex) return true;
  }
  if (s.empty() || !(IsDigit(s[0]) || s[0] == '.')) return false;
  bool has_digit = false;
  for (char c : s) {
    if (IsDigit(c)) {
      has_digit = true;
    } else if (std::string_view("_.:eE+-").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return has_digit;
}

// YAML 1.1 timestamps start with a date such as 2024-1-31.
bool LooksLikeDate(std::string_view s) {
  size_t i = 0;
  auto digits = [&](size_t min, size_t max) {
    size_t n = 0;
    while (i < s.size() && n < max && IsDigit(s[i])) ++i, ++n;
    return n >= min;
  };
  auto dash = [&] { return i < s.size() && s[i++] == '-'; };
  return digits(4, 4) && dash() && digits(1, 2) && dash() && digits(1, 2);
}

// Texts that a YAML reader would take for something other than a string
// when written plain: null, booleans (1.1's yes/no/on/off too), numbers,
// dates, and the merge and value keys. The emitter writes some of them
// plain, so they are quoted here.
bool ResolvesToNonText(std::string_view s) {
  static constexpr std::string_view kWords[] = {
      "~",    "null",  "Null",  "NULL",                                      // null
      "true", "True",  "TRUE",  "false", "False", "FALSE",                   // booleans
      "y",    "Y",     "yes",   "Yes",   "YES",   "n",   "N",  "no", "No", "NO",
      "on",   "On",    "ON",    "off",   "Off",   "OFF",
      ".nan", ".NaN",  ".NAN",  "<<",    "=",
  };
  for (std::string_view word : kWords) {
    if (s == word) return true;
  }
  return LooksLikeNumber(s) || LooksLikeDate(s);
}

void EmitText(YAML::Emitter& out, const std::string& text) {
  if (ResolvesToNonText(text)) out << YAML::DoubleQuoted;
  out << text;
}

void EmitSetting(YAML::Emitter& out, const char* key, const std::string& value) {
  if (value.empty()) return;
  out << YAML::Key << key << YAML::Value;
  EmitText(out, value);
}

const char* KindName(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Sequence: return "a list";
    case YAML::NodeType::Map: return "a mapping";
    default: return "a text";
  }
}

Error DecodeError(const YAML::Node& node, std::string_view what, std::string_view expected) {
  YAML::Mark mark = node.Mark();
  std::string message = fmt::format("{} must be {}, not {}", what, expected, KindName(node));
  if (mark.is_null()) return Error(message);
  return Error(fmt::format("line {}, column {}: {}", mark.line + 1, mark.column + 1, message));
}

// A text value; null (a key with nothing after it) reads as empty.
Status ReadText(const YAML::Node& node, std::string_view what, std::string& out) {
  if (node.IsNull()) {
    out.clear();
    return {};
  }
  if (!node.IsScalar()) return std::unexpected(DecodeError(node, what, "a text"));
  out = node.Scalar();
  return {};
}

Result<HostConfig> ReadHost(const YAML::Node& node, const std::string& name) {
  HostConfig host;
  // A host name with nothing under it is an entry with no credentials.
  if (node.IsNull()) return host;
  if (!node.IsMap()) return std::unexpected(DecodeError(node, "hosts." + name, "a mapping"));
  for (const auto& entry : node) {
    if (!entry.first.IsScalar()) continue;
    const std::string& key = entry.first.Scalar();
    std::string* field = key == "token"          ? &host.Token
                         : key == "organization" ? &host.Organization
                                                 : nullptr;
    if (field == nullptr) continue;
    if (auto read = ReadText(entry.second, "hosts." + name + "." + key, *field); !read) {
      return std::unexpected(read.error());
    }
  }
  return host;
}

Status ReadHosts(const YAML::Node& node, Config& config) {
  if (node.IsNull()) return {};
  if (!node.IsMap()) return std::unexpected(DecodeError(node, "hosts", "a mapping"));
  for (const auto& entry : node) {
    std::string name;
    if (auto read = ReadText(entry.first, "a host name", name); !read) return read;
    auto host = ReadHost(entry.second, name);
    if (!host) return std::unexpected(host.error());
    config.Hosts.insert_or_assign(std::move(name), std::move(*host));
  }
  return {};
}

Result<Config> DecodeDocument(const YAML::Node& root) {
  Config config;
  if (!root.IsDefined() || root.IsNull()) return config;
  if (!root.IsMap()) return std::unexpected(DecodeError(root, "the configuration", "a mapping"));
  for (const auto& entry : root) {
    if (!entry.first.IsScalar()) continue;
    const std::string& key = entry.first.Scalar();
    if (key == "hosts") {
      if (auto read = ReadHosts(entry.second, config); !read) return std::unexpected(read.error());
      continue;
    }
    std::string* field = key == "editor"         ? &config.Editor
                         : key == "browser"      ? &config.Browser
                         : key == "pager"        ? &config.Pager
                         : key == "prompt"       ? &config.Prompt
                         : key == "http_timeout" ? &config.HTTPTimeout
                         : key == "active_host"  ? &config.ActiveHost
                                                 : nullptr;
    if (field == nullptr) continue;
    if (auto read = ReadText(entry.second, key, *field); !read) {
      return std::unexpected(read.error());
    }
  }
  return config;
}

}  // namespace

Result<std::string> EncodeConfig(const Config& config) {
  YAML::Emitter out;
  out.SetIndent(4);
  out << YAML::BeginMap;
  EmitSetting(out, "editor", config.Editor);
  EmitSetting(out, "browser", config.Browser);
  EmitSetting(out, "pager", config.Pager);
  EmitSetting(out, "prompt", config.Prompt);
  EmitSetting(out, "http_timeout", config.HTTPTimeout);
  EmitSetting(out, "active_host", config.ActiveHost);
  out << YAML::Key << "hosts" << YAML::Value;
  if (config.Hosts.empty()) {
    out << YAML::Flow << YAML::BeginMap << YAML::EndMap;
  } else {
    out << YAML::BeginMap;
    for (const auto& [name, host] : config.Hosts) {
      out << YAML::Key;
      EmitText(out, name);
      out << YAML::Value << YAML::BeginMap;
      out << YAML::Key << "token" << YAML::Value;
      EmitText(out, host.Token);
      out << YAML::Key << "organization" << YAML::Value;
      EmitText(out, host.Organization);
      out << YAML::EndMap;
    }
    out << YAML::EndMap;
  }
  out << YAML::EndMap;
  if (!out.good()) return Fail("{}", out.GetLastError());
  return std::string(out.c_str(), out.size()) + "\n";
}

Result<Config> DecodeConfig(std::string_view text) {
  try {
    return DecodeDocument(YAML::Load(std::string(text)));
  } catch (const YAML::Exception& e) {
    if (e.mark.is_null()) return Fail("{}", e.msg);
    return Fail("line {}, column {}: {}", e.mark.line + 1, e.mark.column + 1, e.msg);
  }
}

}  // namespace vrn::config
