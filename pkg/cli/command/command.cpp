#include "pkg/cli/command/command.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include <fmt/format.h>

#include "pkg/cli/command/completion.h"
#include "pkg/cli/command/completion_command.h"
#include "pkg/cli/text/quote.h"

namespace vrn::command {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

Error UnknownCommandError(const Command& command, std::string_view word) {
  std::string message = fmt::format("unknown command {} for {}", text::Quote(word),
                                    text::Quote(command.CommandPath()));
  auto suggestions = command.SuggestionsFor(word);
  if (!suggestions.empty()) {
    message += "\n\nDid you mean this?\n";
    for (const auto& name : suggestions) message += fmt::format("\t{}\n", name);
  }
  return Error(std::move(message));
}

Command& Command::AddCommand(std::unique_ptr<Command> child) {
  Commands();  // the children added later come first, as if added now
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

void Command::AddCommandsLater(std::function<void(Command&)> add) { add_later_ = std::move(add); }

const std::vector<std::unique_ptr<Command>>& Command::Commands() const {
  if (add_later_) {
    // Taken first, so that the commands it adds do not call it again.
    auto add = std::move(add_later_);
    add_later_ = nullptr;
    add(const_cast<Command&>(*this));
  }
  return children_;
}

const Command& Command::Root() const {
  const Command* command = this;
  while (command->parent_ != nullptr) command = command->parent_;
  return *command;
}

std::string Command::Name() const { return Use.substr(0, Use.find(' ')); }

std::string Command::CommandPath() const {
  if (parent_ == nullptr) return Name();
  return parent_->CommandPath() + " " + Name();
}

std::string Command::UseLine() const {
  std::string line = parent_ ? parent_->CommandPath() + " " + Use : Use;
  bool has_flags = !LocalFlags().empty() || !InheritedFlags().empty();
  if (has_flags && !DisableFlagsInUseLine && line.find("[flags]") == std::string::npos) {
    line += " [flags]";
  }
  return line;
}

bool Command::IsHelpTopic() const { return !Hidden && !Runnable() && !HasAvailableSubCommands() && parent_ != nullptr; }

bool Command::IsAvailable() const {
  return !Hidden && (Runnable() || HasAvailableSubCommands());
}

bool Command::HasAvailableSubCommands() const {
  return std::ranges::any_of(Commands(), [](const auto& c) { return c->IsAvailable(); });
}

Flag* Command::FindFlag(std::string_view name) const {
  if (Flag* flag = local_flags_.Lookup(name)) return flag;
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (Flag* flag = c->persistent_flags_.Lookup(name)) return flag;
  }
  return nullptr;
}

Flag* Command::FindShorthand(char shorthand) const {
  if (Flag* flag = local_flags_.LookupShorthand(shorthand)) return flag;
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (Flag* flag = c->persistent_flags_.LookupShorthand(shorthand)) return flag;
  }
  return nullptr;
}

bool Command::Changed(std::string_view name) const {
  const Flag* flag = FindFlag(name);
  return flag != nullptr && flag->Changed();
}

std::vector<Flag*> Command::LocalFlags() const {
  std::vector<Flag*> flags = local_flags_.Sorted();
  for (Flag* flag : persistent_flags_.Sorted()) flags.push_back(flag);
  std::erase_if(flags, [](const Flag* f) { return f->hidden; });
  std::ranges::sort(flags, {}, &Flag::Name);
  return flags;
}

std::vector<Flag*> Command::InheritedFlags() const {
  std::vector<Flag*> flags;
  for (const Command* c = parent_; c != nullptr; c = c->parent_) {
    for (Flag* flag : c->persistent_flags_.Sorted()) {
      bool shadowed = std::ranges::any_of(flags, [&](const Flag* f) { return f->Name() == flag->Name(); }) ||
                      local_flags_.Lookup(flag->Name()) != nullptr;
      if (!flag->hidden && !shadowed) flags.push_back(flag);
    }
  }
  std::ranges::sort(flags, {}, &Flag::Name);
  return flags;
}

std::ostream& Command::Out() const {
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (c->out_ != nullptr) return *c->out_;
  }
  return std::cout;
}

void Command::PrintHelp() const { Out() << HelpText(); }

Command* Command::FindChild(std::string_view name) const {
  for (const auto& child : Commands()) {
    if (child->Name() == name || std::ranges::find(child->Aliases, name) != child->Aliases.end()) {
      return child.get();
    }
  }
  return nullptr;
}

std::vector<std::string> Command::SuggestionsFor(std::string_view word) const {
  std::vector<std::string> suggestions;
  const std::string lower_word = Lower(word);
  for (const auto& child : Commands()) {
    if (!child->IsAvailable()) continue;
    const std::string name = Lower(child->Name());
    if (EditDistance(lower_word, name) <= 2 || name.starts_with(lower_word)) {
      suggestions.push_back(child->Name());
    }
  }
  return suggestions;
}

std::vector<size_t> Command::WordPositions(const Args& args) const {
  std::vector<size_t> positions;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--") break;
    // The help flag is added when a command runs, and takes no value.
    if (word.starts_with("--")) {
      std::string name = word.substr(2);
      const Flag* flag = FindFlag(name);
      bool takes_value = flag ? !flag->IsBool() : name != "help";
      if (word.find('=') == std::string::npos && takes_value) ++i;
    } else if (word.starts_with("-") && word.size() > 1) {
      const Flag* flag = FindShorthand(word[1]);
      bool takes_value = flag ? !flag->IsBool() : word[1] != 'h';
      if (word.size() == 2 && takes_value) ++i;
    } else {
      positions.push_back(i);
    }
  }
  return positions;
}

Result<std::pair<Command*, Args>> Command::Find(const Args& args) {
  Command* command = this;
  Args rest = args;
  while (true) {
    std::vector<size_t> words = command->WordPositions(rest);
    if (words.empty()) break;
    // The word found, not the first one spelled like it: that one may be a
    // flag's value ("--org list ... list").
    const auto word = rest.begin() + static_cast<ptrdiff_t>(words[0]);
    Command* child = command->FindChild(*word);
    if (child == nullptr) {
      // A group without a rule of its own fails, as the root does, so that a
      // mistyped verb in a script is no success.
      if (!command->ArgsRule && command->HasAvailableSubCommands()) {
        return Fail(UnknownCommandError(*command, *word));
      }
      break;
    }
    rest.erase(word);
    command = child;
  }
  return std::pair{command, rest};
}

Status Command::ParseLongFlag(std::string_view word, const Args& args, size_t& next) {
  std::string_view body = word.substr(2);
  if (body.empty() || body[0] == '-' || body[0] == '=') {
    return Fail("bad flag syntax: {}", word);
  }
  size_t equals = body.find('=');
  std::string_view name = body.substr(0, equals);
  Flag* flag = FindFlag(name);
  if (flag == nullptr) return Fail("unknown flag: --{}", name);
  std::string value;
  if (equals != std::string_view::npos) {
    value = body.substr(equals + 1);
  } else if (flag->IsBool()) {
    value = "true";
  } else if (flag->value_may_be_missing && (next == args.size() || (args[next].size() > 1 && args[next][0] == '-'))) {
    value = "";
  } else if (next < args.size()) {
    value = args[next++];
  } else {
    return Fail("flag needs an argument: {}", word);
  }
  if (auto status = flag->Set(value); !status) {
    return Fail("invalid argument {} for {} flag: {}", text::Quote(value),
                text::Quote(flag->DisplayName()), status.error().message());
  }
  return {};
}

Status Command::ParseShortFlags(std::string_view word, const Args& args, size_t& next) {
  std::string_view cluster = word.substr(1);
  while (!cluster.empty()) {
    char shorthand = cluster[0];
    Flag* flag = FindShorthand(shorthand);
    if (flag == nullptr) return Fail("unknown shorthand flag: '{}' in -{}", shorthand, cluster);
    std::string value;
    if (cluster.size() > 2 && cluster[1] == '=') {
      value = cluster.substr(2);
      cluster = {};
    } else if (flag->IsBool()) {
      value = "true";
      cluster.remove_prefix(1);
    } else if (cluster.size() > 1) {
      value = cluster.substr(1);
      cluster = {};
    } else if (next < args.size()) {
      value = args[next++];
      cluster = {};
    } else {
      return Fail("flag needs an argument: '{}' in -{}", shorthand, cluster);
    }
    if (auto status = flag->Set(value); !status) {
      return Fail("invalid argument {} for {} flag: {}", text::Quote(value),
                  text::Quote(flag->DisplayName()), status.error().message());
    }
  }
  return {};
}

Result<Args> Command::ParseFlags(const Args& args) {
  Args positional;
  size_t next = 0;
  while (next < args.size()) {
    const std::string& word = args[next++];
    if (word == "--") {
      positional.insert(positional.end(), args.begin() + static_cast<ptrdiff_t>(next), args.end());
      break;
    }
    Status status;
    if (word.starts_with("--")) {
      status = ParseLongFlag(word, args, next);
    } else if (word.starts_with("-") && word.size() > 1) {
      status = ParseShortFlags(word, args, next);
    } else {
      positional.push_back(word);
    }
    if (!status) return Fail(status.error());
  }
  return positional;
}

Status Command::CheckRequiredFlags() const {
  std::vector<std::string> missing;
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    for (const auto& name : c->required_) {
      const Flag* flag = FindFlag(name);
      if (flag != nullptr && !flag->Changed()) missing.push_back(name);
    }
  }
  if (missing.empty()) return {};
  std::ranges::sort(missing);
  std::string names;
  for (const auto& name : missing) names += (names.empty() ? "" : "\", \"") + name;
  return Fail("required flag(s) \"{}\" not set", names);
}

void Command::AddHelpFlag() {
  if (FindFlag("help") == nullptr) {
    local_flags_.Bool(&help_, "help", FindShorthand('h') ? '\0' : 'h', false, "help for " + Name());
  }
}

void Command::AddVersionFlag() {
  if (VersionRun && FindFlag("version") == nullptr) {
    local_flags_.Bool(&version_, "version", 0, false, "version for " + Name());
  }
}

void Command::AddHelpCommand() {
  if (Commands().empty() || FindChild("help") != nullptr) return;
  auto help = std::make_unique<Command>();
  help->Use = "help [command]";
  help->Short = "Help about any command";
  help->Long = fmt::format(
      "Help provides help for any command in the application.\n"
      "Simply type {} help [path to command] for full details.",
      Name());
  help->Run = [](Command& self, const Args& args) -> Status {
    Command& root = *self.parent_;
    auto found = root.Find(args);
    if (!found || (found->first == &root && !args.empty())) {
      std::string topics;
      for (const auto& arg : args) topics += (topics.empty() ? "" : " ") + text::Quote(arg);
      self.Out() << "Unknown help topic [" << topics << "]\n";
      root.AddHelpFlag();
      root.PrintHelp();
      return {};
    }
    found->first->AddHelpFlag();
    found->first->PrintHelp();
    return {};
  };
  // The path of a command, one name at a time: the subcommands of the
  // command the words so far name.
  help->ValidArgsFunction = [this](const Args& args) {
    std::vector<std::string> names;
    auto found = Find(args);
    if (!found || !found->second.empty()) return names;
    for (const auto& child : found->first->Commands()) {
      if (child->IsAvailable()) names.push_back(child->Name() + "\t" + child->Short);
    }
    return names;
  };
  AddCommand(std::move(help));
}

void Command::AddDefaultCommands() {
  if (!Commands().empty() && FindChild("completion") == nullptr) {
    AddCommand(NewCompletionCommand(Name()));
  }
  AddHelpCommand();
  AddVersionFlag();
  if (FindChild(kCompleteRequest) == nullptr) AddCommand(NewCompleteRequestCommand());
}

Status Command::Execute(const Args& args) {
  AddDefaultCommands();
  auto found = Find(args);
  if (!found) return Fail(found.error());
  auto& [command, rest] = *found;
  return command->Run_(rest);
}

Status Command::Run_(const Args& args) {
  AddHelpFlag();
  auto positional = DisableFlagParsing ? Result<Args>(args) : ParseFlags(args);
  if (!positional) return Fail(positional.error());
  if (version_ && !help_) return VersionRun(*this, *positional);
  if (help_ || !Runnable()) {
    PrintHelp();
    return {};
  }
  if (ArgsRule) {
    if (auto status = ArgsRule(*this, *positional); !status) return status;
  }
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (c->PersistentPreRun) {
      if (auto status = c->PersistentPreRun(*this, *positional); !status) return status;
      break;
    }
  }
  if (auto status = CheckRequiredFlags(); !status) return status;
  return Run(*this, *positional);
}

}  // namespace vrn::command
