#include "pkg/varnuctl/root/root.h"

#include "pkg/varnuctl/mdtoprosemirror/mdtoprosemirror.h"
#include "pkg/version/version.h"

namespace vrn::varnuctl::root {

std::unique_ptr<command::Command> NewCmdRoot(cmdutil::Factory& factory) {
  auto root = std::make_unique<command::Command>();
  root->Use = "varnuctl <command> [flags]";
  root->Short = "Varnu admin CLI";
  root->Long = "varnuctl is a command-line tool for Varnu administrative operations.";
  // The line of `vrn version`, under this program's name: both are built
  // from the same tree and stamped alike.
  root->VersionRun = [&factory](command::Command&, const command::Args&) -> Status {
    factory.IOStreams->Out() << ::vrn::version::VersionLine("varnuctl", factory.Version);
    return {};
  };
  // help and the standard completion command are added by the command
  // framework when the tree runs.
  root->AddCommand(mdtoprosemirror::NewCmdMdToProsemirror(factory));
  return root;
}

}  // namespace vrn::varnuctl::root
