#include "pkg/cli/command/completion_command.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vrn::command {
namespace {

std::unique_ptr<Command> Root(std::ostream& out) {
  auto root = std::make_unique<Command>();
  root->Use = "app <command>";
  root->SetOut(out);
  auto group = std::make_unique<Command>();
  group->Use = "group <command>";
  auto verb = std::make_unique<Command>();
  verb->Use = "verb";
  verb->Run = [](Command&, const Args&) -> Status { return {}; };
  group->AddCommand(std::move(verb));
  root->AddCommand(std::move(group));
  return root;
}

TEST(CompletionCommand, ArgumentRules) {
  const std::pair<Args, std::string> cases[] = {
      {{"completion"}, "accepts 1 arg(s), received 0"},
      {{"completion", "bash", "zsh"}, "accepts 1 arg(s), received 2"},
      {{"completion", "tcsh"}, "invalid argument \"tcsh\" for \"app completion\""},
  };
  for (const auto& [line, message] : cases) {
    std::ostringstream out;
    auto status = Root(out)->Execute(line);
    ASSERT_FALSE(status) << line.size();
    EXPECT_EQ(status.error().message(), message);
    EXPECT_EQ(out.str(), "");
  }
}

TEST(CompletionCommand, ScriptsRegisterTheRootAndCallItBack) {
  const std::pair<std::string, std::string> cases[] = {
      {"bash", "complete -F __app_complete app\n"},
      {"zsh", "#compdef app\n"},
      {"fish", "complete -c app -f -a '(__app_complete)'\n"},
      {"powershell", "Register-ArgumentCompleter -Native -CommandName 'app' -ScriptBlock {\n"},
  };
  for (const auto& [shell, registration] : cases) {
    std::ostringstream out;
    auto root = Root(out);
    // Attached below a group, it still completes the whole tree.
    root->Commands()[0]->AddCommand(NewCompletionCommand("app"));
    ASSERT_TRUE(root->Execute({"group", "completion", shell})) << shell;
    EXPECT_NE(out.str().find(registration), std::string::npos) << shell;
    EXPECT_NE(out.str().find("__complete"), std::string::npos) << shell;
  }
}

TEST(CompletionCommand, HelpNamesTheProgram) {
  std::ostringstream out;
  ASSERT_TRUE(Root(out)->Execute({"completion", "--help"}));
  EXPECT_TRUE(out.str().starts_with("Generate shell completion scripts for app.\n\nTo load completions:\n"));
  EXPECT_NE(out.str().find("  $ app completion zsh > \"${fpath[1]}/_app\"\n"), std::string::npos);
  EXPECT_NE(out.str().find("\n\nUsage:\n  app completion <shell>\n\nFlags:\n"), std::string::npos);
}

TEST(CompletionCommand, OwnCommandReplacesTheDefault) {
  std::ostringstream out;
  auto root = Root(out);
  auto own = NewCompletionCommand("app");
  own->Short = "Own";
  root->AddCommand(std::move(own));
  ASSERT_TRUE(root->Execute({"--help"}));
  EXPECT_NE(out.str().find("\n  completion  Own\n"), std::string::npos);
  EXPECT_EQ(out.str().find("Generate shell completion scripts"), std::string::npos);
}

TEST(CompletionCommand, WriteFailureIsReturned) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  auto status = Root(out)->Execute({"completion", "fish"});
  ASSERT_FALSE(status);
  EXPECT_TRUE(status.error().message().starts_with("cannot write completion script: "));
}

}  // namespace
}  // namespace vrn::command
