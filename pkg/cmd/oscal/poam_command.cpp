/*
 * Builds the command that reads an organization's risks and findings and writes them as one OSCAL
 * document. The risk register is fetched whole and moved into a PoamBuilder; the findings then
 * stream through it a page at a time. Each step that can fail returns its error at once, so
 * WriteDocument is reached only after all the reading has succeeded.
 */
#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/oscal/oscal.h"
#include "pkg/cmd/oscal/poam.h"
#include "pkg/cmd/oscal/write.h"

namespace vrn::cmd::oscal {
namespace {

struct Options {
  std::string org, out;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdPoam(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "poam";
  cmd->Short = "Write the risk register and findings as an OSCAL plan of action and milestones";
  cmd->Example =
      "  # The default organization's risks and findings as an OSCAL POA&M\n"
      "  vrn oscal poam --out poam.json";
  cmd->ArgsRule = command::args::None();
  // Shared, because the flags write into it and Run reads it after this function has returned.
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->org, "org", 0, "", "Organization ID");
  AddOutFlag(*cmd, opts->out);
  AddRiskRegisterReads(*cmd);
  cmd->Run = [&factory, opts](command::Command&, const command::Args&) -> Status {
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, opts->org); !status) return status;
    auto uuids = RecordUuids::ForHost(session->host.name);
    if (!uuids) return Fail(uuids.error());
    auto register_ = FetchRiskRegister(*session, opts->org);
    if (!register_) return Fail(register_.error());
    auto pieces = PieceFile::Create();
    if (!pieces) return Fail(pieces.error());
    PoamBuilder poam(*uuids, std::move(*register_), std::move(*pieces));
    auto read = ForEachFindingPage(*session, opts->org, [&](RecordPage page) { poam.AddPage(std::move(page)); });
    if (!read) return Fail(read.error());
    if (Status made = poam.Finish(); !made) return made;
    // The count is complete only once the pages are read, and checking it before WriteDocument
    // keeps an organization without findings from producing a document.
    if (poam.findings() == 0) return Fail(NoFindingsError(opts->org));
    return WriteDocument(
        factory, [&](const TextSpill& to) { return poam.Write(to); }, opts->out);
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

}  // namespace vrn::cmd::oscal
