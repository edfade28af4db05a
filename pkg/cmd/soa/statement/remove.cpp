#include "pkg/cmd/cmdutil/delete.h"
#include "pkg/cmd/soa/statement/statement.h"

namespace vrn::cmd::soa::statement {
namespace {

const char* const kDeleteApplicabilityStatement = R"(
mutation($input: DeleteApplicabilityStatementInput!) {
  deleteApplicabilityStatement(input: $input) {
    deletedApplicabilityStatementId
  }
}
)";

}  // namespace

// A statement is removed from its statement of applicability rather than
// deleted, and its messages say so.
std::unique_ptr<command::Command> NewCmdRemove(cmdutil::Factory& factory) {
  return cmdutil::NewDeleteCommand(factory,
                                   {.document = kDeleteApplicabilityStatement,
                                    .thing = "applicability statement",
                                    .input_key = "applicabilityStatementId",
                                    .member = "deleteApplicabilityStatement",
                                    .id_field = "deletedApplicabilityStatementId",
                                    .short_text = "Remove an applicability statement from a SoA",
                                    .use = "remove <id>",
                                    .refusal = "cannot remove statement: confirmation required, use --yes to confirm",
                                    .question = "Remove applicability statement {}?",
                                    .done = "Removed applicability statement {}"});
}

}  // namespace vrn::cmd::soa::statement
