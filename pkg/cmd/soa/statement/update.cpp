#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/file_twin.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/soa/statement/statement.h"
#include "pkg/cmd/soa/statement/statement_record.h"

namespace vrn::cmd::soa::statement {
namespace {

const char* const kUpdateApplicabilityStatement = R"(
mutation($input: UpdateApplicabilityStatementInput!) {
  updateApplicabilityStatement(input: $input) {
    applicabilityStatement {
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
)";

const std::vector<std::string> kPath = {"updateApplicabilityStatement", "applicabilityStatement"};

struct Options {
  std::string justification;
  bool applicable = false;
  bool not_applicable = false;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "update <id>";
  cmd->Short = "Update an applicability statement";
  cmd->ArgsRule = command::args::Exact(1);
  cmd->Documents = {kUpdateApplicabilityStatement};
  cmdutil::AddRead(*cmd, kUpdateApplicabilityStatement, kPath, StatementRecord());
  auto opts = std::make_shared<Options>();
  cmd->Flags().Bool(&opts->applicable, "applicable", 0, false, "Mark control as applicable");
  cmd->Flags().Bool(&opts->not_applicable, "not-applicable", 0, false, "Mark control as not applicable");
  cmd->Flags().String(&opts->justification, "justification", 0, "", "Justification for the applicability decision");
  auto twins = std::make_shared<cmdutil::FileTwins>();
  twins->Add(*cmd, "justification", &opts->justification);
  auto output = cmdutil::AddOutputFlag(*cmd);
  cmd->Run = [&factory, opts, twins, output](command::Command& self, const command::Args& args) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    // Both checks come before the configuration is read; nothing is asked.
    // A flag given as =false still states a decision (--not-applicable=false
    // means applicable), so what counts is which flags were given; given
    // together they must agree.
    const bool applicable_given = self.Changed("applicable");
    const bool not_applicable_given = self.Changed("not-applicable");
    if (applicable_given && not_applicable_given && opts->applicable == opts->not_applicable) {
      return Fail("cannot set both --applicable and --not-applicable");
    }
    const bool justification_given = cmdutil::GivenOrTwin(self, "justification");
    if (!applicable_given && !not_applicable_given && !justification_given) {
      return Fail("at least one of --applicable, --not-applicable, or --justification is required");
    }
    if (auto status = twins->Read(self, factory.IOStreams->In()); !status) return status;

    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    api::Variables input = {{"applicabilityStatementId", args[0]}};
    if (applicable_given) {
      input["applicability"] = opts->applicable;
    } else if (not_applicable_given) {
      input["applicability"] = !opts->not_applicable;
    }
    if (justification_given) input["justification"] = opts->justification;
    auto statement = cmdutil::Mutate(*session, kUpdateApplicabilityStatement, input, kPath, StatementRecord());
    if (!statement) return Fail(statement.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *statement, Outcome("Updated", *statement));
  };
  return cmd;
}

}  // namespace vrn::cmd::soa::statement
