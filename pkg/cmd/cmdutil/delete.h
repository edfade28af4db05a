#pragma once

// The delete flow: the output flags and the confirmation first (before the
// configuration is read), then one mutation, then "Deleted {thing} %s" or,
// with --output json or --jq, the answer's object.

#include <memory>
#include <string>
#include <string_view>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmdutil {

struct DeleteDefinition {
  // A fixed text, for the command's Documents too.
  std::string_view document;
  std::string thing;      // "risk": "Delete risk %s?", "Deleted risk %s"
  std::string input_key;  // "riskId"
  // What the answer must hold: the mutation's member, and in it the field
  // that names the deleted record.
  std::string member;    // "deleteRisk"
  std::string id_field;  // "deletedRiskId"
  std::string short_text;
  std::string use = "delete <id>";
  // A command that removes rather than deletes words its own messages; each
  // empty one follows from `thing`. {} stands for the ID in the last two.
  std::string refusal = {};   // "cannot remove statement: confirmation required, use --yes to confirm"
  std::string question = {};  // "Remove applicability statement {}?"
  std::string done = {};      // "Removed applicability statement {}"
};

std::unique_ptr<command::Command> NewDeleteCommand(Factory& factory, DeleteDefinition definition);

// Without --yes: refuses with `refusal` when no one can answer, else asks
// `question`; false when the person declined.
Result<bool> ConfirmAction(Factory& factory, bool yes, std::string_view refusal, std::string_view question);

}  // namespace vrn::cmdutil
