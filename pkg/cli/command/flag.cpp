#include "pkg/cli/command/flag.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "pkg/cli/text/csv.h"

namespace vrn::command {
namespace {

Result<bool> ParseBool(std::string_view text) {
  static constexpr std::string_view kTrue[] = {"1", "t", "T", "TRUE", "true", "True"};
  static constexpr std::string_view kFalse[] = {"0", "f", "F", "FALSE", "false", "False"};
  if (std::ranges::find(kTrue, text) != std::end(kTrue)) return true;
  if (std::ranges::find(kFalse, text) != std::end(kFalse)) return false;
  return Fail("expected true or false");
}

// Decimal, or with a 0x, 0o or 0b prefix (a leading 0 alone means octal).
Result<int64_t> ParseInt(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  int base = 10;
  if (digits.size() > 1 && digits[0] == '0') {
    char p = static_cast<char>(digits[1] | 0x20);
    if (p == 'x' || p == 'o' || p == 'b') {
      base = p == 'x' ? 16 : p == 'o' ? 8 : 2;
      digits.remove_prefix(2);
    } else {
      base = 8;
      digits.remove_prefix(1);
    }
  }
  if (digits.empty() || digits[0] == '+' || digits[0] == '-') return Fail("expected an integer");
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  if (end != digits.data() + digits.size()) return Fail("expected an integer");
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (ec == std::errc::result_out_of_range || magnitude > limit) return Fail("value out of range");
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

}  // namespace

Flag::Flag(std::string name, char shorthand, FlagType type, std::string usage, void* target)
    : name_(std::move(name)), shorthand_(shorthand), type_(type), usage_(std::move(usage)),
      target_(target) {}

std::string Flag::DisplayName() const {
  if (shorthand_ != 0) return fmt::format("-{}, --{}", shorthand_, name_);
  return "--" + name_;
}

Status Flag::Set(std::string_view value) {
  switch (type_) {
    case FlagType::kText:
      *static_cast<std::string*>(target_) = std::string(value);
      break;
    case FlagType::kBool: {
      auto parsed = ParseBool(value);
      if (!parsed) return Fail(parsed.error());
      *static_cast<bool*>(target_) = *parsed;
      break;
    }
    case FlagType::kInt: {
      auto parsed = ParseInt(value);
      if (!parsed) return Fail(parsed.error());
      *static_cast<int64_t*>(target_) = *parsed;
      break;
    }
    case FlagType::kTextList: {
      auto& list = *static_cast<std::vector<std::string>*>(target_);
      if (!changed_) list.clear();
      list.emplace_back(value);
      break;
    }
    case FlagType::kCsvList: {
      auto items = text::SplitCsv(value);
      if (!items) return Fail(items.error());
      auto& list = *static_cast<std::vector<std::string>*>(target_);
      if (!changed_) list.clear();
      list.insert(list.end(), items->begin(), items->end());
      break;
    }
  }
  changed_ = true;
  return {};
}

Flag& FlagSet::Add(std::unique_ptr<Flag> flag) {
  flags_.push_back(std::move(flag));
  return *flags_.back();
}

Flag& FlagSet::String(std::string* target, std::string name, char shorthand,
                      std::string default_value, std::string usage) {
  *target = default_value;
  Flag& flag = Add(std::make_unique<Flag>(std::move(name), shorthand, FlagType::kText,
                                          std::move(usage), target));
  flag.default_text_ = std::move(default_value);
  return flag;
}

Flag& FlagSet::Bool(bool* target, std::string name, char shorthand, bool default_value,
                    std::string usage) {
  *target = default_value;
  Flag& flag = Add(std::make_unique<Flag>(std::move(name), shorthand, FlagType::kBool,
                                          std::move(usage), target));
  flag.default_text_ = default_value ? "true" : "false";
  return flag;
}

Flag& FlagSet::Int(int64_t* target, std::string name, char shorthand, int64_t default_value,
                   std::string usage) {
  *target = default_value;
  Flag& flag = Add(std::make_unique<Flag>(std::move(name), shorthand, FlagType::kInt,
                                          std::move(usage), target));
  flag.default_text_ = std::to_string(default_value);
  return flag;
}

Flag& FlagSet::StringArray(std::vector<std::string>* target, std::string name, char shorthand,
                           std::string usage) {
  target->clear();
  Flag& flag = Add(std::make_unique<Flag>(std::move(name), shorthand, FlagType::kTextList,
                                          std::move(usage), target));
  flag.default_text_ = "[]";
  return flag;
}

Flag& FlagSet::StringSlice(std::vector<std::string>* target, std::string name, char shorthand,
                           std::string usage) {
  target->clear();
  Flag& flag = Add(std::make_unique<Flag>(std::move(name), shorthand, FlagType::kCsvList,
                                          std::move(usage), target));
  flag.default_text_ = "[]";
  return flag;
}

Flag* FlagSet::Lookup(std::string_view name) const {
  for (const auto& flag : flags_) {
    if (flag->Name() == name) return flag.get();
  }
  return nullptr;
}

Flag* FlagSet::LookupShorthand(char shorthand) const {
  for (const auto& flag : flags_) {
    if (flag->Shorthand() == shorthand) return flag.get();
  }
  return nullptr;
}

bool FlagSet::Changed(std::string_view name) const {
  const Flag* flag = Lookup(name);
  return flag != nullptr && flag->Changed();
}

std::vector<Flag*> FlagSet::Sorted() const {
  std::vector<Flag*> sorted;
  for (const auto& flag : flags_) sorted.push_back(flag.get());
  std::ranges::sort(sorted, {}, &Flag::Name);
  return sorted;
}

std::string_view Flag::Placeholder() const {
  switch (type_) {
    case FlagType::kText: return "string";
    case FlagType::kBool: return "";
    case FlagType::kInt: return "int";
    case FlagType::kTextList: return "stringArray";
    case FlagType::kCsvList: return "strings";
  }
  return "";
}

bool Flag::DefaultIsZero() const {
  switch (type_) {
    case FlagType::kText: return default_text_.empty();
    case FlagType::kBool: return default_text_ == "false";
    case FlagType::kInt: return default_text_ == "0";
    default: return default_text_ == "[]";
  }
}

}  // namespace vrn::command
