#pragma once

// The create flow: a record made from input flags by one mutation, reported
// as "Created <thing> <id> (<name>)" or, with --output json or --jq, as the
// record the answer holds.
//
// Its checks come in this order: the output flags, the `allowed` values of
// the flags (before the configuration is read), the sign-in and the
// organization, the questions for what is missing, the files, the flags'
// own values (dates) in their order, the look-up of people, the write.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil {

// A flag whose values complete with the IDs of records.
struct IDFlag {
  std::string flag;  // "owner"
  IDList ids;
  // The list hangs from the organization the command's --org names, as
  // typed on the line so far.
  bool in_organization = false;
};

struct CreateDefinition {
  // A fixed text, for the command's Documents too.
  std::string_view document;
  std::string thing;              // "risk": "Created risk %s (%s)"
  std::vector<std::string> path;  // {"createRisk", "riskEdge", "node"}
  RecordShape record;
  // Registered after --org, checked and sent in this order.
  std::vector<InputFlag> flags;
  std::string short_text;
  std::string example;
  // The record is made in an organization: --org ("Organization ID"),
  // defaulting to the host's, sent as organizationId, and the one people are
  // looked up in. Without one the record hangs from another that one of
  // `flags` names (a control's framework), there is no --org, and people
  // are looked up in the host's organization.
  bool in_organization = true;
  // A former name of --org for the same value, hidden from help; when both
  // are given the later wins.
  std::string organization_alias = {};
  std::vector<IDFlag> id_flags = {};
  std::string name_field = "name";  // shown in parentheses after the ID
  // The success line, when it is not "Created <thing> <id> (<name>)\n".
  std::function<std::string(const Json& record)> success = nullptr;
  // Words after the flags are refused, or else taken and left unused.
  bool ignores_words = false;
};

std::unique_ptr<command::Command> NewCreateCommand(Factory& factory, CreateDefinition definition);

}  // namespace vrn::cmdutil
