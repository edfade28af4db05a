#include "pkg/cmd/cmdutil/delete.h"
#include "pkg/cmd/soa/soa.h"

namespace vrn::cmd::soa {
namespace {

const char* const kDeleteStateOfApplicability = R"(
mutation($input: DeleteStateOfApplicabilityInput!) {
  deleteStateOfApplicability(input: $input) {
    deletedStateOfApplicabilityId
  }
}
)";

}  // namespace

std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewDeleteCommand(factory, {.document = kDeleteStateOfApplicability,
                                             .thing = "statement of applicability",
                                             .input_key = "stateOfApplicabilityId",
                                             .member = "deleteStateOfApplicability",
                                             .id_field = "deletedStateOfApplicabilityId",
                                             .short_text = "Delete a statement of applicability"});
  cmdutil::CompleteIDArgument(*cmd, factory, SoaIDs());
  return cmd;
}

}  // namespace vrn::cmd::soa
