#include "pkg/cmd/cmdutil/list.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "pkg/cli/api/paginate.h"
#include "pkg/cli/command/args.h"
#include "pkg/cli/style/width.h"
#include "pkg/cmd/cmdutil/built_document.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/cmdutil/list_page.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/separated_values.h"
#include "pkg/cmd/cmdutil/table.h"

namespace vrn::cmdutil {
std::string TimeCell(std::string_view json) { return FormatTime(CellTextOf(json)); }

namespace {

// What the page reader takes from each page: the parent's type, the
// connection's count and page information, and the records of its edges.
std::vector<std::string> ConnectionPath(const ListDefinition& definition) {
  if (!definition.root_path.empty()) return definition.root_path;
  return {"node", "... on " + definition.parent_type, definition.connection};
}

void AddListReads(command::Command& command, const ListDefinition& definition) {
  if (definition.root_path.empty()) AddRead(command, definition.document, {"node"}, {Text("__typename")});
  AddRead(command, definition.document, ConnectionPath(definition),
          {Int("totalCount"), Record("pageInfo", {Bool("hasNextPage"), NullableText("endCursor")})});
  AddRead(command, definition.document, RecordPath(definition), definition.record, definition.declared);
}

}  // namespace

std::vector<std::string> RecordPath(const ListDefinition& definition) {
  std::vector<std::string> path = ConnectionPath(definition);
  path.insert(path.end(), {"edges", "node"});
  return path;
}

std::shared_ptr<ListFlags> AddListFlags(command::Command& command, const ListDefinition& definition) {
  AddListReads(command, definition);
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
  std::string fields;
  // Blanks after the commas let help and the manual page break the line.
  for (const auto& column : definition.columns) fields += (fields.empty() ? "" : ", ") + column.field;
  flags->output = AddRecordsOutputFlag(command, *definition.declared, definition.record, std::move(fields));
  return flags;
}

std::unique_ptr<command::Command> NewOrganizationListCommand(Factory& factory, ListDefinition definition,
                                                             std::string short_text, std::string example,
                                                             std::function<Json()> filter) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Aliases = {"ls"};
  cmd->Short = std::move(short_text);
  cmd->Example = std::move(example);
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {definition.document};
  auto org = std::make_shared<std::string>();
  cmd->Flags().String(org.get(), "org", 0, "", "Organization ID");
  auto flags = AddListFlags(*cmd, definition);
  cmd->Run = [&factory, definition = std::move(definition), org, flags, filter = std::move(filter)](
                 command::Command&, const command::Args&) -> Status {
    if (auto status = ValidateOutputFlag(*flags->output, *factory.IOStreams); !status) return status;
    auto session = NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = DefaultOrganization(*session, *org); !status) return status;
    return RunList(factory, *session, definition, *flags, *org, filter ? filter() : Json(nullptr));
  };
  return cmd;
}

std::unique_ptr<command::Command> NewChildListCommand(Factory& factory, ListDefinition definition,
                                                      std::string use, std::string short_text) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = std::move(use);
  cmd->Aliases = {"ls"};
  cmd->Short = std::move(short_text);
  cmd->ArgsRule = command::args::Exact(1);
  cmd->Documents = {definition.document};
  auto flags = AddListFlags(*cmd, definition);
  cmd->Run = [&factory, definition = std::move(definition), flags](command::Command&,
                                                                  const command::Args& args) -> Status {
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

namespace {

Status RunListOf(Factory& factory, Session& session, const ListDefinition& definition, const ListFlags& flags,
                 const std::string& parent_id, const Json& filter);

}  // namespace

Status RunList(Factory& factory, Session& session, const ListDefinition& definition, const ListFlags& flags,
               const std::string& parent_id, const Json& filter) {
  if (!flags.output->picked) return RunListOf(factory, session, definition, flags, parent_id, filter);
  // --json: the same list of just the fields asked for.
  auto document = ReplaceSelection(definition.document, RecordPath(definition), *flags.output->picked);
  if (!document) return Fail(document.error());
  ListDefinition picked = definition;
  picked.document = *document;
  picked.record = *flags.output->picked;
  return RunListOf(factory, session, picked, flags, parent_id, filter);
}

namespace {

Status RunListOf(Factory& factory, Session& session, const ListDefinition& definition, const ListFlags& flags,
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
  // How far the list has come, for the line shown while the next page is awaited.
  auto count_page = [&](const api::PageSummary& page) {
    fetched += static_cast<int64_t>(page.edges);
    const int64_t wanted = std::min<int64_t>(flags.limit, page.totalCount);
    if (page.pageInfo.hasNextPage && fetched < wanted) {
      progress.SetLabel(fmt::format("Fetching {}… {} of {}", definition.things, fetched, wanted));
    }
  };
  // The records go straight into the printed text or the table's rows as
  // the pages are read; nothing is printed before the list is whole.
  std::vector<std::string> text_pages;
  std::vector<std::string> headers;
  for (const auto& column : definition.columns) headers.push_back(column.header);
  Table table = NewTable(std::move(headers));
  const SeparatedValues rows(flags.output->format == "tsv", flags.output->terminal);
  auto reader = [&] {
    if (flags.output->IsJSON()) return ListPageReader::ForJSON(definition, parent_id, text_pages);
    if (flags.output->IsSeparated()) {
      return ListPageReader::ForRows(definition, parent_id, flags.output->columns, rows, text_pages);
    }
    return ListPageReader::ForTable(definition, parent_id, table);
  }();
  reader.on_page = count_page;
  auto list = api::Paginate(*session.client, definition.document, variables, flags.limit, reader);
  progress.Clear();
  if (!list) return Fail(list.error());

  const bool partial = list->records < list->totalCount;
  const std::string showing =
      fmt::format("\nShowing {} of {} {}\n", list->records, list->totalCount,
                  definition.showing_things.empty() ? definition.things : definition.showing_things);
  auto& out = factory.IOStreams->Out();
  if (flags.output->IsJSON() || flags.output->IsSeparated()) {
    if (flags.output->IsJSON()) ListPageReader::CloseJSON(text_pages, list->records);
    if (auto status = PrintJSONText(out, text_pages, *flags.output); !status) return status;
    // A person reading JSON or CSV at a terminal is told what was left out
    // too; a script that reads standard error as well is not.
    if (partial && factory.IOStreams->IsStderrTTY()) factory.IOStreams->ErrOut() << showing;
    return {};
  }
  if (table.RowCount() == 0) {
    out << fmt::format("No {} found.\n", definition.things);
    return {};
  }
  // Only at a terminal: piped output keeps every character (the width is 0 then).
  table.MaxWidth(style::TerminalWidth(factory.IOStreams->OutFd()));
  for (size_t c = 0; c < definition.columns.size(); ++c) table.MayCut(c, definition.columns[c].cut);
  factory.IOStreams->StartPager();
  table.Print(out);
  // Into the pager too: written beside it, the note would land on its screen.
  if (partial) (factory.IOStreams->PagerRunning() ? out : factory.IOStreams->ErrOut()) << showing;
  return {};
}

}  // namespace

}  // namespace vrn::cmdutil
