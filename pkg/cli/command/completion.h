#pragma once

// The completion protocol between the shell scripts and the program.
//
// A script runs `<program> __complete <words before the cursor>... <word at
// the cursor>` (the last one possibly empty) and reads back one candidate a
// line, "value" or "value<TAB>description", then a last line ":<directive>":
// the decimal sum of the Directive bits that tell the shell what to do with
// the candidates. Candidates come from the live command tree, so completion
// always follows the installed program. Each script inserts a value as one
// word that its shell reads back unchanged, whatever characters it holds.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"

namespace vrn::command {

// The hidden command the scripts call.
inline constexpr std::string_view kCompleteRequest = "__complete";

enum Directive : unsigned {
  kDirectiveDefault = 0,     // the shell may fall back to completing file names
  kDirectiveError = 1,       // the words make no sense: offer nothing
  kDirectiveNoSpace = 2,     // no space after the completed word
  kDirectiveNoFileComp = 4,  // never fall back to file names
};

struct Candidate {
  std::string value;
  std::string description;
  bool operator==(const Candidate&) const = default;
};

struct Completions {
  std::vector<Candidate> candidates;
  unsigned directive = kDirectiveNoFileComp;
};

// The candidates for the last of `words` (the word at the cursor), given the
// words before it, run through the tree below `root`.
Completions Complete(Command& root, const Args& words);

// Whether a value can be a candidate: one with a control character (a tab
// or a line break among them) could neither travel in the protocol's lines
// nor have been typed.
bool IsInsertable(std::string_view value);

// The protocol's text: one candidate a line, then ":<directive>". A value
// that is not insertable is left out, and a description is cut to its first
// line with its controls made visible, so that every line the scripts read
// is one candidate, taken as it is.
std::string FormatCompletions(const Completions& completions);

// The hidden command: it takes its words as they are, without flag parsing,
// and writes the answer for the whole tree on the command's output.
std::unique_ptr<Command> NewCompleteRequestCommand();

}  // namespace vrn::command
