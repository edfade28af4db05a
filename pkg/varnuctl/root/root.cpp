#include "pkg/varnuctl/root/root.h"

#include "pkg/varnuctl/mdtoprosemirror/mdtoprosemirror.h"

namespace vrn::varnuctl::root {

std::unique_ptr<command::Command> NewCmdRoot(cmdutil::Factory& factory) {
  auto root = std::make_unique<command::Command>();
  root->Use = "varnuctl <command> [flags]";
  root->Short = "Varnu admin CLI";
  root->Long = "varnuctl is a command-line tool for Varnu administrative operations.";
  // help and the standard completion command are added by the command
  // framework when the tree runs.
  root->AddCommand(mdtoprosemirror::NewCmdMdToProsemirror(factory));
  return root;
}

}  // namespace vrn::varnuctl::root
