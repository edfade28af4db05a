/*
 * Builds the profile and ssp commands through one shared function; they differ only in their name,
 * help texts and the function that makes the document. A run opens a session, prepares UUIDs for
 * its host, fetches the records, refuses a statement of applicability without statements, and then
 * makes, serializes and writes the document. A failing step ends the run with its error, so
 * writing starts only once the full text exists.
 */
#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/oscal/oscal.h"
#include "pkg/cmd/oscal/profile.h"
#include "pkg/cmd/oscal/ssp.h"
#include "pkg/cmd/oscal/write.h"
#include "pkg/cmd/soa/soa.h"

// The two documents of a statement of applicability: the profile and the
// system security plan read the same records and refuse the same way.

namespace vrn::cmd::oscal {
namespace {

struct Options {
  std::string soa, out;
};

using MakeDocument = Json (*)(const RecordUuids& uuids, const Applicability& applicability);

std::unique_ptr<command::Command> NewSoaDocumentCommand(cmdutil::Factory& factory, std::string use,
                                                        std::string short_text, std::string example,
                                                        MakeDocument make) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = std::move(use);
  cmd->Short = std::move(short_text);
  cmd->Example = std::move(example);
  cmd->ArgsRule = command::args::None();
  // The flags are bound to these strings and Run reads them after this function has returned; the
  // shared pointer Run captures keeps them alive. The factory is captured by reference, so it must
  // outlive the command.
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->soa, "soa", 0, "", "Statement of applicability ID (required)");
  AddOutFlag(*cmd, opts->out);
  cmd->MarkFlagRequired("soa");
  AddApplicabilityReads(*cmd);
  cmd->Run = [&factory, opts, make](command::Command&, const command::Args&) -> Status {
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    // The host is part of every name hashed, so a record with the same ID takes other UUIDs on
    // another host.
    auto uuids = RecordUuids::ForHost(session->host.name);
    if (!uuids) return Fail(uuids.error());
    auto applicability = FetchApplicability(*session, opts->soa);
    if (!applicability) return Fail(applicability.error());
    // Checked before `make`, because SspDocument is meant for a statement of applicability that
    // has statements.
    if (applicability->statements.empty()) return Fail(NoStatementsError(opts->soa));
    auto text = DocumentText(make(*uuids, *applicability));
    if (!text) return Fail(text.error());
    return WriteDocument(factory, *text, opts->out);
  };
  cmdutil::CompleteIDFlag(*cmd, "soa", factory, soa::SoaIDs());
  return cmd;
}

}  // namespace

std::unique_ptr<command::Command> NewCmdProfile(cmdutil::Factory& factory) {
  return NewSoaDocumentCommand(factory, "profile", "Write a statement of applicability as an OSCAL profile",
                               "  # its frameworks' controls, applicable or not, as an OSCAL profile\n"
                               "  vrn oscal profile --soa <soa-id> --out profile.json",
                               ProfileDocument);
}

std::unique_ptr<command::Command> NewCmdSsp(cmdutil::Factory& factory) {
  return NewSoaDocumentCommand(factory, "ssp", "Write a statement of applicability as an OSCAL system security plan",
                               "  # one implemented requirement per applicability statement\n"
                               "  vrn oscal ssp --soa <soa-id> --out ssp.json",
                               SspDocument);
}

}  // namespace vrn::cmd::oscal
