#include "pkg/cli/config/yaml.h"

#include <string_view>

#include <yaml-cpp/yaml.h>

#include "pkg/cli/config/host.h"
#include "pkg/cli/text/visible.h"

namespace vrn::config {
namespace {

// How deep a value kept for an unknown key may nest, and how many nodes a
// document's unknown keys may hold. The reader resolves aliases, so a node
// can be reached many times or from inside itself: the limits stop an alias
// loop, and aliases of aliases that would multiply the file.
constexpr int kMaxDepth = 100;
constexpr int kMaxNodes = 100000;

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

// Writes a node back so that it reads as it was read: comments, anchors
// and the choice of quotes are not kept, the types of scalars are. False
// when the value is over the limits.
bool EmitNode(YAML::Emitter& out, const YAML::Node& node, int depth, int& nodes_left) {
  if (depth > kMaxDepth || --nodes_left < 0) return false;
  // The reader marks a node without a tag "?", a quoted scalar "!"; other
  // tags were written in the file.
  const std::string& tag = node.Tag();
  constexpr std::string_view kStandardTags = "tag:yaml.org,2002:";
  if (tag.starts_with(kStandardTags)) {
    out << YAML::SecondaryTag(tag.substr(kStandardTags.size()));
  } else if (!tag.empty() && tag != "?" && tag != "!") {
    out << YAML::VerbatimTag(tag);
  }
  if (node.IsScalar()) {
    // A plain scalar (text, number, boolean) written plain reads the same;
    // a quoted one is text and must stay text.
    if (tag == "?") {
      out << node.Scalar();
    } else {
      EmitText(out, node.Scalar());
    }
    return true;
  }
  if (!node.IsMap() && !node.IsSequence()) {
    out << YAML::Null;
    return true;
  }
  if (node.Style() == YAML::EmitterStyle::Flow) out << YAML::Flow;
  out << (node.IsMap() ? YAML::BeginMap : YAML::BeginSeq);
  for (const auto& item : node) {
    if (node.IsMap()) {
      out << YAML::Key;
      if (!EmitNode(out, item.first, depth + 1, nodes_left)) return false;
      out << YAML::Value;
      if (!EmitNode(out, item.second, depth + 1, nodes_left)) return false;
    } else if (!EmitNode(out, item, depth + 1, nodes_left)) {
      return false;
    }
  }
  out << (node.IsMap() ? YAML::EndMap : YAML::EndSeq);
  return true;
}

bool EmitEntry(YAML::Emitter& out, const YAML::Node& key, const YAML::Node& value,
               int& nodes_left) {
  out << YAML::Key;
  if (!EmitNode(out, key, 0, nodes_left)) return false;
  out << YAML::Value;
  return EmitNode(out, value, 0, nodes_left);
}

// Writes the entries of a mapping kept by UnknownEntries into the open
// mapping of out.
Status EmitUnknown(YAML::Emitter& out, const std::string& text) {
  if (text.empty()) return {};
  YAML::Node map;
  try {
    map = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    return Fail("unknown keys: {}", e.msg);
  }
  int nodes_left = kMaxNodes;
  for (const auto& entry : map) {
    if (!EmitEntry(out, entry.first, entry.second, nodes_left)) {
      return Fail("unknown keys too large");
    }
  }
  return {};
}

// Collects the entries of a mapping that vrn does not read, as the text of
// a YAML mapping.
class UnknownEntries {
 public:
  UnknownEntries() { out_ << YAML::BeginMap; }

  // False when the entry is over the limits.
  bool Add(const YAML::Node& key, const YAML::Node& value, int& nodes_left) {
    any_ = true;
    return EmitEntry(out_, key, value, nodes_left);
  }

  // Empty when nothing was added.
  std::string Text() {
    if (!any_) return {};
    out_ << YAML::EndMap;
    return std::string(out_.c_str(), out_.size());
  }

 private:
  YAML::Emitter out_;
  bool any_ = false;
};

// "line 3, column 5: message", or the message alone when the place is not
// known; made visible, as names in it come from the file.
Error AtMark(const YAML::Mark& mark, std::string_view message) {
  if (mark.is_null()) return Error(text::Visible(message));
  return Error(text::Visible(
      fmt::format("line {}, column {}: {}", mark.line + 1, mark.column + 1, message)));
}

Error TooLarge(const YAML::Node& key) {
  return AtMark(key.Mark(), "value nested too deeply or repeated too often through aliases");
}

const char* KindName(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Sequence: return "a list";
    case YAML::NodeType::Map: return "a mapping";
    default: return "a text";
  }
}

Error DecodeError(const YAML::Node& node, std::string_view what, std::string_view expected) {
  return AtMark(node.Mark(), fmt::format("{} must be {}, not {}", what, expected, KindName(node)));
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

// The host entry; its unknown entries go to unknown.
Result<HostConfig> ReadHost(const YAML::Node& node, const std::string& name, std::string& unknown,
                            int& nodes_left) {
  HostConfig host;
  // A host name with nothing under it is an entry with no credentials.
  if (node.IsNull()) return host;
  if (!node.IsMap()) return std::unexpected(DecodeError(node, "hosts." + name, "a mapping"));
  UnknownEntries unknown_entries;
  for (const auto& entry : node) {
    // A key that is not a text (a list, say) is no key of vrn's.
    const std::string key = entry.first.IsScalar() ? entry.first.Scalar() : "";
    std::string* field = key == "token"          ? &host.Token
                         : key == "organization" ? &host.Organization
                                                 : nullptr;
    if (field == nullptr) {
      if (!unknown_entries.Add(entry.first, entry.second, nodes_left)) {
        return std::unexpected(TooLarge(entry.first));
      }
      continue;
    }
    if (auto read = ReadText(entry.second, "hosts." + name + "." + key, *field); !read) {
      return std::unexpected(read.error());
    }
  }
  unknown = unknown_entries.Text();
  return host;
}

Status ReadHosts(const YAML::Node& node, Config& config, int& nodes_left) {
  if (node.IsNull()) return {};
  if (!node.IsMap()) return std::unexpected(DecodeError(node, "hosts", "a mapping"));
  for (const auto& entry : node) {
    std::string name;
    if (auto read = ReadText(entry.first, "a host name", name); !read) return read;
    std::string unknown;
    auto host = ReadHost(entry.second, name, unknown, nodes_left);
    if (!host) return std::unexpected(host.error());
    if (unknown.empty()) {
      config.unknown.hosts.erase(name);
    } else {
      config.unknown.hosts.insert_or_assign(name, std::move(unknown));
    }
    config.Hosts.insert_or_assign(std::move(name), std::move(*host));
  }
  return {};
}

Result<Config> DecodeDocument(const YAML::Node& root) {
  Config config;
  if (!root.IsDefined() || root.IsNull()) return config;
  if (!root.IsMap()) return std::unexpected(DecodeError(root, "the configuration", "a mapping"));
  int nodes_left = kMaxNodes;
  UnknownEntries unknown;
  for (const auto& entry : root) {
    const std::string key = entry.first.IsScalar() ? entry.first.Scalar() : "";
    if (key == "hosts") {
      if (auto read = ReadHosts(entry.second, config, nodes_left); !read) {
        return std::unexpected(read.error());
      }
      continue;
    }
    std::string* field = key == "editor"         ? &config.Editor
                         : key == "browser"      ? &config.Browser
                         : key == "pager"        ? &config.Pager
                         : key == "prompt"       ? &config.Prompt
                         : key == "http_timeout" ? &config.HTTPTimeout
                         : key == "active_host"  ? &config.ActiveHost
                                                 : nullptr;
    if (field == nullptr) {
      if (!unknown.Add(entry.first, entry.second, nodes_left)) {
        return std::unexpected(TooLarge(entry.first));
      }
      continue;
    }
    if (auto read = ReadText(entry.second, key, *field); !read) {
      return std::unexpected(read.error());
    }
  }
  config.unknown.top = unknown.Text();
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
      if (auto unknown = config.unknown.hosts.find(NormalizeHost(name));
          unknown != config.unknown.hosts.end()) {
        if (auto kept = EmitUnknown(out, unknown->second); !kept) return Fail(kept.error());
      }
      out << YAML::EndMap;
    }
    out << YAML::EndMap;
  }
  if (auto kept = EmitUnknown(out, config.unknown.top); !kept) return Fail(kept.error());
  out << YAML::EndMap;
  if (!out.good()) return Fail("{}", out.GetLastError());
  return std::string(out.c_str(), out.size()) + "\n";
}

Result<Config> DecodeConfig(std::string_view text) {
  try {
    return DecodeDocument(YAML::Load(std::string(text)));
  } catch (const YAML::Exception& e) {
    return std::unexpected(AtMark(e.mark, e.msg));
  }
}

}  // namespace vrn::config
