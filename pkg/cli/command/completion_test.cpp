#include "pkg/cli/command/completion.h"

#include <gtest/gtest.h>

#include <sstream>

#include <fmt/ranges.h>

#include "pkg/cli/command/args.h"

namespace vrn::command {
namespace {

// A tree shaped like the program's: global flags, a record group with list
// and its order fields, a webhook create with a comma-separated event list,
// a repeatable field flag, a flag whose values are computed, a hidden command.
struct Tree {
  std::unique_ptr<Command> root = std::make_unique<Command>();
  std::ostringstream out;
  bool no_color = false, no_interactive = false, yes = false;
  std::string order_by, direction, output, org, url, schema, hostname;
  int64_t limit = 0;
  std::vector<std::string> events, fields;
  int host_lookups = 0;

  static std::unique_ptr<Command> Leaf(std::string use, std::string short_text) {
    auto cmd = std::make_unique<Command>();
    cmd->Use = std::move(use);
    cmd->Short = std::move(short_text);
    cmd->Run = [](Command&, const Args&) -> Status { return {}; };
    return cmd;
  }

  Tree() {
    root->Use = "app <command> [flags]";
    root->SetOut(out);
    root->PersistentFlags().Bool(&no_interactive, "no-interactive", 0, false, "Disable interactive prompts");
    root->PersistentFlags().Bool(&no_color, "no-color", 0, false, "Disable ANSI color output");

    auto risk = std::make_unique<Command>();
    risk->Use = "risk <command>";
    risk->Short = "Manage risks";
    auto list = Leaf("list", "List risks");
    list->Aliases = {"ls"};
    list->ArgsRule = args::None();
    list->Flags().String(&order_by, "order-by", 0, "", "Order by field").completions = {
        "CREATED_AT", "NAME", "CATEGORY", "TREATMENT", "INHERENT_RISK_SCORE", "RESIDUAL_RISK_SCORE"};
    list->Flags().String(&direction, "order-direction", 0, "DESC", "Sort direction (ASC, DESC)").completions = {
        "ASC", "DESC"};
    list->Flags().String(&output, "output", 'o', "", "Output format: json, table (default)").completions = {
        "json", "table"};
    list->Flags().Int(&limit, "limit", 'L', 30, "Maximum number of risks to list");
    list->Flags().String(&org, "org", 0, "", "Organization ID");
    risk->AddCommand(std::move(list));
    risk->AddCommand(Leaf("create", "Create a new risk"));
    auto view = Leaf("view <id>", "View a risk");
    view->ArgsRule = args::Exact(1);
    risk->AddCommand(std::move(view));
    risk->AddCommand(Leaf("update <id>", "Update a risk"));
    auto remove = Leaf("delete <id>", "Delete a risk");
    remove->Flags().Bool(&yes, "yes", 'y', false, "Skip confirmation prompt");
    risk->AddCommand(std::move(remove));
    root->AddCommand(std::move(risk));

    auto webhook = std::make_unique<Command>();
    webhook->Use = "webhook <command>";
    webhook->Short = "Manage webhook subscriptions";
    auto create = Leaf("create", "Create a webhook subscription");
    create->Flags().String(&url, "url", 0, "", "Webhook endpoint URL");
    create->Flags().StringSlice(&events, "event", 0, "Event types to subscribe to").completions = {
        "MEETING_CREATED\tA meeting was created", "MEETING_UPDATED", "MEETING_DELETED", "RISK_CREATED"};
    webhook->AddCommand(std::move(create));
    root->AddCommand(std::move(webhook));

    auto api = Leaf("api <query>", "Make an authenticated GraphQL request");
    api->Flags().StringArray(&fields, "field", 'f', "GraphQL variable in key=value format");
    api->Flags().String(&schema, "schema", 0, "console", "GraphQL schema").completions = {"console", "connect"};
    root->AddCommand(std::move(api));

    auto logout = Leaf("logout", "Log out of a host");
    logout->Flags().String(&hostname, "hostname", 0, "", "Hostname to log out of").complete = [this] {
      ++host_lookups;
      return std::vector<std::string>{"a.example.com", "b.example.com"};
    };
    root->AddCommand(std::move(logout));

    auto browse = Leaf("browse", "Open in the browser");
    browse->Aliases = {"open"};
    root->AddCommand(std::move(browse));

    auto secret = Leaf("secret", "Hidden");
    secret->Hidden = true;
    root->AddCommand(std::move(secret));
  }

  Completions Complete(Args words) { return command::Complete(*root, words); }

  std::vector<std::string> Values(Args words) {
    std::vector<std::string> values;
    for (const auto& c : Complete(std::move(words)).candidates) values.push_back(c.value);
    return values;
  }
};

using Values = std::vector<std::string>;

TEST(Completion, CandidatesFromTheTree) {
  const std::pair<Args, Values> cases[] = {
      // Subcommands by prefix; the hidden ones never, an alias when only it fits.
      {{"ri"}, {"risk"}},
      {{""}, {"risk", "webhook", "api", "logout", "browse", "completion", "help"}},
      {{"op"}, {"open"}},
      {{"risk", ""}, {"list", "create", "view", "update", "delete"}},
      {{"risk", "l"}, {"list"}},
      {{"se"}, {}},
      // Flags with their short forms, the globals included; "--" only long.
      {{"risk", "delete", "-"}, {"--help", "-h", "--yes", "-y", "--no-color", "--no-interactive"}},
      {{"risk", "delete", "--"}, {"--help", "--yes", "--no-color", "--no-interactive"}},
      {{"risk", "list", "--order-"}, {"--order-by", "--order-direction"}},
      // A flag already given is left out; a repeatable one stays.
      {{"risk", "delete", "--yes", "--no-color", "--"}, {"--help", "--no-interactive"}},
      {{"risk", "delete", "-y", "--no-color", "--"}, {"--help", "--no-interactive"}},
      {{"api", "-f", "a=1", "--f"}, {"--field"}},
      {{"--no-color", "risk", "delete", "--no"}, {"--no-interactive"}},
      // Flag values: after the flag, in the same word, by short name.
      {{"risk", "list", "--order-by", ""},
       {"CREATED_AT", "NAME", "CATEGORY", "TREATMENT", "INHERENT_RISK_SCORE", "RESIDUAL_RISK_SCORE"}},
      {{"risk", "list", "--order-by", "IN"}, {"INHERENT_RISK_SCORE"}},
      {{"risk", "list", "--order-by=RE"}, {"--order-by=RESIDUAL_RISK_SCORE"}},
      {{"risk", "list", "--order-direction", ""}, {"ASC", "DESC"}},
      {{"risk", "list", "-o", ""}, {"json", "table"}},
      {{"risk", "list", "-L", "5", "-o", "j"}, {"json"}},
      {{"api", "--schema", "con"}, {"console", "connect"}},
      // A value was given: back to arguments, here none.
      {{"risk", "list", "--order-by", "NAME", ""}, {}},
      {{"risk", "list", "--org", ""}, {}},
      // A comma-separated list: the items again after each comma, less those given.
      {{"webhook", "create", "--event", "MEETING_"}, {"MEETING_CREATED", "MEETING_UPDATED", "MEETING_DELETED"}},
      {{"webhook", "create", "--event", "MEETING_CREATED,"},
       {"MEETING_CREATED,MEETING_UPDATED", "MEETING_CREATED,MEETING_DELETED", "MEETING_CREATED,RISK_CREATED"}},
      {{"webhook", "create", "--event=RISK_CREATED,MEETING_UPDATED,MEETING_D"},
       {"--event=RISK_CREATED,MEETING_UPDATED,MEETING_DELETED"}},
      // Valid arguments, only in the first place.
      {{"completion", ""}, {"bash", "zsh", "fish", "powershell"}},
      {{"completion", "f"}, {"fish"}},
      {{"completion", "bash", ""}, {}},
      // After "--" everything is an argument.
      {{"completion", "--", "-"}, {}},
      // Help takes a command's path: the root's commands, then a group's.
      {{"help", ""}, {"risk", "webhook", "api", "logout", "browse", "completion", "help"}},
      {{"help", "w"}, {"webhook"}},
      {{"help", "risk", "v"}, {"view"}},
      {{"help", "risk", "view", ""}, {}},
      {{"help", "nope", ""}, {}},
  };
  for (const auto& [words, values] : cases) {
    Tree t;
    EXPECT_EQ(t.Values(words), values) << fmt::format("{}", fmt::join(words, " "));
  }
}

TEST(Completion, DescriptionsComeFromShortTextsUsagesAndItems) {
  Tree t;
  auto verbs = t.Complete({"risk", "v"});
  EXPECT_EQ(verbs.candidates, (std::vector<Candidate>{{"view", "View a risk"}}));
  auto flags = t.Complete({"risk", "list", "--order-d"});
  EXPECT_EQ(flags.candidates, (std::vector<Candidate>{{"--order-direction", "Sort direction (ASC, DESC)"}}));
  auto globals = t.Complete({"risk", "list", "--no-c"});
  EXPECT_EQ(globals.candidates, (std::vector<Candidate>{{"--no-color", "Disable ANSI color output"}}));
  auto events = t.Complete({"webhook", "create", "--event", "MEETING_C"});
  EXPECT_EQ(events.candidates, (std::vector<Candidate>{{"MEETING_CREATED", "A meeting was created"}}));
  auto shells = t.Complete({"completion", "z"});
  EXPECT_EQ(shells.candidates, (std::vector<Candidate>{{"zsh", ""}}));
}

TEST(Completion, Directives) {
  const std::pair<Args, unsigned> cases[] = {
      {{"ri"}, kDirectiveNoFileComp},
      {{"risk", "list", "--order-by", ""}, kDirectiveNoFileComp},
      {{"risk", "view", ""}, kDirectiveNoFileComp},
      // A list goes on after a comma: no space after the item.
      {{"webhook", "create", "--event", ""}, kDirectiveNoFileComp | kDirectiveNoSpace},
      // Words that address no command.
      {{"nope", ""}, kDirectiveError},
  };
  for (const auto& [words, directive] : cases) {
    Tree t;
    EXPECT_EQ(t.Complete(words).directive, directive) << fmt::format("{}", fmt::join(words, " "));
  }
}

TEST(Completion, ComputedValuesOnlyWhenThatFlagIsCompleted) {
  Tree t;
  t.Complete({"logout", "--"});
  t.Complete({""});
  EXPECT_EQ(t.host_lookups, 0);
  EXPECT_EQ(t.Values({"logout", "--hostname", "b"}), (Values{"b.example.com"}));
  EXPECT_EQ(t.host_lookups, 1);
}

// Arguments computed when asked see the positional arguments before the
// cursor and the values of the flags typed so far, in every spelling.
TEST(Completion, ComputedArgumentsSeeTheWordsTyped) {
  struct Case {
    Args words;
    Values values;
  };
  const Case cases[] = {
      {{"risk", "view", ""}, {"first:", "first:d"}},
      {{"risk", "view", "first:d"}, {"first:d"}},
      {{"risk", "view", "x", ""}, {"second:x"}},
      {{"risk", "list", "--org", "o1", ""}, {"first:o1", "first:d"}},
      {{"risk", "list", "--org=o2", ""}, {"first:o2", "first:d"}},
      {{"risk", "list", "-L", "5", "--org", "o3", "-L7", ""}, {"first:o3", "first:d"}},
      // A flag's value is not an argument.
      {{"risk", "list", "--org", "o4", "x", ""}, {"second:x"}},
  };
  for (const auto& [words, values] : cases) {
    Tree t;
    auto add = [&t](Command& command) {
      command.ValidArgsFunction = [&t](const Args& args) {
        if (args.empty()) return Values{"first:" + t.org, "first:d"};
        return Values{"second:" + args[0]};
      };
    };
    for (const auto& child : t.root->Commands()[0]->Commands()) add(*child);
    EXPECT_EQ(t.Values(words), values) << fmt::format("{}", fmt::join(words, " "));
  }
}

TEST(Completion, HiddenRequestAnswersInTheProtocol) {
  Tree t;
  ASSERT_TRUE(t.root->Execute({"__complete", "webhook", "create", "--event", "MEETING_C"}));
  EXPECT_EQ(t.out.str(), "MEETING_CREATED\tA meeting was created\n:6\n");
  t.out.str("");
  // Flags in the words are not the request's own: --help is completed, not run.
  ASSERT_TRUE(t.root->Execute({"__complete", "risk", "--he"}));
  EXPECT_EQ(t.out.str(), "--help\thelp for risk\n:4\n");
  t.out.str("");
  ASSERT_TRUE(t.root->Execute({"__complete", "nope", ""}));
  EXPECT_EQ(t.out.str(), ":1\n");
}

TEST(Completion, HiddenRequestStaysOutOfHelpAndSuggestions) {
  Tree t;
  ASSERT_TRUE(t.root->Execute({"--help"}));
  EXPECT_EQ(t.out.str().find("__complete"), std::string::npos);
  EXPECT_EQ(t.root->Execute({"__compete"}).error().message(), "unknown command \"__compete\" for \"app\"");
}

TEST(Completion, EveryProtocolLineIsOneCandidateAsItIs) {
  struct Case {
    Candidate candidate;
    std::string line;  // empty: left out
  };
  const std::vector<Case> cases = {
      // Whatever a shell would interpret still goes as it is: the scripts
      // quote it.
      {{"$(touch${IFS}PWNED) `x` 'a b' \"c\" *\\", "Shell text"},
       "$(touch${IFS}PWNED) `x` 'a b' \"c\" *\\\tShell text"},
      {{"plain", ""}, "plain"},
      {{"caf\u00e9", "\u00e9t\u00e9"}, "caf\u00e9\t\u00e9t\u00e9"},
      // A value no shell can take from a line, or that nobody could type.
      {{"a\nb", "two lines"}, ""},
      {{"a\tb", "cut short"}, ""},
      {{"a\rb", ""}, ""},
      {{"\x1b]0;t\x07", ""}, ""},
      {{"a\u009bb", "C1"}, ""},
      {{"a\x7f", ""}, ""},
      {{"", "nothing"}, ""},
      // Descriptions: the first line, tabs as blanks, controls visible.
      {{"v", "line\nsecond"}, "v\tline"},
      {{"v", "line\r\nsecond"}, "v\tline"},
      {{"v", "a\tb"}, "v\ta b"},
      {{"v", "\x1b]0;t\x07x"}, "v\t^[]0;t^Gx"},
      {{"v", "\nhidden"}, "v"},
  };
  for (const auto& c : cases) {
    Completions completions{{c.candidate}, kDirectiveNoSpace};
    EXPECT_EQ(FormatCompletions(completions), c.line.empty() ? ":2\n" : c.line + "\n:2\n")
        << c.candidate.value << " / " << c.candidate.description;
  }
}

}  // namespace
}  // namespace vrn::command
