#include "pkg/cli/command/completion.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "pkg/cli/text/visible.h"

namespace vrn::command {
namespace {

// "value\tdescription" or "value".
Candidate FromItem(std::string_view item) {
  size_t tab = item.find('\t');
  if (tab == std::string_view::npos) return {std::string(item), ""};
  return {std::string(item.substr(0, tab)), std::string(item.substr(tab + 1))};
}

// A description is shown as the shell lists the candidates: its first line,
// tabs as blanks, controls visible.
std::string ShownLine(std::string_view text) {
  std::string line = text::Visible(text.substr(0, text.find_first_of("\n\r")));
  std::ranges::replace(line, '\t', ' ');
  return line;
}

// What the words after the addressed command say: the flags they gave, the
// positional arguments, and whether the word at the cursor is a flag's value.
struct Scan {
  std::set<const Flag*> given;
  std::vector<std::pair<Flag*, std::string>> values;  // in the order typed
  Args positional;
  const Flag* awaiting_value = nullptr;
  bool after_dashes = false;
};

Scan ScanWords(const Command& command, const Args& words) {
  Scan scan;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const bool last = i + 1 == words.size();
    if (scan.after_dashes) {
      scan.positional.push_back(word);
    } else if (word == "--") {
      scan.after_dashes = true;
    } else if (word.starts_with("--")) {
      size_t equals = word.find('=');
      std::string_view name = std::string_view(word).substr(2, equals - 2);  // to the end without "="
      Flag* flag = command.FindFlag(name);
      if (flag == nullptr) continue;
      scan.given.insert(flag);
      if (equals != std::string::npos) {
        scan.values.emplace_back(flag, word.substr(equals + 1));
      } else if (!flag->IsBool()) {
        if (last) scan.awaiting_value = flag;
        else scan.values.emplace_back(flag, words[i + 1]);
        ++i;
      }
    } else if (word.size() > 1 && word[0] == '-') {
      // A cluster of one-letter flags; a flag that takes a value ends it,
      // with the value attached or in the next word.
      for (size_t j = 1; j < word.size(); ++j) {
        Flag* flag = command.FindShorthand(word[j]);
        if (flag == nullptr) break;
        scan.given.insert(flag);
        if (flag->IsBool()) continue;
        if (j + 1 < word.size()) {
          scan.values.emplace_back(flag, word.substr(j + 1));
        } else if (last) {
          scan.awaiting_value = flag;
        } else {
          scan.values.emplace_back(flag, words[++i]);
        }
        break;
      }
    } else {
      scan.positional.push_back(word);
    }
  }
  return scan;
}

// The values of a flag that begin with the typed part. `prefix` is kept in
// front of every candidate ("--order-by=" when the value is typed in the same
// word). A comma-separated list completes its last item and leaves out the
// items already given.
Completions FlagValues(const Flag& flag, std::string_view prefix, std::string_view typed) {
  Completions result;
  std::vector<std::string> items = flag.completions;
  if (flag.complete) {
    auto computed = flag.complete();
    items.insert(items.end(), computed.begin(), computed.end());
  }
  std::string head;
  std::vector<std::string_view> chosen;
  if (flag.Type() == FlagType::kCsvList) {
    result.directive |= kDirectiveNoSpace;  // room for a comma and the next item
    if (size_t comma = typed.rfind(','); comma != std::string_view::npos) {
      head = typed.substr(0, comma + 1);
      for (size_t start = 0; start < comma + 1;) {
        size_t end = typed.find(',', start);
        chosen.push_back(typed.substr(start, end - start));
        start = end + 1;
      }
      typed.remove_prefix(comma + 1);
    }
  }
  for (const auto& item : items) {
    Candidate candidate = FromItem(item);
    if (!candidate.value.starts_with(typed)) continue;
    if (std::ranges::find(chosen, candidate.value) != chosen.end()) continue;
    candidate.value = fmt::format("{}{}{}", prefix, head, candidate.value);
    result.candidates.push_back(std::move(candidate));
  }
  return result;
}

// The command's flags, its own and inherited, in long form, and in short form
// too when the word is not yet "--". A flag already given is left out unless
// it can be repeated.
Completions FlagNames(const Command& command, const Scan& scan, std::string_view typed) {
  Completions result;
  std::vector<Flag*> flags = command.LocalFlags();
  for (Flag* flag : command.InheritedFlags()) flags.push_back(flag);
  for (const Flag* flag : flags) {
    if (scan.given.contains(flag) && !flag->IsList()) continue;
    std::string long_form = "--" + flag->Name();
    if (long_form.starts_with(typed)) result.candidates.push_back({long_form, flag->Usage()});
    if (flag->Shorthand() != 0 && !typed.starts_with("--")) {
      std::string short_form = fmt::format("-{}", flag->Shorthand());
      if (short_form.starts_with(typed)) result.candidates.push_back({short_form, flag->Usage()});
    }
  }
  return result;
}

// Subcommands (by name, or by an alias when only the alias fits) and the
// command's valid arguments, both only in the first positional place; then
// the computed ones, for any place.
Completions Arguments(const Command& command, const Scan& scan, std::string_view typed) {
  Completions result;
  auto offer = [&](std::string_view item) {
    Candidate candidate = FromItem(item);
    if (candidate.value.starts_with(typed)) result.candidates.push_back(std::move(candidate));
  };
  if (scan.positional.empty()) {
    for (const auto& child : command.Commands()) {
      if (!child->IsAvailable()) continue;
      if (child->Name().starts_with(typed)) {
        result.candidates.push_back({child->Name(), child->Short});
        continue;
      }
      auto alias = std::ranges::find_if(child->Aliases,
                                        [&](const std::string& a) { return a.starts_with(typed); });
      if (alias != child->Aliases.end()) result.candidates.push_back({*alias, child->Short});
    }
    for (const auto& item : command.ValidArgs) offer(item);
  }
  if (command.ValidArgsFunction) {
    for (const auto& item : command.ValidArgsFunction(scan.positional)) offer(item);
  }
  return result;
}

}  // namespace

Completions Complete(Command& root, const Args& words) {
  if (words.empty()) return {};
  root.AddDefaultCommands();
  const std::string_view typed = words.back();
  auto found = root.Find(Args(words.begin(), words.end() - 1));
  if (!found) return {.candidates = {}, .directive = kDirectiveError};
  auto& [command, rest] = *found;
  command->AddHelpFlag();
  const Scan scan = ScanWords(*command, rest);
  // Values computed for the word at the cursor may depend on the flags
  // typed before it (an --org narrows a list). A value that does not parse
  // is left out: completion has nobody to tell.
  for (const auto& [flag, value] : scan.values) (void)flag->Set(value);

  if (scan.awaiting_value != nullptr) return FlagValues(*scan.awaiting_value, "", typed);
  if (!scan.after_dashes && typed.starts_with("-")) {
    size_t equals = typed.find('=');
    if (typed.starts_with("--") && equals != std::string_view::npos) {
      const Flag* flag = command->FindFlag(typed.substr(2, equals - 2));
      if (flag == nullptr || flag->IsBool()) return {};
      return FlagValues(*flag, typed.substr(0, equals + 1), typed.substr(equals + 1));
    }
    return FlagNames(*command, scan, typed);
  }
  return Arguments(*command, scan, typed);
}

bool IsInsertable(std::string_view value) {
  return !value.empty() && !text::HasControls(value) && value.find_first_of("\t\n") == std::string_view::npos;
}

std::string FormatCompletions(const Completions& completions) {
  std::string out;
  for (const auto& candidate : completions.candidates) {
    if (!IsInsertable(candidate.value)) continue;
    out += candidate.value;
    if (std::string shown = ShownLine(candidate.description); !shown.empty()) out += "\t" + shown;
    out += "\n";
  }
  out += fmt::format(":{}\n", completions.directive);
  return out;
}

std::unique_ptr<Command> NewCompleteRequestCommand() {
  auto cmd = std::make_unique<Command>();
  cmd->Use = std::string(kCompleteRequest) + " [words]";
  cmd->Short = "Answer the shell completion scripts with candidates for the words typed";
  cmd->Hidden = true;
  cmd->DisableFlagParsing = true;
  cmd->Run = [](Command& self, const Args& words) -> Status {
    Command* root = &self;
    while (root->Parent() != nullptr) root = root->Parent();
    self.Out() << FormatCompletions(Complete(*root, words));
    return {};
  };
  return cmd;
}

}  // namespace vrn::command
