#pragma once

// The view flow: one node by its ID, checked for its type, printed as JSON,
// as one CSV or TSV row or as a detail sheet.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/detail_sheet.h"
#include "pkg/cmd/cmdutil/session.h"

namespace vrn::cmdutil {

struct ViewDefinition {
  // A fixed text, for the command's Documents too.
  std::string_view document;
  std::string thing;     // "risk": "risk %s not found"
  std::string type;      // "Risk": "expected Risk node, got %s"
  RecordShape record;    // the selected fields after __typename
  std::function<void(DetailSheet&, const SheetRecord& record)> sheet;
};

// "view <id>" with --output, --jq and --fields: the whole flow.
std::unique_ptr<command::Command> NewViewCommand(Factory& factory, ViewDefinition definition, std::string short_text);

// The node with its __typename first, or the not-found and wrong-type errors.
Result<Json> FetchNode(Session& session, const ViewDefinition& definition, const std::string& id);

}  // namespace vrn::cmdutil
