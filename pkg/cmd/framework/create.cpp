#include "pkg/cmd/cmdutil/create.h"
#include "pkg/cmd/framework/framework.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/framework/framework_record.h"

namespace vrn::cmd::framework {
namespace {

const char* const kCreateFramework = R"(
mutation($input: CreateFrameworkInput!) {
  createFramework(input: $input) {
    frameworkEdge {
      node {
        id
        name
        description
      }
    }
  }
}
)";

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  return cmdutil::NewCreateCommand(
      factory,
      {.document = kCreateFramework,
       .thing = "framework",
       .path = {"createFramework", "frameworkEdge", "node"},
       .record = cmdutil::Pick(FrameworkRecord(), {"id", "name", "description"}),
       .flags = {{.flag = "name", .key = "name", .usage = "Framework name (required)", .required = true},
                 {.flag = "description", .key = "description", .usage = "Framework description", .file = true}},
       .short_text = "Create a new framework",
       .example = "  # Create a framework\n"
                  "  vrn framework create --name \"ISO 27001:2022\" --description \"Information security standard\"\n"
                  "\n"
                  "  # Take the description from a file\n"
                  "  vrn framework create --name \"ISO 27001:2022\" --description-file iso27001.md",
       .id_flags = {{"org", org::OrganizationIDs()}}});
}

}  // namespace vrn::cmd::framework
