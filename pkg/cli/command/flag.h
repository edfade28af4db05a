#pragma once

// Flags of a command: each is bound to a variable of the command's options,
// remembers whether the command line gave it, and can carry the values that
// completion offers for it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"

namespace vrn::command {

enum class FlagType {
  kText,
  kBool,
  kInt,
  kTextList,  // one item per occurrence, never split
  kCsvList,   // comma-separated items per occurrence, CSV quoting
};

class Flag {
 public:
  Flag(std::string name, char shorthand, FlagType type, std::string usage, void* target);

  const std::string& Name() const { return name_; }
  char Shorthand() const { return shorthand_; }
  FlagType Type() const { return type_; }
  const std::string& Usage() const { return usage_; }
  // The default value as help shows it: "DESC", 30, false, [].
  const std::string& DefaultText() const { return default_text_; }
  // The value placeholder help shows after the flag's name ("string"; none
  // for a boolean), and whether the default is its type's zero value, which
  // help leaves unsaid.
  std::string_view Placeholder() const;
  bool DefaultIsZero() const;
  bool IsBool() const { return type_ == FlagType::kBool; }
  bool IsList() const { return type_ == FlagType::kTextList || type_ == FlagType::kCsvList; }

  // True once the command line gave the flag, even with its default value.
  bool Changed() const { return changed_; }

  // Parses one occurrence's value into the bound variable.
  Status Set(std::string_view value);

  // "-L, --limit" or "--org", as messages name a flag.
  std::string DisplayName() const;

  bool hidden = false;
  // A flag whose value may be left out: given last, or before another flag,
  // it takes the empty value instead of failing, so that the command can
  // say which values it takes (--json lists its fields).
  bool value_may_be_missing = false;
  // Values completion offers for the flag: a fixed list, or one computed
  // when asked (each item "value" or "value\tdescription").
  std::vector<std::string> completions;
  std::function<std::vector<std::string>()> complete;

 private:
  friend class FlagSet;
  std::string name_;
  char shorthand_;
  FlagType type_;
  std::string usage_;
  std::string default_text_;
  void* target_;
  bool changed_ = false;
};

// An ordered set of flags; help lists them sorted by name.
class FlagSet {
 public:
  Flag& String(std::string* target, std::string name, char shorthand, std::string default_value,
               std::string usage);
  Flag& Bool(bool* target, std::string name, char shorthand, bool default_value, std::string usage);
  Flag& Int(int64_t* target, std::string name, char shorthand, int64_t default_value,
            std::string usage);
  // Repeatable text: each occurrence adds one item.
  Flag& StringArray(std::vector<std::string>* target, std::string name, char shorthand,
                    std::string usage);
  // Comma-separated text list: each occurrence adds its CSV items.
  Flag& StringSlice(std::vector<std::string>* target, std::string name, char shorthand,
                    std::string usage);

  Flag* Lookup(std::string_view name) const;
  Flag* LookupShorthand(char shorthand) const;
  bool Changed(std::string_view name) const;
  bool Empty() const { return flags_.empty(); }

  // Flags in name order.
  std::vector<Flag*> Sorted() const;

 private:
  Flag& Add(std::unique_ptr<Flag> flag);
  std::vector<std::unique_ptr<Flag>> flags_;
};

}  // namespace vrn::command
