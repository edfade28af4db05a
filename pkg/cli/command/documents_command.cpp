#include "pkg/cli/command/documents_command.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "pkg/cli/command/args.h"
#include "pkg/cli/json/writer.h"

namespace vrn::command {
namespace {

void AddDocuments(const Command& command, nlohmann::ordered_json& list) {
  for (std::string_view document : command.Documents) {
    list.push_back({{"command", command.CommandPath()}, {"query", document}});
  }
  for (const auto& child : command.Commands()) AddDocuments(*child, list);
}

}  // namespace

Result<std::string> DocumentsJSON(const Command& root) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  AddDocuments(root, list);
  auto text = json::Write(list, 2);
  if (!text) return Fail(text.error());
  return *text + "\n";
}

std::unique_ptr<Command> NewDocumentsCommand() {
  auto cmd = std::make_unique<Command>();
  cmd->Use = std::string(kDocumentsRequest);
  cmd->Short = "List the GraphQL documents the commands send, as JSON";
  cmd->Hidden = true;
  cmd->ArgsRule = args::None();
  cmd->Run = [](Command& self, const Args&) -> Status {
    auto text = DocumentsJSON(self.Root());
    if (!text) return Fail(text.error());
    self.Out() << *text;
    return {};
  };
  return cmd;
}

}  // namespace vrn::command
