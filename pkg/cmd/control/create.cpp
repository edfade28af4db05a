#include "pkg/cmd/cmdutil/create.h"
#include "pkg/cmd/control/control.h"
#include "pkg/cmd/framework/framework.h"
#include "pkg/cmd/control/control_record.h"

namespace vrn::cmd::control {
namespace {

const char* const kCreateControl = R"(
mutation($input: CreateControlInput!) {
  createControl(input: $input) {
    controlEdge {
      node {
        id
        sectionTitle
        name
        description
        bestPractice
        implemented
        notImplementedJustification
      }
    }
  }
}
)";

using cmdutil::InputKind;

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  // A control hangs from its framework, not from an organization. The
  // required flags, given empty, go empty; both bools are always sent.
  return cmdutil::NewCreateCommand(
      factory,
      {.document = kCreateControl,
       .thing = "control",
       .path = {"createControl", "controlEdge", "node"},
       .record = cmdutil::Pick(ControlRecord(), {"id", "sectionTitle", "name", "description", "bestPractice", "implemented", "notImplementedJustification"}),
       .flags =
           {{.flag = "framework", .key = "frameworkId", .usage = "Framework ID (required)", .required = true},
            {.flag = "section-title", .key = "sectionTitle", .usage = "Section title (required)", .required = true},
            {.flag = "name", .key = "name", .usage = "Control name (required)", .required = true},
            {.flag = "best-practice",
             .key = "bestPractice",
             .usage = "Mark as best practice",
             .kind = InputKind::kBool},
            {.flag = "not-implemented",
             .key = "implemented",
             .usage = "Mark as not implemented",
             .kind = InputKind::kBool,
             .bool_texts = {"IMPLEMENTED", "NOT_IMPLEMENTED"}},
            {.flag = "description", .key = "description", .usage = "Control description", .file = true},
            {.flag = "not-implemented-justification",
             .key = "notImplementedJustification",
             .usage = "Justification for non-implementation",
             .file = true,
             .only_with = "not-implemented"}},
       .short_text = "Create a new control",
       .example = "  # Create a control\n"
                  "  vrn control create --framework FW_ID --section-title \"A.5\" --name \"Information security "
                  "policies\"",
       .in_organization = false,
       .id_flags = {{"framework", framework::FrameworkIDs()}}});
}

}  // namespace vrn::cmd::control
