#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/file_twin.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/prompts.h"
#include "pkg/cmd/soa/statement/statement.h"
#include "pkg/cmd/soa/statement/statement_record.h"

namespace vrn::cmd::soa::statement {
namespace {

const char* const kCreateApplicabilityStatement = R"(
mutation($input: CreateApplicabilityStatementInput!) {
  createApplicabilityStatement(input: $input) {
    applicabilityStatementEdge {
      node {
        id
        applicability
        justification
        control {
          id
          sectionTitle
          name
        }
      }
    }
  }
}
)";

const std::vector<std::string> kPath = {"createApplicabilityStatement", "applicabilityStatementEdge", "node"};

struct Options {
  std::string soa, control, justification;
  bool applicable = false;
  bool not_applicable = false;
};

// Whether the control applies: from the flags, or asked when neither says.
// A flag given as =false still states the decision (--not-applicable=false
// means applicable), so what counts is which flags were given; given
// together they must agree.
Result<bool> Decide(cmdutil::Factory& factory, const command::Command& self, const Options& opts) {
  const bool applicable_given = self.Changed("applicable");
  const bool not_applicable_given = self.Changed("not-applicable");
  if (applicable_given && not_applicable_given && opts.applicable == opts.not_applicable) {
    return Fail("cannot set both --applicable and --not-applicable");
  }
  if (applicable_given) return opts.applicable;
  if (not_applicable_given) return !opts.not_applicable;
  if (!factory.IOStreams->IsInteractive()) {
    return cmdutil::FailUnasked("either --applicable or --not-applicable is required");
  }
  std::string choice;
  auto status = cmdutil::AskChoice(factory, "Is this control applicable?",
                                   {{"Applicable", "applicable"}, {"Not applicable", "not-applicable"}}, choice);
  if (!status) return Fail(status.error());
  return choice == "applicable";
}

}  // namespace

std::unique_ptr<command::Command> NewCmdAdd(cmdutil::Factory& factory, const cmdutil::IDList& soas) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "add";
  cmd->Short = "Add an applicability statement to a SoA";
  cmd->Example =
      "  # Add a control as applicable\n"
      "  vrn soa statement add --soa SOA_ID --control CTRL_ID --applicable\n"
      "\n"
      "  # Add a control as not applicable with justification\n"
      "  vrn soa statement add --soa SOA_ID --control CTRL_ID --not-applicable --justification \"Not in scope\"\n"
      "\n"
      "  # Take the justification from a file\n"
      "  vrn soa statement add --soa SOA_ID --control CTRL_ID --not-applicable --justification-file why.md";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kCreateApplicabilityStatement};
  cmdutil::AddRead(*cmd, kCreateApplicabilityStatement, kPath, StatementRecord());
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->soa, "soa", 0, "", "Statement of applicability ID (required)");
  cmd->Flags().String(&opts->control, "control", 0, "", "Control ID (required)");
  cmd->Flags().Bool(&opts->applicable, "applicable", 0, false, "Mark control as applicable");
  cmd->Flags().Bool(&opts->not_applicable, "not-applicable", 0, false, "Mark control as not applicable");
  cmd->Flags().String(&opts->justification, "justification", 0, "", "Justification for the applicability decision");
  auto twins = std::make_shared<cmdutil::FileTwins>();
  twins->Add(*cmd, "justification", &opts->justification);
  cmd->MarkFlagRequired("soa");
  cmd->MarkFlagRequired("control");
  auto output = cmdutil::AddOutputFlag(*cmd);
  cmd->Run = [&factory, opts, twins, output](command::Command& self, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    // The decision and its justification are settled before the
    // configuration is read.
    auto applicable = Decide(factory, self, *opts);
    if (!applicable) return Fail(applicable.error());
    if (auto status = twins->Read(self, factory.IOStreams->In()); !status) return status;
    if (!*applicable) {
      // The answer may stay empty: the justification is optional.
      auto status = cmdutil::AskMultiline(factory, "Justification for not applicable", opts->justification);
      if (!status) return status;
    }

    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    api::Variables input = {
        {"stateOfApplicabilityId", opts->soa}, {"controlId", opts->control}, {"applicability", *applicable}};
    if (!opts->justification.empty()) input["justification"] = opts->justification;
    auto statement = cmdutil::Mutate(*session, kCreateApplicabilityStatement, input, kPath, StatementRecord());
    if (!statement) return Fail(statement.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *statement, Outcome("Added", *statement));
  };
  cmdutil::CompleteIDFlag(*cmd, "soa", factory, soas);
  return cmd;
}

}  // namespace vrn::cmd::soa::statement
