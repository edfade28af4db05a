#include <ostream>

#include "pkg/cli/command/args.h"
#include "pkg/cli/style/style.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/cmdutil/session.h"
#include "pkg/cmd/context/context.h"
#include "pkg/cmd/org/org.h"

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

struct Section {
  const char* title;
  const char* field;
};
constexpr Section kSections[] = {
    {"Product", "product"}, {"Architecture", "architecture"}, {"Team", "team"},
    {"Processes", "processes"}, {"Customers", "customers"},
};

const cmdutil::RecordShape kOrganization = {
    cmdutil::Text("id"), cmdutil::Text("name"),
    cmdutil::NullableRecord("context", {cmdutil::NullableText("product"), cmdutil::NullableText("architecture"),
                                        cmdutil::NullableText("team"), cmdutil::NullableText("processes"),
                                        cmdutil::NullableText("customers")}),
};

// The organization node, or null when the server knows no such node.
Result<cmdutil::Json> FetchOrganization(cmdutil::Session& session, const std::string& id) {
  auto data = session.client->Do(kGetContext, {{"id", id}});
  if (!data) return Fail(data.error());
  Result<cmdutil::Json> node = cmdutil::DecodeRecordAt(*data, {"node"}, kOrganization);
  if (!node) return Fail(Wrap("cannot parse response", node.error()));
  return node;
}

// Every section under its bold title; a missing context (none stored, or a
// node that is no organization) reads as five empty sections.
void PrintSections(std::ostream& out, const cmdutil::Json& context) {
  const std::string empty = style::Style().Foreground(242).Render("(empty)");
  for (const Section& section : kSections) {
    std::string text = context.is_object() ? cmdutil::CellText(context.value(section.field, cmdutil::Json())) : "";
    out << style::Style().Bold().Render(section.title) << "\n"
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
  cmdutil::AddRead(*cmd, kGetContext, {"node", "... on Organization"}, kOrganization);
  auto org = std::make_shared<std::string>();
  cmd->Flags().String(org.get(), "org", 0, "", "Organization ID");
  auto output = cmdutil::AddOutputFlag(*cmd);
  cmd->Run = [&factory, org, output](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, *org, kContextOrganizationRequired); !status) return status;
    auto organization = FetchOrganization(*session, *org);
    if (!organization) return Fail(organization.error());
    if (organization->is_null()) return Fail("organization {} not found", *org);
    const cmdutil::Json& context = (*organization)["context"];
    if (output->IsJSON()) return cmdutil::PrintJSON(factory.IOStreams->Out(), context, *output);
    PrintSections(factory.IOStreams->Out(), context);
    return {};
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

}  // namespace vrn::cmd::context
