#include "pkg/cmd/cmdutil/create.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/soa/soa.h"
#include "pkg/cmd/user/user.h"
#include "pkg/cmd/soa/soa_record.h"

namespace vrn::cmd::soa {
namespace {

const char* const kCreateStateOfApplicability = R"(
mutation($input: CreateStateOfApplicabilityInput!) {
  createStateOfApplicability(input: $input) {
    stateOfApplicabilityEdge {
      node {
        id
        name
        createdAt
      }
    }
  }
}
)";

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  // No prompts here, even at a terminal: the parser asks for both, and both
  // are sent as given, empty texts too: the server judges them.
  return cmdutil::NewCreateCommand(
      factory, {.document = kCreateStateOfApplicability,
                .thing = "statement of applicability",
                .path = {"createStateOfApplicability", "stateOfApplicabilityEdge", "node"},
                .record = cmdutil::Pick(SoaRecord(), {"id", "name", "createdAt"}),
                .flags = {{.flag = "name", .key = "name", .usage = "Name (required)", .required = true},
                          {.flag = "owner",
                           .key = "ownerId",
                           .usage = "Owner: profile ID, e-mail address or @me (required)",
                           .kind = cmdutil::InputKind::kPerson,
                           .required = true}},
                .short_text = "Create a new statement of applicability",
                .example = "  # Create a statement of applicability\n"
                           "  vrn soa create --name \"ISO 27001 SoA\" --owner PROFILE_ID\n"
                           "\n"
                           "  # Own it yourself\n"
                           "  vrn soa create --name \"ISO 27001 SoA\" --owner @me",
                .id_flags = {{"org", org::OrganizationIDs()}, {"owner", user::UserIDs(), true}}});
}

}  // namespace vrn::cmd::soa
