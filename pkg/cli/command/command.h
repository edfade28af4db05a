#pragma once

// The command tree: nested commands with aliases, flags, argument rules and
// help, and the run of one command line through it.

#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/flag.h"
#include "pkg/cli/error/error.h"

namespace vrn::command {

class Command;
struct Completions;
using Args = std::vector<std::string>;
using RunFunc = std::function<Status(Command&, const Args&)>;
using ArgRule = std::function<Status(const Command&, const Args&)>;

// What an action reads from the answer to one of its documents: the fields
// (a nested one by its dotted path, "owner.fullName") of the record found
// along `path`, selections that name an inline fragment as it is written
// ("node", "... on Risk"). A unit test holds each document to selecting
// every field read from it.
struct DocumentRead {
  std::string_view document;
  std::vector<std::string> path;
  std::vector<std::string> fields;
  // Those of the fields that the declaration of the record type read there
  // does not hold: none, when every field is declared as it should be.
  std::vector<std::string> undeclared = {};
};

class Command {
 public:
  Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  std::string Use;      // "view <id>": the first word is the command's name
  std::string Short;
  std::string Long;
  std::string Example;
  std::vector<std::string> Aliases;
  bool Hidden = false;
  bool DisableFlagsInUseLine = false;
  // Hands every word after the command to the action as it is, flags too.
  bool DisableFlagParsing = false;
  // Arguments the command accepts, for the "only valid arguments" rule and
  // for completion of the first argument ("value" or "value\tdescription").
  std::vector<std::string> ValidArgs;
  // Candidates computed when completion asks, for the argument that follows
  // the positional arguments `args` already typed; the flags typed on the
  // line hold their values by then. Same items as ValidArgs.
  std::function<std::vector<std::string>(const Args& args)> ValidArgsFunction;
  // Without a rule, a group (a command with subcommands) takes no word that
  // is none of its subcommands; other commands take any.
  ArgRule ArgsRule;
  // The GraphQL documents the action sends, fixed texts that outlive the
  // tree. The hidden documents command lists them, so the platform's checks
  // run over the very texts the program sends.
  std::vector<std::string_view> Documents;
  // Where the action reads the answers to those documents.
  std::vector<DocumentRead> Reads;
  RunFunc Run;
  // Runs before the action of this command and every command below it that
  // has no pre-run of its own.
  RunFunc PersistentPreRun;
  // On the root: gives it a --version flag ("version for <name>"), which
  // runs this in place of the command; --help still wins over it.
  RunFunc VersionRun;

  FlagSet& Flags() { return local_flags_; }
  FlagSet& PersistentFlags() { return persistent_flags_; }
  void MarkFlagRequired(std::string_view name) { required_.emplace(name); }

  Command& AddCommand(std::unique_ptr<Command> child);
  // Commands added the first time anything asks for this command's
  // children (the command line, help, completion, a walk of the tree): a
  // group's verbs are built only when a command line reaches the group, so
  // that the program starts without building the verbs of every group.
  void AddCommandsLater(std::function<void(Command&)> add);
  const std::vector<std::unique_ptr<Command>>& Commands() const;
  Command* Parent() const { return parent_; }
  const Command& Root() const;

  std::string Name() const;
  // The names from the root down: "vrn config list".
  std::string CommandPath() const;
  // The use line as help shows it: the path, the rest of Use, and "[flags]".
  std::string UseLine() const;
  bool Runnable() const { return static_cast<bool>(Run); }
  // A command with neither an action nor commands under it, shown only for
  // its text: `vrn help environment`.
  bool IsHelpTopic() const;
  bool HasSubCommands() const { return !Commands().empty(); }
  bool IsAvailable() const;
  bool HasAvailableSubCommands() const;

  // A flag of this command: local, its own persistent, or inherited.
  Flag* FindFlag(std::string_view name) const;
  Flag* FindShorthand(char shorthand) const;
  // Whether the command line gave the flag.
  bool Changed(std::string_view name) const;
  // The flags help lists under "Flags:" and "Global Flags:", sorted by name.
  std::vector<Flag*> LocalFlags() const;
  std::vector<Flag*> InheritedFlags() const;

  // Where help is written; children write where the root does.
  void SetOut(std::ostream& out) { out_ = &out; }
  std::ostream& Out() const;
  std::string HelpText() const;
  void PrintHelp() const;

  // Runs a command line (without the program name) on this, the root.
  Status Execute(const Args& args);

  // The command a command line addresses and the words that follow it.
  Result<std::pair<Command*, Args>> Find(const Args& args);
  // The names within edit distance 2 of a word, or beginning with it.
  std::vector<std::string> SuggestionsFor(std::string_view word) const;

 private:
  Command* FindChild(std::string_view name) const;
  // Where the words of a command line are that are not flags or flag values.
  std::vector<size_t> WordPositions(const Args& args) const;
  // Parses flags into their variables; gives the positional arguments.
  Result<Args> ParseFlags(const Args& args);
  Status ParseLongFlag(std::string_view word, const Args& args, size_t& next);
  Status ParseShortFlags(std::string_view word, const Args& args, size_t& next);
  Status Run_(const Args& args);
  Status CheckRequiredFlags() const;
  void AddHelpFlag();
  void AddVersionFlag();
  void AddHelpCommand();
  // The commands every root gets when it runs: help, a completion command
  // when the program has none of its own, and the hidden completion request.
  void AddDefaultCommands();
  friend Completions Complete(Command& root, const Args& words);

  FlagSet local_flags_;
  FlagSet persistent_flags_;
  std::set<std::string, std::less<>> required_;
  std::vector<std::unique_ptr<Command>> children_;
  // Set by AddCommandsLater until the children are first asked for.
  mutable std::function<void(Command&)> add_later_;
  Command* parent_ = nullptr;
  std::ostream* out_ = nullptr;
  bool help_ = false;
  bool version_ = false;
};

// "unknown command %q for %q", with suggestions when some names are close.
Error UnknownCommandError(const Command& command, std::string_view word);

}  // namespace vrn::command
