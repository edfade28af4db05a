#include "pkg/cmd/cmdutil/delete.h"
#include "pkg/cmd/finding/finding.h"

namespace vrn::cmd::finding {
namespace {

const char* const kDeleteFinding = R"(
mutation($input: DeleteFindingInput!) {
  deleteFinding(input: $input) {
    deletedFindingId
  }
}
)";

}  // namespace

std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewDeleteCommand(factory, {.document = kDeleteFinding,
                                             .thing = "finding",
                                             .input_key = "findingId",
                                             .member = "deleteFinding",
                                             .id_field = "deletedFindingId",
                                             .short_text = "Delete a finding"});
  cmdutil::CompleteIDArgument(*cmd, factory, FindingIDs());
  return cmd;
}

}  // namespace vrn::cmd::finding
