/*
 * Builds the command that writes one statement of applicability as an OSCAL profile. Run opens a
 * session, fetches the statement with its frameworks' controls, builds the document in memory and
 * hands the finished text to WriteDocument. Any failure on the way is returned before
 * WriteDocument is called.
 */
#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/oscal/oscal.h"
#include "pkg/cmd/oscal/profile.h"
#include "pkg/cmd/oscal/ssp.h"
#include "pkg/cmd/oscal/write.h"
#include "pkg/cmd/soa/soa.h"

namespace vrn::cmd::oscal {
namespace {

struct Options {
  std::string soa, out;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdProfile(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "profile";
  cmd->Short = "Write a statement of applicability as an OSCAL profile";
  cmd->Example =
      "  # its frameworks' controls, applicable or not, as an OSCAL profile\n"
      "  vrn oscal profile --soa <soa-id> --out profile.json";
  cmd->ArgsRule = command::args::None();
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->soa, "soa", 0, "", "Statement of applicability ID (required)");
  AddOutFlag(*cmd, opts->out);
  cmd->MarkFlagRequired("soa");
  AddApplicabilityReads(*cmd);
  cmd->Run = [&factory, opts](command::Command&, const command::Args&) -> Status {
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    auto uuids = RecordUuids::ForHost(session->host.name);
    if (!uuids) return Fail(uuids.error());
    auto applicability = FetchApplicability(*session, opts->soa);
    if (!applicability) return Fail(applicability.error());
    // ProfileDocument expects at least one statement, so this check has to come first. It costs
    // little, since without statements no framework's controls were fetched.
    if (applicability->statements.empty()) return Fail(NoStatementsError(opts->soa));
    auto text = DocumentText(ProfileDocument(*uuids, *applicability));
    if (!text) return Fail(text.error());
    return WriteDocument(factory, *text, opts->out);
  };
  cmdutil::CompleteIDFlag(*cmd, "soa", factory, soa::SoaIDs());
  return cmd;
}

}  // namespace vrn::cmd::oscal
