// The help text of a command, in the layout people know from command-line
// tools of this family: description, usage, aliases, examples, subcommands,
// flags, global flags, and a closing hint.

#include <algorithm>

#include <fmt/format.h>

#include "pkg/cli/command/command.h"

namespace vrn::command {
namespace {

// One line a flag, descriptions aligned two columns after the longest
// name-and-placeholder.
std::string FlagUsages(const std::vector<Flag*>& flags) {
  std::vector<std::pair<std::string, std::string>> lines;
  size_t width = 0;
  for (const Flag* flag : flags) {
    std::string left = flag->Shorthand() != 0
                           ? fmt::format("  -{}, --{}", flag->Shorthand(), flag->Name())
                           : fmt::format("      --{}", flag->Name());
    if (auto placeholder = flag->Placeholder(); !placeholder.empty()) {
      left += " ";
      left += placeholder;
    }
    std::string usage = flag->Usage();
    if (!flag->DefaultIsZero()) {
      usage += flag->Type() == FlagType::kText ? fmt::format(" (default \"{}\")", flag->DefaultText())
                                               : fmt::format(" (default {})", flag->DefaultText());
    }
    width = std::max(width, left.size());
    lines.emplace_back(std::move(left), std::move(usage));
  }
  std::string out;
  for (const auto& [left, usage] : lines) {
    out += fmt::format("{}{}   {}\n", left, std::string(width - left.size(), ' '), usage);
  }
  return out;
}

void TrimTrailingSpace(std::string& text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
}

}  // namespace

std::string Command::HelpText() const {
  std::string out;
  std::string description = Long.empty() ? Short : Long;
  TrimTrailingSpace(description);
  // A help topic is its text alone: it has no usage of its own.
  if (IsHelpTopic()) return description + "\n";
  if (!description.empty()) out += description + "\n\n";

  out += "Usage:";
  if (Runnable()) out += "\n  " + UseLine();
  if (HasAvailableSubCommands()) out += "\n  " + CommandPath() + " [command]";

  if (!Aliases.empty()) {
    std::string names = Name();
    for (const auto& alias : Aliases) names += ", " + alias;
    out += "\n\nAliases:\n  " + names;
  }
  if (!Example.empty()) out += "\n\nExamples:\n" + Example;

  if (HasAvailableSubCommands()) {
    std::vector<const Command*> shown;
    for (const auto& child : Commands()) {
      if (child->IsAvailable() || child->Name() == "help") shown.push_back(child.get());
    }
    std::ranges::sort(shown, {}, &Command::Name);
    size_t width = 11;
    for (const Command* child : shown) width = std::max(width, child->Name().size());
    out += "\n\nAvailable Commands:";
    for (const Command* child : shown) {
      out += fmt::format("\n  {:<{}} {}", child->Name(), width, child->Short);
    }
  }

  if (auto local = LocalFlags(); !local.empty()) {
    std::string usages = FlagUsages(local);
    TrimTrailingSpace(usages);
    out += "\n\nFlags:\n" + usages;
  }
  if (auto inherited = InheritedFlags(); !inherited.empty()) {
    std::string usages = FlagUsages(inherited);
    TrimTrailingSpace(usages);
    out += "\n\nGlobal Flags:\n" + usages;
  }
  std::vector<const Command*> topics;
  for (const auto& child : Commands()) {
    if (child->IsHelpTopic()) topics.push_back(child.get());
  }
  if (!topics.empty()) {
    std::ranges::sort(topics, {}, &Command::Name);
    size_t width = 0;
    for (const Command* topic : topics) width = std::max(width, topic->CommandPath().size());
    out += "\n\nAdditional help topics:";
    for (const Command* topic : topics) {
      out += fmt::format("\n  {:<{}} {}", topic->CommandPath(), width, topic->Short);
    }
  }
  if (HasAvailableSubCommands()) {
    out += fmt::format("\n\nUse \"{} [command] --help\" for more information about a command.", CommandPath());
  }
  out += "\n";
  return out;
}

}  // namespace vrn::command
