#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/control/control.h"
#include "pkg/cmd/control/control_record.h"

namespace vrn::cmd::control {
namespace {

const char* const kUpdateControl = R"(
mutation($input: UpdateControlInput!) {
  updateControl(input: $input) {
    control {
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
)";

using cmdutil::InputKind;

}  // namespace

std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory) {
  return cmdutil::NewUpdateCommand(
      factory,
      {.document = kUpdateControl,
       .thing = "control",
       .path = {"updateControl", "control"},
       .record = cmdutil::Pick(ControlRecord(), {"id", "sectionTitle", "name", "description", "bestPractice", "implemented", "notImplementedJustification"}),
       .flags = {{.flag = "section-title", .key = "sectionTitle", .usage = "Section title"},
                 {.flag = "name", .key = "name", .usage = "Control name"},
                 {.flag = "description",
                  .key = "description",
                  .usage = "Control description",
                  .kind = InputKind::kNullableText,
                  .file = true},
                 {.flag = "best-practice",
                  .key = "bestPractice",
                  .usage = "Mark as best practice",
                  .kind = InputKind::kBool},
                 {.flag = "not-implemented",
                  .key = "implemented",
                  .usage = "Mark as not implemented",
                  .kind = InputKind::kBool,
                  .bool_texts = {"IMPLEMENTED", "NOT_IMPLEMENTED"}},
                 {.flag = "not-implemented-justification",
                  .key = "notImplementedJustification",
                  .usage = "Justification for non-implementation",
                  .kind = InputKind::kNullableText,
                  .file = true}},
       .short_text = "Update a control"});
}

}  // namespace vrn::cmd::control
