#pragma once

// The list flow of the record commands: order check, paging, and the table,
// the "No ... found." line or the JSON list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/cmdutil/session.h"

namespace vrn::cmdutil {

struct Column {
  std::string header;
  std::string field;  // the record member shown, as CellText gives it
  // Or a cell of its own making, when the member alone is not what is shown.
  std::function<std::string(const Json& record)> cell = nullptr;
};

struct ListSpec {
  std::string document;
  std::string things;             // "risks": "No risks found.", "Showing 2 of 5 risks"
  std::string parent_type;        // "Organization": the node type the list hangs from
  std::string parent_thing;       // "organization": "organization %s not found"
  std::string connection;         // "risks": the connection field under the parent
  std::vector<std::string> order_fields;  // empty when the list has no order flags
  RecordShape record;
  std::vector<Column> columns;
};

// The flags every list shares: --limit/-L, --order-by and --order-direction
// (when the list has order fields) and --output/-o.
struct ListFlags {
  int64_t limit = 30;
  std::string order_by;
  std::string order_direction;
  std::shared_ptr<std::string> output;
};
std::shared_ptr<ListFlags> AddListFlags(command::Command& command, const ListSpec& spec);

// After the client and the parent are settled: validates the order, fetches
// up to the limit and prints. `filter` is sent when it is not null.
Status RunList(Factory& factory, Session& session, const ListSpec& spec, const ListFlags& flags,
               const std::string& parent_id, const Json& filter = nullptr);

}  // namespace vrn::cmdutil
