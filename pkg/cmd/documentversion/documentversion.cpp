#include "pkg/cmd/documentversion/documentversion.h"

namespace vrn::cmd::documentversion {

std::unique_ptr<command::Command> NewCmdDocumentVersion(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "document-version <command>";
  cmd->Short = "Manage document versions";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdUpdateContent(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::documentversion
