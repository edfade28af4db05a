#pragma once

// Whole lists for the reports: every page of a connection under one node,
// walked as the record lists walk them (api::PageWalk), each record decoded
// by its declared shape. A report's figures are only as good as the list
// behind them, so nothing here stops at a limit.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/api/sender.h"
#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmd::report {

using cmdutil::Json;

struct ConnectionList {
  // A fixed text: `node(id: $id)` with `__typename` and, on the parent type,
  // the connection with `edges { node { ... } }` and `pageInfo`.
  std::string_view document;
  std::string parent_type;   // "Organization"
  std::string parent_thing;  // "organization": "organization %s not found"
  std::string connection;    // "findings"
  cmdutil::RecordShape record;
};

// Records on the command what the walk reads of the document's answers.
void AddListReads(command::Command& command, const ConnectionList& list);

// Every record of the list under `parent_id`, in the platform's order, with
// `variables` (an order, a filter) sent on every page. When `more` is given
// the walk ends at the first record it refuses, which is not kept, and no
// further page is asked for.
Result<std::vector<Json>> FetchAll(api::Sender& client, const ConnectionList& list, const std::string& parent_id,
                                   api::Variables variables = api::Variables::object(),
                                   const std::function<bool(const Json&)>& more = nullptr);

}  // namespace vrn::cmd::report
