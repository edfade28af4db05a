#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/framework/framework.h"
#include "pkg/cmd/framework/framework_record.h"

namespace vrn::cmd::framework {
namespace {

const char* const kUpdateFramework = R"(
mutation($input: UpdateFrameworkInput!) {
  updateFramework(input: $input) {
    framework {
      id
      name
      description
    }
  }
}
)";

}  // namespace

std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewUpdateCommand(
      factory,
      {.document = kUpdateFramework,
       .thing = "framework",
       .path = {"updateFramework", "framework"},
       .record = cmdutil::Pick(FrameworkRecord(), {"id", "name", "description"}),
       .flags = {{"name", "name", "Framework name"},
                 {.flag = "description",
                  .key = "description",
                  .usage = "Framework description",
                  .kind = cmdutil::InputKind::kNullableText,
                  .file = true}},
       .short_text = "Update a framework"});
  cmdutil::CompleteIDArgument(*cmd, factory, FrameworkIDs());
  return cmd;
}

}  // namespace vrn::cmd::framework
