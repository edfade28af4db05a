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
  return cmdutil::NewDeleteCommand(factory, {.document = kDeleteFramework,
                                             .thing = "framework",
                                             .input_key = "frameworkId",
                                             .short_text = "Delete a framework"});
}

}  // namespace vrn::cmd::framework
