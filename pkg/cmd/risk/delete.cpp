#include "pkg/cmd/cmdutil/delete.h"
#include "pkg/cmd/risk/risk.h"

namespace vrn::cmd::risk {
namespace {

const char* const kDeleteRisk = R"(
mutation($input: DeleteRiskInput!) {
  deleteRisk(input: $input) {
    deletedRiskId
  }
}
)";

}  // namespace

std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewDeleteCommand(factory, {.document = kDeleteRisk,
                                                 .thing = "risk",
                                                 .input_key = "riskId",
                                                 .member = "deleteRisk",
                                                 .id_field = "deletedRiskId",
                                                 .short_text = "Delete a risk"});
  cmdutil::CompleteIDArgument(*cmd, factory, RiskIDs());
  return cmd;
}

}  // namespace vrn::cmd::risk
