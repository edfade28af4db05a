#include "pkg/cli/command/command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <tuple>

#include "pkg/cli/command/args.h"

namespace vrn::command {
namespace {

// A small tree: app (persistent --verbose), app list (flags of every type),
// app group with one verb.
struct Tree {
  std::unique_ptr<Command> root = std::make_unique<Command>();
  std::ostringstream out;
  std::string org, output;
  int64_t limit = 0;
  bool yes = false, no = false, verbose = false;
  std::vector<std::string> fields, events;
  Args ran_with;
  std::vector<std::string> trace;

  Tree() {
    root->Use = "app <command> [flags]";
    root->Short = "App";
    root->SetOut(out);
    root->PersistentFlags().Bool(&verbose, "verbose", 0, false, "Say more");
    root->PersistentPreRun = [this](Command&, const Args&) -> Status {
      trace.push_back("pre-run");
      return {};
    };
    auto list = std::make_unique<Command>();
    list->Use = "list";
    list->Short = "List things";
    list->Aliases = {"ls"};
    list->ArgsRule = args::None();
    list->Flags().String(&org, "org", 0, "", "Organization ID");
    list->Flags().String(&output, "output", 'o', "", "Output format");
    list->Flags().Int(&limit, "limit", 'L', 30, "Maximum number");
    list->Flags().Bool(&yes, "yes", 'y', false, "Skip confirmation");
    list->Flags().Bool(&no, "no", 'n', false, "Say no");
    list->Flags().StringArray(&fields, "field", 'f', "Field");
    list->Flags().StringSlice(&events, "event", 0, "Events");
    list->Run = [this](Command&, const Args& a) -> Status {
      trace.push_back("run");
      ran_with = a;
      return {};
    };
    root->AddCommand(std::move(list));

    auto group = std::make_unique<Command>();
    group->Use = "group <command>";
    group->Short = "A group";
    auto verb = std::make_unique<Command>();
    verb->Use = "verb <id>";
    verb->Short = "A verb";
    verb->ArgsRule = args::Exact(1);
    verb->Flags().String(&org, "name", 0, "", "Name");
    verb->MarkFlagRequired("name");
    verb->Flags().String(&output, "kind", 0, "", "Kind");
    verb->MarkFlagRequired("kind");
    verb->Run = [this](Command&, const Args& a) -> Status {
      ran_with = a;
      return {};
    };
    group->AddCommand(std::move(verb));
    root->AddCommand(std::move(group));
  }

  Status Run(Args a) { return root->Execute(a); }
};

TEST(Flags, FormsOfTheCommandLine) {
  {
    Tree t;
    ASSERT_TRUE(t.Run({"list", "--org", "o1", "-L", "5", "-o=json"}));
    EXPECT_EQ(t.org, "o1");
    EXPECT_EQ(t.limit, 5);
    EXPECT_EQ(t.output, "json");
  }
  {
    Tree t;
    ASSERT_TRUE(t.Run({"list", "--org=o1", "-L5", "-yn"}));
    EXPECT_EQ(t.org, "o1");
    EXPECT_EQ(t.limit, 5);
    EXPECT_TRUE(t.yes);
    EXPECT_TRUE(t.no);
  }
  {
    Tree t;  // a bool never takes the next word; `--flag=false` turns it off
    ASSERT_TRUE(t.Run({"ls", "--yes=false", "--no", "-L", "-3", "--verbose"}));
    EXPECT_FALSE(t.yes);
    EXPECT_TRUE(t.no);
    EXPECT_EQ(t.limit, -3);
    EXPECT_TRUE(t.verbose);
    EXPECT_TRUE(t.root->Commands()[0]->Changed("yes"));
    EXPECT_FALSE(t.root->Commands()[0]->Changed("org"));
  }
  {
    Tree t;  // text lists: one item per occurrence; CSV lists split, keep blanks
    ASSERT_TRUE(t.Run({"list", "-f", "a=1,2", "-f", "b=x", "--event", "A, B", "--event", "\"C,D\",",
                       "--event", ""}));
    EXPECT_EQ(t.fields, (std::vector<std::string>{"a=1,2", "b=x"}));
    EXPECT_EQ(t.events, (std::vector<std::string>{"A", " B", "C,D", ""}));
  }
  {
    Tree t;  // an empty CSV value adds nothing but marks the flag given
    ASSERT_TRUE(t.Run({"list", "--event="}));
    EXPECT_TRUE(t.events.empty());
    EXPECT_TRUE(t.root->Commands()[0]->Changed("event"));
  }
}

TEST(Flags, DashDashEndsFlagsAndFlagsInterleave) {
  Tree t;
  t.root->Commands()[0]->ArgsRule = [](const Command&, const Args&) -> Status { return {}; };
  ASSERT_TRUE(t.Run({"list", "x", "--org", "o", "y", "--", "--yes", "-"}));
  EXPECT_EQ(t.ran_with, (Args{"x", "y", "--yes", "-"}));
  EXPECT_EQ(t.org, "o");
  EXPECT_FALSE(t.yes);
}

// A flag whose value may be missing takes the empty value when it comes
// last or before another flag, and a value anywhere else.
TEST(Flags, AValueThatMayBeMissing) {
  for (const auto& [args, want_fields, want_limit] : std::vector<std::tuple<Args, std::string, int64_t>>{
           {{"list", "--output"}, "", 30},
           {{"list", "--output", "-L", "5"}, "", 5},
           {{"list", "--output", "-"}, "-", 30},
           {{"list", "--output", "id", "-L", "5"}, "id", 5},
       }) {
    Tree t;
    t.root->Commands()[0]->FindFlag("output")->value_may_be_missing = true;
    Status ran = t.Run(args);
    ASSERT_TRUE(ran) << ran.error().message();
    EXPECT_EQ(t.output, want_fields);
    EXPECT_EQ(t.limit, want_limit);
    EXPECT_TRUE(t.root->Commands()[0]->Changed("output"));
  }
}

TEST(Flags, ParserMessages) {
  const std::pair<Args, std::string> cases[] = {
      {{"list", "--bogus"}, "unknown flag: --bogus"},
      {{"list", "--bogus=1"}, "unknown flag: --bogus"},
      {{"list", "-x"}, "unknown shorthand flag: 'x' in -x"},
      {{"list", "-yx"}, "unknown shorthand flag: 'x' in -x"},
      {{"list", "--org"}, "flag needs an argument: --org"},
      {{"list", "-L"}, "flag needs an argument: 'L' in -L"},
      {{"list", "-L", "abc"}, "invalid argument \"abc\" for \"-L, --limit\" flag: expected an integer"},
      {{"list", "--limit=99999999999999999999"},
       "invalid argument \"99999999999999999999\" for \"-L, --limit\" flag: value out of range"},
      {{"list", "--yes=maybe"}, "invalid argument \"maybe\" for \"-y, --yes\" flag: expected true or false"},
      {{"list", "extra"}, "unknown command \"extra\" for \"app list\""},
      {{"group", "verb"}, "accepts 1 arg(s), received 0"},
      {{"group", "verb", "1"}, "required flag(s) \"kind\", \"name\" not set"},
      {{"group", "verb", "1", "--kind", "k"}, "required flag(s) \"name\" not set"},
      {{"lst"}, "unknown command \"lst\" for \"app\"\n\nDid you mean this?\n\tlist\n"},
      {{"gr"}, "unknown command \"gr\" for \"app\"\n\nDid you mean this?\n\tgroup\n"},
      {{"zzzzzz"}, "unknown command \"zzzzzz\" for \"app\""},
      // A group fails on a word that is none of its verbs, as the root does.
      {{"group", "nope"}, "unknown command \"nope\" for \"app group\""},
      {{"group", "--verbose", "vreb", "1"},
       "unknown command \"vreb\" for \"app group\"\n\nDid you mean this?\n\tverb\n"},
  };
  for (const auto& [line, message] : cases) {
    Tree t;
    auto status = t.Run(line);
    ASSERT_FALSE(status) << line[0];
    EXPECT_EQ(status.error().message(), message);
  }
}

TEST(Find, TakesTheVerbWhereItStandsNotAFlagValueSpelledLikeIt) {
  Tree t;
  ASSERT_TRUE(t.Run({"group", "--name", "verb", "--kind", "k", "verb", "1"}));
  EXPECT_EQ(t.org, "verb");
  EXPECT_EQ(t.output, "k");
  EXPECT_EQ(t.ran_with, (Args{"1"}));
}

// A group's verbs are built only when something reaches the group: the
// command line, help, or a walk of the tree.
TEST(Find, BuildsTheCommandsAddedLaterOnlyWhenTheGroupIsReached) {
  Tree t;
  int built = 0;
  auto group = std::make_unique<Command>();
  group->Use = "later <command>";
  group->Short = "A group";
  group->AddCommandsLater([&built](Command& self) {
    ++built;
    auto verb = std::make_unique<Command>();
    verb->Use = "task";
    verb->Short = "A verb";
    verb->Run = [](Command&, const Args&) -> Status { return {}; };
    self.AddCommand(std::move(verb));
  });
  Command& added = t.root->AddCommand(std::move(group));

  ASSERT_TRUE(t.Run({"list"}));
  EXPECT_EQ(built, 0) << "running another command builds no verb of the group";
  Status ran = t.Run({"later", "task"});
  ASSERT_TRUE(ran) << ran.error().message();
  EXPECT_EQ(built, 1);
  ASSERT_EQ(added.Commands().size(), 1u);
  EXPECT_EQ(added.Commands()[0]->CommandPath(), "app later task") << "the verbs hang from the group";
  EXPECT_EQ(built, 1) << "built once";
}

TEST(Run, OrderIsFlagsHelpArgumentsPreRunRequiredAction) {
  Tree t;
  // A bad flag fails before the argument rule.
  EXPECT_EQ(t.Run({"group", "verb", "--bogus"}).error().message(), "unknown flag: --bogus");
  // The argument rule fails before the pre-run.
  EXPECT_FALSE(t.Run({"list", "a"}));
  EXPECT_TRUE(t.trace.empty());
  // Required flags are checked after the pre-run.
  EXPECT_FALSE(t.Run({"group", "verb", "1"}));
  EXPECT_EQ(t.trace, (std::vector<std::string>{"pre-run"}));
  ASSERT_TRUE(t.Run({"list"}));
  EXPECT_EQ(t.trace, (std::vector<std::string>{"pre-run", "pre-run", "run"}));
}

TEST(Run, HelpInsteadOfAction) {
  for (Args line : {Args{}, Args{"group"}, Args{"group", "-h"}, Args{"group", "--help"}, Args{"list", "-h"},
                    Args{"help", "list"}, Args{"help", "group"}, Args{"group", "verb", "--help"}}) {
    Tree t;
    ASSERT_TRUE(t.Run(line)) << (line.empty() ? "" : line[0]);
    EXPECT_NE(t.out.str().find("Usage:"), std::string::npos);
    EXPECT_EQ(std::ranges::count(t.trace, "run"), 0);
  }
}

TEST(Run, VersionFlagOfTheRoot) {
  struct Case {
    Args line;
    std::string want;  // what the command line gives: "version", "help" or an error
  };
  const Case cases[] = {
      {{"--version"}, "version"},
      {{"--version", "--verbose"}, "version"},
      {{"--version", "--help"}, "help"},
      {{"--version=false"}, "help"},
      {{"list", "--version"}, "unknown flag: --version"},
      {{"--version", "nope"}, "unknown command \"nope\" for \"app\""},
  };
  for (const Case& c : cases) {
    Tree t;
    t.root->VersionRun = [&t](Command& self, const Args&) -> Status {
      t.trace.push_back("version of " + self.Name());
      return {};
    };
    Status status = t.Run(c.line);
    std::string got = "nothing";
    if (!status) {
      got = status.error().message();
    } else if (t.trace == std::vector<std::string>{"version of app"}) {
      got = "version";
    } else if (t.out.str().find("Usage:") != std::string::npos) {
      got = "help";
    }
    EXPECT_EQ(got, c.want) << c.line[0] << " " << c.line.back();
  }
  // Help lists it with the root's own flags, and only there.
  Tree t;
  t.root->VersionRun = [](Command&, const Args&) -> Status { return {}; };
  ASSERT_TRUE(t.Run({"--help"}));
  EXPECT_NE(t.out.str().find("\n      --version   version for app\n"), std::string::npos)
      << t.out.str();
  t.out.str("");
  ASSERT_TRUE(t.Run({"list", "--help"}));
  EXPECT_EQ(t.out.str().find("--version"), std::string::npos);
}

TEST(Help, Layout) {
  Tree t;
  t.root->Long = "App does things.";
  t.root->Commands()[0]->Example = "  # List\n  app list";
  ASSERT_TRUE(t.Run({}));
  EXPECT_EQ(t.out.str(),
            "App does things.\n"
            "\n"
            "Usage:\n"
            "  app [command]\n"
            "\n"
            "Available Commands:\n"
            "  completion  Generate shell completion scripts\n"
            "  group       A group\n"
            "  help        Help about any command\n"
            "  list        List things\n"
            "\n"
            "Flags:\n"
            "  -h, --help      help for app\n"
            "      --verbose   Say more\n"
            "\n"
            "Use \"app [command] --help\" for more information about a command.\n");
  t.out.str("");
  ASSERT_TRUE(t.Run({"list", "--help"}));
  EXPECT_EQ(t.out.str(),
            "List things\n"
            "\n"
            "Usage:\n"
            "  app list [flags]\n"
            "\n"
            "Aliases:\n"
            "  list, ls\n"
            "\n"
            "Examples:\n"
            "  # List\n"
            "  app list\n"
            "\n"
            "Flags:\n"
            "      --event strings       Events\n"
            "  -f, --field stringArray   Field\n"
            "  -h, --help                help for list\n"
            "  -L, --limit int           Maximum number (default 30)\n"
            "  -n, --no                  Say no\n"
            "      --org string          Organization ID\n"
            "  -o, --output string       Output format\n"
            "  -y, --yes                 Skip confirmation\n"
            "\n"
            "Global Flags:\n"
            "      --verbose   Say more\n");
}

TEST(Args, Rules) {
  Command c;
  c.Use = "completion <shell>";
  c.ValidArgs = {"bash", "zsh"};
  auto rule = args::All({args::Exact(1), args::OnlyValid()});
  EXPECT_EQ(rule(c, {}).error().message(), "accepts 1 arg(s), received 0");
  EXPECT_EQ(rule(c, {"tcsh"}).error().message(), "invalid argument \"tcsh\" for \"completion\"");
  EXPECT_TRUE(rule(c, {"zsh"}));
  EXPECT_EQ(args::AtMost(1)(c, {"a", "b"}).error().message(), "accepts at most 1 arg(s), received 2");
}

}  // namespace
}  // namespace vrn::command
