#pragma once

// The view flow: one node by its ID, checked for its type, printed as JSON,
// as one CSV or TSV row or as a detail sheet.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/detail_sheet.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/record_type.h"
#include "pkg/cmd/cmdutil/session.h"

namespace vrn::cmdutil {

struct ViewDefinition {
  // A fixed text, for the command's Documents too.
  std::string_view document;
  std::string thing;  // "risk": "risk %s not found"
  // The record's type: its name ("Risk": "expected Risk node, got %s") and
  // the fields --json names.
  const RecordType* declared;
  RecordShape record;  // the selected fields after __typename, picked from the declaration
  std::function<void(DetailSheet&, const SheetRecord& record)> sheet;
};

// "view <id>" with --output, --jq, --fields and --json: the whole flow.
std::unique_ptr<command::Command> NewViewCommand(Factory& factory, ViewDefinition definition, std::string short_text);

// A record as CSV or TSV (the output's format and columns): the header row
// and its own.
Status PrintRow(std::ostream& out, const Json& record, const Output& output);

// The node with its __typename first, or the not-found and wrong-type errors.
Result<Json> FetchNode(Session& session, const ViewDefinition& definition, const std::string& id);
// The same from the `data` of an answer already in (a document that reads
// the node beside something else).
Result<Json> DecodeNode(std::string_view data, const ViewDefinition& definition, const std::string& id);

}  // namespace vrn::cmdutil
