#include <ostream>

#include "pkg/cli/command/args.h"
#include "pkg/cli/style/style.h"
#include "pkg/cmd/cmdutil/built_document.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/cmdutil/session.h"
#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/context/context.h"
#include "pkg/cmd/context/context_record.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/org/org_record.h"

namespace vrn::cmd::context {
namespace {

// No __typename: a node of another type simply yields no context.
const char* const kGetContext = R"(
query($id: ID!) {
  node(id: $id) {
    ... on Organization {
      id
      name
      context {
        product
        architecture
        team
        processes
        customers
      }
    }
  }
}
)";

// The organization with its context, which is null until one is stored.
cmdutil::RecordShape OrganizationShape(cmdutil::RecordShape context) {
  cmdutil::RecordShape organization = cmdutil::Pick(org::OrganizationRecord(), {"id", "name"});
  organization.push_back(cmdutil::NullableRecord("context", std::move(context)));
  return organization;
}

const std::vector<std::string> kContextPath = {"node", "... on Organization", "context"};

// The organization node, or null when the server knows no such node.
// With --json, the context's selection is just the fields asked for.
Result<cmdutil::Json> FetchOrganization(cmdutil::Session& session, const std::string& id,
                                        const cmdutil::Output& output) {
  std::string document(kGetContext);
  if (output.picked) {
    auto built = cmdutil::ReplaceSelection(kGetContext, kContextPath, *output.picked);
    if (!built) return Fail(built.error());
    document = std::move(*built);
  }
  auto data = session.client->Do(document, {{"id", id}});
  if (!data) return Fail(data.error());
  Result<cmdutil::Json> node = cmdutil::DecodeRecordAt(
      *data, {"node"}, OrganizationShape(output.picked ? *output.picked : OrganizationContextRecord().fields));
  if (!node) return Fail(Wrap("cannot parse response", node.error()));
  return node;
}

// Every section under its bold title; a missing context (none stored, or a
// node that is no organization) reads as five empty sections.
void PrintSections(std::ostream& out, const cmdutil::Json& context) {
  const std::string empty = style::Style().Foreground(242).Render("(empty)");
  for (const cmdutil::Field& section : OrganizationContextRecord().fields) {
    std::string text = context.is_object() ? cmdutil::CellText(context.value(section.name, cmdutil::Json())) : "";
    out << style::Style().Bold().Render(section.label) << "\n"
        << (text.empty() ? empty : text) << "\n"
        << "\n";
  }
}

}  // namespace

std::unique_ptr<command::Command> NewCmdGet(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "get";
  cmd->Short = "Get organization context";
  cmd->Example = "  vrn context get --org <org-id>";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kGetContext};
  cmdutil::AddRead(*cmd, kGetContext, {"node", "... on Organization"},
                   cmdutil::Pick(org::OrganizationRecord(), {"id", "name"}), &org::OrganizationRecord());
  cmdutil::AddRead(*cmd, kGetContext, kContextPath, OrganizationContextRecord().fields, &OrganizationContextRecord());
  auto org = std::make_shared<std::string>();
  cmd->Flags().String(org.get(), "org", 0, "", "Organization ID");
  // In csv and tsv, one row of every section by default.
  std::string sections;
  for (const cmdutil::Field& section : OrganizationContextRecord().fields) {
    sections += (sections.empty() ? "" : ", ") + section.name;
  }
  auto output = cmdutil::AddRecordsOutputFlag(*cmd, OrganizationContextRecord(), OrganizationContextRecord().fields,
                                              std::move(sections));
  cmd->Run = [&factory, org, output](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, *org, kContextOrganizationRequired); !status) return status;
    auto organization = FetchOrganization(*session, *org, *output);
    if (!organization) return Fail(organization.error());
    if (organization->is_null()) return Fail("organization {} not found", *org);
    const cmdutil::Json& context = (*organization)["context"];
    if (output->IsJSON()) return cmdutil::PrintJSON(factory.IOStreams->Out(), context, *output);
    if (output->IsSeparated()) return cmdutil::PrintRow(factory.IOStreams->Out(), context, *output);
    PrintSections(factory.IOStreams->Out(), context);
    return {};
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

}  // namespace vrn::cmd::context
