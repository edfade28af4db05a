#include "pkg/cmd/cmdutil/list.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "pkg/cli/api/paginate.h"
#include "pkg/cli/command/args.h"
#include "pkg/cli/style/width.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/table.h"

namespace vrn::cmdutil {
namespace {

// What from_json of a Connection reads, with the same type errors, but with
// the records moved out of the parsed page instead of copied: a page holds
// up to a hundred of them.
api::Connection<Json> TakeConnection(Json& value) {
  Json edges;
  if (value.is_object()) {
    auto found = value.find("edges");
    if (found != value.end() && found->is_array()) edges = std::exchange(*found, Json(nullptr));
  }
  auto connection = value.get<api::Connection<Json>>();
  connection.edges.reserve(edges.size());
  for (Json& edge : edges) {
    api::Edge<Json>& taken = connection.edges.emplace_back();
    if (edge.is_null()) continue;
    auto& members = edge.get_ref<Json::object_t&>();
    auto node = members.find("node");
    if (node != members.end() && !node->second.is_null()) taken.node = std::move(node->second);
  }
  return connection;
}

}  // namespace

std::shared_ptr<ListFlags> AddListFlags(command::Command& command, const ListDefinition& definition) {
  auto flags = std::make_shared<ListFlags>();
  const std::string& limit_things = definition.limit_things.empty() ? definition.things : definition.limit_things;
  command.Flags().Int(&flags->limit, "limit", 'L', 30, fmt::format("Maximum number of {} to list", limit_things));
  if (!definition.order_fields.empty()) {
    std::string fields;
    for (const auto& field : definition.order_fields) fields += (fields.empty() ? "" : ", ") + field;
    command.Flags()
        .String(&flags->order_by, "order-by", 0, "", fmt::format("Order by field ({})", fields))
        .completions = definition.order_fields;
    command.Flags()
        .String(&flags->order_direction, "order-direction", 0, "DESC", "Sort direction (ASC, DESC)")
        .completions = {"ASC", "DESC"};
  }
  flags->output = AddOutputFlag(command);
  return flags;
}

std::unique_ptr<command::Command> NewOrganizationListCommand(Factory& factory, const ListDefinition& definition,
                                                             std::string short_text, std::string example,
                                                             std::function<Json()> filter) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Aliases = {"ls"};
  cmd->Short = std::move(short_text);
  cmd->Example = std::move(example);
  cmd->ArgsRule = command::args::None();
  auto org = std::make_shared<std::string>();
  cmd->Flags().String(org.get(), "org", 0, "", "Organization ID");
  auto flags = AddListFlags(*cmd, definition);
  cmd->Run = [&factory, &definition, org, flags, filter = std::move(filter)](command::Command&,
                                                                        const command::Args&) -> Status {
    if (auto status = ValidateOutputFlag(*flags->output, *factory.IOStreams); !status) return status;
    auto session = NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = DefaultOrganization(*session, *org); !status) return status;
    return RunList(factory, *session, definition, *flags, *org, filter ? filter() : Json(nullptr));
  };
  return cmd;
}

std::unique_ptr<command::Command> NewChildListCommand(Factory& factory, const ListDefinition& definition,
                                                      std::string use, std::string short_text) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = std::move(use);
  cmd->Aliases = {"ls"};
  cmd->Short = std::move(short_text);
  cmd->ArgsRule = command::args::Exact(1);
  auto flags = AddListFlags(*cmd, definition);
  cmd->Run = [&factory, &definition, flags](command::Command&, const command::Args& args) -> Status {
    if (auto status = ValidateOutputFlag(*flags->output, *factory.IOStreams); !status) return status;
    auto session = NewSession(factory);
    if (!session) return Fail(session.error());
    return RunList(factory, *session, definition, *flags, args[0]);
  };
  return cmd;
}

Status CheckOrderBy(const ListDefinition& definition, const ListFlags& flags) {
  if (flags.order_by.empty()) return {};
  return ValidateEnum("order-by", flags.order_by, definition.order_fields);
}

Status RunList(Factory& factory, Session& session, const ListDefinition& definition, const ListFlags& flags,
               const std::string& parent_id, const Json& filter) {
  api::Variables variables = api::Variables::object();
  if (definition.root_path.empty()) variables["id"] = parent_id;
  if (!flags.order_by.empty()) {
    if (auto status = CheckOrderBy(definition, flags); !status) return status;
    variables["orderBy"] = {{"field", flags.order_by}, {"direction", flags.order_direction}};
  }
  if (!filter.is_null()) variables["filter"] = filter;
  auto& progress = factory.IOStreams->Progress();
  int64_t fetched = 0;

  // A page is {"node": {"__typename": ..., "<connection>": {...}}}, or holds
  // the connection at the root path.
  auto extract = [&](std::string_view data) -> Result<api::Connection<Json>> {
    auto parsed = ParseData(data);
    if (!parsed) return Fail(parsed.error());
    Json& page = *parsed;
    if (!definition.root_path.empty()) {
      auto connection = MemberAt(page, definition.root_path);
      if (!connection) return Fail(connection.error());
      return TakeConnection(*connection);
    }
    // The node is checked and taken where it lies: a copy of it would copy
    // every record of the page.
    if (!page.is_null() && !page.is_object()) return Fail(MemberAt(page, {"node"}).error());
    auto node = page.find("node");
    if (node == page.end() || node->is_null()) return Fail("{} {} not found", definition.parent_thing, parent_id);
    auto type = MemberAt(*node, {"__typename"});
    if (!type) return Fail(type.error());
    std::string type_name = CellText(*type);
    if (type_name != definition.parent_type) return Fail("expected {} node, got {}", definition.parent_type, type_name);
    auto connection = node->find(definition.connection);
    if (connection == node->end()) return api::Connection<Json>{};
    return TakeConnection(*connection);
  };
  // How far the list has come, for the line shown while the next page is awaited.
  auto extract_counting = [&](std::string_view data) -> Result<api::Connection<Json>> {
    auto connection = extract(data);
    if (!connection) return connection;
    fetched += static_cast<int64_t>(connection->edges.size());
    const int64_t wanted = std::min<int64_t>(flags.limit, connection->totalCount);
    if (connection->pageInfo.hasNextPage && fetched < wanted) {
      progress.SetLabel(fmt::format("Fetching {}… {} of {}", definition.things, fetched, wanted));
    }
    return connection;
  };
  auto list = api::Paginate(*session.client, definition.document, variables, flags.limit, extract_counting);
  progress.Clear();
  if (!list) return Fail(list.error());

  std::vector<Json> records;
  records.reserve(list->nodes.size());
  for (Json& node : list->nodes) {
    auto record = DecodeRecord(definition.record, std::move(node));
    if (!record) return Fail(Wrap("cannot parse response", record.error()));
    records.push_back(std::move(*record));
  }

  const bool partial = static_cast<int64_t>(records.size()) < list->totalCount;
  const std::string showing =
      fmt::format("\nShowing {} of {} {}\n", records.size(), list->totalCount,
                  definition.showing_things.empty() ? definition.things : definition.showing_things);
  auto& out = factory.IOStreams->Out();
  if (flags.output->IsJSON()) {
    Json array = Json::array();
    for (auto& record : records) array.push_back(std::move(record));
    if (auto status = PrintJSON(out, array, *flags.output); !status) return status;
    // A person reading JSON at a terminal is told what was left out too; a
    // script that reads standard error as well is not.
    if (partial && factory.IOStreams->IsStderrTTY()) factory.IOStreams->ErrOut() << showing;
    return {};
  }
  if (records.empty()) {
    out << fmt::format("No {} found.\n", definition.things);
    return {};
  }
  std::vector<std::string> headers;
  for (const auto& column : definition.columns) headers.push_back(column.header);
  Table table = NewTable(std::move(headers));
  // Only at a terminal: piped output keeps every character (the width is 0 then).
  table.MaxWidth(style::TerminalWidth(factory.IOStreams->OutFd()));
  for (size_t c = 0; c < definition.columns.size(); ++c) {
    if (definition.columns[c].cut) table.MayCut(c);
  }
  for (const Json& record : records) {
    std::vector<std::string> cells;
    for (const auto& column : definition.columns) {
      cells.push_back(column.cell ? column.cell(record) : CellText(record[column.field]));
    }
    table.AddRow(std::move(cells));
  }
  factory.IOStreams->StartPager();
  table.Print(out);
  // Into the pager too: written beside it, the note would land on its screen.
  if (partial) (factory.IOStreams->PagerRunning() ? out : factory.IOStreams->ErrOut()) << showing;
  return {};
}

}  // namespace vrn::cmdutil
