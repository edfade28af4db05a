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
  return cmdutil::NewDeleteCommand(
      factory, {.document = kDeleteRisk, .thing = "risk", .input_key = "riskId", .short_text = "Delete a risk"});
}

}  // namespace vrn::cmd::risk
