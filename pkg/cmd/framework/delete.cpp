#include "pkg/cmd/cmdutil/delete.h"
#include "pkg/cmd/framework/framework.h"

namespace vrn::cmd::framework {
namespace {

const char* const kDeleteFramework = R"(
mutation($input: DeleteFrameworkInput!) {
  deleteFramework(input: $input) {
    deletedFrameworkId
  }
}
)";

}  // namespace

std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewDeleteCommand(factory, {.document = kDeleteFramework,
                                             .thing = "framework",
                                             .input_key = "frameworkId",
                                             .member = "deleteFramework",
                                             .id_field = "deletedFrameworkId",
                                             .short_text = "Delete a framework"});
  cmdutil::CompleteIDArgument(*cmd, factory, FrameworkIDs());
  return cmd;
}

}  // namespace vrn::cmd::framework
