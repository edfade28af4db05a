#include "tools/manpage/manpage.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <streambuf>

#include <fmt/format.h>

namespace vrn::manpage {
namespace {

using command::Command;
using command::Flag;
using command::FlagType;

std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string PageName(const Command& command) {
  std::string name = command.CommandPath();
  std::ranges::replace(name, ' ', '-');
  return name;
}

std::string Bold(std::string_view text) { return "\\fB" + EscapeLine(text) + "\\fR"; }

// Running text: blank lines start new paragraphs.
std::string Paragraphs(std::string_view text) {
  std::string out;
  bool blank = false;
  for (std::string_view line : Lines(text)) {
    if (line.find_first_not_of(' ') == std::string_view::npos) {
      blank = true;
      continue;
    }
    if (blank) out += ".PP\n";
    blank = false;
    out += EscapeLine(line) + "\n";
  }
  return out;
}

// Text kept line for line, as help prints it.
std::string Verbatim(std::string_view text) {
  std::string out = ".RS 4\n.nf\n";
  for (std::string_view line : Lines(text)) out += EscapeLine(line) + "\n";
  return out + ".fi\n.RE\n";
}

std::string FlagItems(const std::vector<Flag*>& flags) {
  std::string out;
  for (const Flag* flag : flags) {
    std::string names = flag->Shorthand() != 0
                            ? fmt::format("{}, {}", Bold(fmt::format("-{}", flag->Shorthand())),
                                          Bold("--" + flag->Name()))
                            : Bold("--" + flag->Name());
    if (auto placeholder = flag->Placeholder(); !placeholder.empty()) {
      names += fmt::format(" \\fI{}\\fR", placeholder);
    }
    std::string usage = flag->Usage();
    if (!flag->DefaultIsZero()) {
      usage += flag->Type() == FlagType::kText ? fmt::format(" (default \"{}\")", flag->DefaultText())
                                               : fmt::format(" (default {})", flag->DefaultText());
    }
    out += ".TP\n" + names + "\n" + EscapeLine(usage) + "\n";
  }
  return out;
}

std::string SectionText(const Section& section) {
  std::string out = ".SH " + EscapeLine(section.title) + "\n" + Paragraphs(section.text);
  for (const Item& item : section.items) {
    out += ".TP\n" + Bold(item.term) + "\n";
    for (std::string_view line : Lines(item.text)) out += EscapeLine(line) + "\n";
  }
  return out;
}

// Commands and help topics (`vrn help environment`), whose page is their text.
bool HasPage(const Command& command) {
  return (command.IsAvailable() || command.IsHelpTopic()) && command.Name() != "help";
}

std::vector<const Command*> Children(const Command& command) {
  std::vector<const Command*> children;
  for (const auto& child : command.Commands()) {
    if (HasPage(*child)) children.push_back(child.get());
  }
  std::ranges::sort(children, {}, &Command::Name);
  return children;
}

std::string Render(const Command& command, std::string_view version, const std::vector<Section>& sections) {
  const std::string name = PageName(command);
  const std::string program = command.Root().Name();
  std::string upper = name;
  std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });

  std::string out = fmt::format(".TH \"{}\" \"1\" \"\" \"{} {}\" \"{} manual\"\n", EscapeLine(upper),
                                program, EscapeLine(version), program);
  // Names and values must come out as typed: no hyphenation, no stretched
  // spaces.
  out += ".nh\n.ad l\n";
  out += fmt::format(".SH NAME\n{} \\- {}\n", EscapeLine(name), EscapeLine(command.Short));

  std::string description = Trimmed(command.Long.empty() ? command.Short : command.Long);
  if (command.IsHelpTopic()) {
    return out + ".SH DESCRIPTION\n" + Verbatim(description) + ".SH SEE ALSO\n" +
           Bold(PageName(*command.Parent())) + "(1)\n";
  }

  out += ".SH SYNOPSIS\n.nf\n";
  if (command.Runnable()) out += EscapeLine(command.UseLine()) + "\n";
  if (command.HasAvailableSubCommands()) out += EscapeLine(command.CommandPath() + " [command]") + "\n";
  out += ".fi\n";

  if (!description.empty()) out += ".SH DESCRIPTION\n" + Paragraphs(description);

  if (!command.Aliases.empty()) {
    std::string names = command.Name();
    for (const auto& alias : command.Aliases) names += ", " + alias;
    out += ".SH ALIASES\n" + EscapeLine(names) + "\n";
  }

  auto children = Children(command);
  if (!children.empty()) {
    out += ".SH COMMANDS\n";
    for (const Command* child : children) {
      out += fmt::format(".TP\n{}\n{}\n", Bold(child->Name()), EscapeLine(child->Short));
    }
  }

  if (auto local = command.LocalFlags(); !local.empty()) out += ".SH OPTIONS\n" + FlagItems(local);
  if (auto inherited = command.InheritedFlags(); !inherited.empty()) {
    out += ".SH GLOBAL OPTIONS\n" + FlagItems(inherited);
  }
  for (const Section& section : sections) out += SectionText(section);
  if (std::string example = Trimmed(command.Example); !example.empty()) {
    out += ".SH EXAMPLES\n" + Verbatim(example);
  }

  std::vector<std::string> related;
  if (command.Parent() != nullptr) related.push_back(PageName(*command.Parent()));
  for (const Command* child : children) related.push_back(PageName(*child));
  if (!related.empty()) {
    out += ".SH SEE ALSO\n";
    for (size_t i = 0; i < related.size(); ++i) {
      out += fmt::format("{}(1){}\n", Bold(related[i]), i + 1 < related.size() ? "," : "");
    }
  }
  return out;
}

// Runs `path... --help` on every command that gets a page; the help goes
// nowhere.
void ShowHelp(Command& root, const Command& command, command::Args path) {
  path.push_back("--help");
  (void)root.Execute(path);
  path.pop_back();
  for (const Command* child : Children(command)) {
    path.push_back(child->Name());
    ShowHelp(root, *child, path);
    path.pop_back();
  }
}

void Collect(const Command& command, std::string_view version, std::vector<Page>& pages) {
  pages.push_back({PageName(command), Render(command, version, {})});
  for (const Command* child : Children(command)) Collect(*child, version, pages);
}

struct Discard : std::streambuf {
  int overflow(int c) override { return c; }
};

}  // namespace

std::string EscapeLine(std::string_view line) {
  std::string out;
  if (line.starts_with('.') || line.starts_with('\'')) out += "\\&";
  for (char c : line) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<Page> Pages(Command& root, std::string_view version, const std::vector<Section>& root_sections) {
  // The root keeps writing here after this returns.
  static Discard discard;
  static std::ostream nowhere(&discard);
  root.SetOut(nowhere);
  ShowHelp(root, root, {});
  std::vector<Page> pages = {{PageName(root), Render(root, version, root_sections)}};
  for (const Command* child : Children(root)) Collect(*child, version, pages);
  return pages;
}

}  // namespace vrn::manpage
