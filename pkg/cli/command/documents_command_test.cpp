#include "pkg/cli/command/documents_command.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vrn::command {
namespace {

std::unique_ptr<Command> Leaf(std::string use, std::vector<std::string_view> documents) {
  auto cmd = std::make_unique<Command>();
  cmd->Use = std::move(use);
  cmd->Short = "does " + cmd->Use;
  cmd->Documents = std::move(documents);
  cmd->Run = [](Command&, const Args&) -> Status { return {}; };
  return cmd;
}

// A root with two groups, commands that send none, one and two documents,
// and a hidden command that sends one all the same.
struct Tree {
  std::unique_ptr<Command> root = std::make_unique<Command>();
  std::ostringstream out;

  Tree() {
    root->Use = "app <command>";
    root->SetOut(out);
    auto risk = std::make_unique<Command>();
    risk->Use = "risk <command>";
    risk->Short = "Manage risks";
    risk->AddCommand(Leaf("list", {"\nquery { risks }\n"}));
    risk->AddCommand(Leaf("browse", {}));
    risk->AddCommand(Leaf("view <id>", {"query { \"a\\b\" }", "{ viewer { id } }"}));
    root->AddCommand(std::move(risk));
    auto secret = Leaf("secret", {"mutation { wipe }"});
    secret->Hidden = true;
    root->AddCommand(std::move(secret));
    root->AddCommand(Leaf("version", {}));
    root->AddCommand(NewDocumentsCommand());
  }
};

TEST(Documents, EveryDocumentInTreeOrderAsJSON) {
  Tree t;
  ASSERT_TRUE(t.root->Execute({"__documents"}));
  EXPECT_EQ(t.out.str(),
            "[\n"
            "  {\n"
            "    \"command\": \"app risk list\",\n"
            "    \"query\": \"\\nquery { risks }\\n\"\n"
            "  },\n"
            "  {\n"
            "    \"command\": \"app risk view\",\n"
            "    \"query\": \"query { \\\"a\\\\b\\\" }\"\n"
            "  },\n"
            "  {\n"
            "    \"command\": \"app risk view\",\n"
            "    \"query\": \"{ viewer { id } }\"\n"
            "  },\n"
            "  {\n"
            "    \"command\": \"app secret\",\n"
            "    \"query\": \"mutation { wipe }\"\n"
            "  }\n"
            "]\n");
}

TEST(Documents, ATreeWithoutDocumentsGivesAnEmptyList) {
  Command root;
  root.Use = "app";
  EXPECT_EQ(DocumentsJSON(root).value(), "[]\n");
}

TEST(Documents, RequestStaysOutOfHelpCompletionAndSuggestions) {
  Tree t;
  ASSERT_TRUE(t.root->Execute({"--help"}));
  EXPECT_EQ(t.out.str().find("__documents"), std::string::npos) << t.out.str();
  t.out.str("");
  ASSERT_TRUE(t.root->Execute({"__complete", "__"}));
  EXPECT_EQ(t.out.str(), ":4\n");
  EXPECT_EQ(t.root->Execute({"__document"}).error().message(), "unknown command \"__document\" for \"app\"");
}

}  // namespace
}  // namespace vrn::command
