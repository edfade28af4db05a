#pragma once

// The list flow of the record commands: order check, paging, and the table,
// the "No ... found." line or the JSON list.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/cmdutil/record_type.h"
#include "pkg/cmd/cmdutil/session.h"
#include "pkg/cmd/cmdutil/table.h"

namespace vrn::cmdutil {

struct Column {
  std::string header;
  // The record member shown, as CellText gives it; a member of a nested
  // record by its path ("organization.name"), empty when the record is null.
  std::string field;
  // The cell made of the member's JSON text, when CellText of its value is
  // not what is shown (a time, a count).
  std::string (*cell)(std::string_view json) = nullptr;
  // How the column may be cut to fit the terminal: free text (names,
  // descriptions) first, enumerations (kinds, statuses) after it; IDs,
  // numbers and dates never.
  Cut cut = Cut::kNever;
};

// A time member as the tables show it (FormatTime).
std::string TimeCell(std::string_view json);

struct ListDefinition {
  // A fixed text, for the command's Documents too.
  std::string_view document;
  std::string things;             // "risks": "No risks found.", "Showing 2 of 5 risks"
  std::string parent_type;        // "Organization": the node type the list hangs from
  std::string parent_thing;       // "organization": "organization %s not found"
  std::string connection;         // "risks": the connection field under the parent
  std::vector<std::string> order_fields;  // empty when the list has no order flags
  const RecordType* declared;             // the type of the records, whose fields --json names
  RecordShape record;                     // picked from the declaration

  std::vector<Column> columns;
  // Some lists name their records otherwise in the --limit help and in the
  // "Showing" note; empty means `things`.
  std::string limit_things = {};    // "items": "Maximum number of items to list"
  std::string showing_things = {};  // "statements": "Showing 2 of 5 statements"
  // For a list that hangs from no node but from the query root (the
  // viewer's): the connection's path in each page. No `id` is sent, there is
  // no not-found or type check, and a null at any level is an empty list.
  std::vector<std::string> root_path = {};
};

// Where each page's records are, as Command::Reads names the steps.
std::vector<std::string> RecordPath(const ListDefinition& definition);

// The flags every list shares: --limit/-L, --order-by and --order-direction
// (when the list has order fields), --output/-o, --jq, --fields and --json.
struct ListFlags {
  int64_t limit = 30;
  std::string order_by;
  std::string order_direction;
  std::shared_ptr<Output> output;
};
std::shared_ptr<ListFlags> AddListFlags(command::Command& command, const ListDefinition& definition);

// The order-by check of a list: a non-empty --order-by must be one of the
// list's order fields. RunList makes it too; a command whose own checks
// follow it (a filter's enumeration) calls it first.
Status CheckOrderBy(const ListDefinition& definition, const ListFlags& flags);

// "list" (alias "ls") of the records of an organization: --org, defaulted to
// the host's stored organization, and the shared list flags, checked in the
// order output, client, organization, then RunList. `filter` builds the
// list's filter from the command's own flags when it runs (null for none).
std::unique_ptr<command::Command> NewOrganizationListCommand(Factory& factory, ListDefinition definition,
                                                             std::string short_text, std::string example = {},
                                                             std::function<Json()> filter = nullptr);

// "list <parent-id>" (alias "ls") of the records under the node given as the
// argument, checked in the order output, client, then RunList.
std::unique_ptr<command::Command> NewChildListCommand(Factory& factory, ListDefinition definition, std::string use,
                                                      std::string short_text);

// After the client and the parent are settled: validates the order, fetches
// up to the limit and prints. `filter` is sent when it is not null.
Status RunList(Factory& factory, Session& session, const ListDefinition& definition, const ListFlags& flags,
               const std::string& parent_id, const Json& filter = nullptr);

}  // namespace vrn::cmdutil
