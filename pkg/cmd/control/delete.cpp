#include "pkg/cmd/cmdutil/delete.h"
#include "pkg/cmd/control/control.h"

namespace vrn::cmd::control {
namespace {

const char* const kDeleteControl = R"(
mutation($input: DeleteControlInput!) {
  deleteControl(input: $input) {
    deletedControlId
  }
}
)";

}  // namespace

std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory) {
  return cmdutil::NewDeleteCommand(factory, {.document = kDeleteControl,
                                             .thing = "control",
                                             .input_key = "controlId",
                                             .member = "deleteControl",
                                             .id_field = "deletedControlId",
                                             .short_text = "Delete a control"});
}

}  // namespace vrn::cmd::control
