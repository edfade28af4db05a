/*
 * Builds the parent command and the output flag its verbs share. The four subcommands are not made
 * at once: a callback handed to AddCommandsLater makes them from the same factory.
 */
#include "pkg/cmd/oscal/oscal.h"

namespace vrn::cmd::oscal {

std::unique_ptr<command::Command> NewCmdOscal(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "oscal <command>";
  cmd->Short = "Write frameworks, statements of applicability and risks as OSCAL";
  cmd->Long =
      "Write the platform's records as NIST OSCAL 1.2.1 JSON: a framework as a catalog, a statement of\n"
      "applicability as a profile and a system security plan, the risk register and findings as a plan\n"
      "of action and milestones. UUIDs are made from the host and the records' IDs, so the same records\n"
      "give the same document, byte for byte.";
  // The callback keeps a reference to the factory, not a copy, so the factory must outlive the
  // command.
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdCatalog(factory));
    group.AddCommand(NewCmdProfile(factory));
    group.AddCommand(NewCmdSsp(factory));
    group.AddCommand(NewCmdPoam(factory));
  });
  return cmd;
}

// The flag's value lands in `out`, which must live as long as the command; it stays empty when the
// flag is not given.
void AddOutFlag(command::Command& command, std::string& out) {
  command.Flags().String(&out, "out", 0, "", "Write to the file, replaced only when complete (default: standard output)");
}

}  // namespace vrn::cmd::oscal
