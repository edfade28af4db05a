#pragma once

// Whole lists, for the commands that compute on them (the reports) or
// compare them (a followed audit log): every page of a connection under one
// node, walked as the record lists walk them (api::PageWalk), each record
// decoded by its declared shape into JSON.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/api/sender.h"
#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil {

struct ConnectionList {
  // A fixed text: `node(id: $id)` with `__typename` and, on the parent type,
  // the connection with `edges { node { ... } }` and `pageInfo`.
  std::string_view document;
  std::string parent_type;   // "Organization"
  std::string parent_thing;  // "organization": "organization %s not found"
  std::string connection;    // "findings"
  RecordShape record;
};

// Records on the command what the walk reads of the document's answers.
void AddConnectionReads(command::Command& command, const ConnectionList& list);

// Every record of the list under `parent_id`, in the platform's order, with
// `variables` (an order, a filter) sent on every page. When `more` is given
// the walk ends at the first record it refuses, which is not kept, and no
// further page is asked for; so it does once `max_records` are kept (0: no
// limit), asking each page for no more than are still wanted.
Result<std::vector<Json>> FetchAll(api::Sender& client, const ConnectionList& list, const std::string& parent_id,
                                   api::Variables variables = api::Variables::object(),
                                   const std::function<bool(const Json&)>& more = nullptr, size_t max_records = 0);

}  // namespace vrn::cmdutil
