#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/user/user.h"
#include "pkg/cmd/soa/soa.h"
#include "pkg/cmd/soa/soa_record.h"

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
                .record = cmdutil::Pick(SoaRecord(), {"id", "name"}),
                .flags = {{"name", "name", "Name"},
                          {"owner", "ownerId", cmdutil::kOwnerUsage, cmdutil::InputKind::kPerson}},
                .short_text = "Update a statement of applicability"});
  cmdutil::CompleteIDArgument(*cmd, factory, SoaIDs());
  cmdutil::CompleteIDFlag(*cmd, "owner", factory, user::UserIDs());
  return cmd;
}

}  // namespace vrn::cmd::soa
