#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/soa/soa.h"

namespace vrn::cmd::soa {
namespace {

const char* const kUpdateStateOfApplicability = R"(
mutation($input: UpdateStateOfApplicabilityInput!) {
  updateStateOfApplicability(input: $input) {
    stateOfApplicability {
      id
      name
    }
  }
}
)";

}  // namespace

std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewUpdateCommand(
      factory, {.document = kUpdateStateOfApplicability,
                .thing = "statement of applicability",
                .path = {"updateStateOfApplicability", "stateOfApplicability"},
                .record = {cmdutil::Text("id"), cmdutil::Text("name")},
                .flags = {{"name", "name", "Name"},
                          {"owner", "ownerId", "Owner profile ID", cmdutil::InputKind::kNullableText}},
                .short_text = "Update a statement of applicability"});
  cmdutil::CompleteIDArgument(*cmd, factory, SoaIDs());
  return cmd;
}

}  // namespace vrn::cmd::soa
