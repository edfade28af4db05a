/*
 * Pages through one framework's controls and writes them as an OSCAL catalog. A run opens a
 * session, gets the record UUIDs for its host, fills a CatalogBuilder page by page, finishes it
 * and then writes the text. A failure at one step ends the run with that error, so WriteDocument
 * is reached only after the reads and Finish have succeeded.
 */
#include <optional>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/framework/framework.h"
#include "pkg/cmd/oscal/catalog.h"
#include "pkg/cmd/oscal/oscal.h"
#include "pkg/cmd/oscal/write.h"

namespace vrn::cmd::oscal {
namespace {

struct Options {
  std::string framework, out;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdCatalog(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "catalog";
  cmd->Short = "Write a framework as an OSCAL catalog";
  cmd->Example =
      "  # The framework's controls as an OSCAL catalog\n"
      "  vrn oscal catalog --framework <framework-id> --out catalog.json";
  cmd->ArgsRule = command::args::None();
  // Shared with the Run closure, which copies the pointer: the flags write into these options
  // after this function has returned.
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->framework, "framework", 0, "", "Framework ID (required)");
  AddOutFlag(*cmd, opts->out);
  cmd->MarkFlagRequired("framework");
  AddCatalogReads(*cmd);
  cmd->Run = [&factory, opts](command::Command&, const command::Args&) -> Status {
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    auto uuids = RecordUuids::ForHost(session->host.name);
    if (!uuids) return Fail(uuids.error());
    // Empty until the framework's record arrives, as the builder cannot be made without it. The
    // page callback uses it unchecked and so relies on the framework callback having run first.
    std::optional<CatalogBuilder> catalog;
    auto read = ForEachControlPage(
        *session, opts->framework, [&](Json framework) { catalog.emplace(*uuids, std::move(framework)); },
        [&](RecordPage page) { catalog->AddPage(std::move(page)); });
    if (!read) return Fail(read.error());
    if (Status made = catalog->Finish(); !made) return made;
    return WriteDocument(
        factory,
        [&](const TextSpill& to) -> Status {
          catalog->Write(to);
          return {};
        },
        opts->out);
  };
  cmdutil::CompleteIDFlag(*cmd, "framework", factory, framework::FrameworkIDs());
  return cmd;
}

}  // namespace vrn::cmd::oscal
