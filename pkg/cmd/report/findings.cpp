/*
 * Builds the `findings` command: it reads an organization's findings, filters them on the client
 * and prints them flat or grouped. Run checks the flags first, then opens the session, fetches the
 * list, drops what --open and --overdue exclude, and builds a table and a JSON document from the
 * same findings, of which PrintReport prints one form. With --by, KeyOf and RankOf tell
 * GroupRecords how to gather and order the groups. The due date order asked of the platform
 * survives filtering and grouping, since both keep the order of their input.
 */
#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/session.h"
#include "pkg/cmd/finding/finding.h"
#include "pkg/cmd/finding/finding_record.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/cmdutil/complete_list.h"
#include "pkg/cmd/report/groups.h"
#include "pkg/cmd/report/report.h"
#include "pkg/cmd/report/report_output.h"
#include "pkg/cmd/report/today.h"

namespace vrn::cmd::report {
namespace {

// The names here are tied to the code below: kFindings names the Organization type and the
// findings connection, and Run fills $orderBy. A field added to the node must be picked in
// kFindings too.
const char* const kFindingsDocument = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: FindingOrder) {
  node(id: $id) {
    __typename
    ... on Organization {
      findings(first: $first, after: $after, orderBy: $orderBy) {
        edges {
          node {
            id
            referenceId
            kind
            status
            priority
            dueDate
            owner {
              id
              fullName
            }
          }
        }
        pageInfo {
          hasNextPage
          endCursor
        }
      }
    }
  }
}
)";

// The record picks the same seven fields the query asks for. No column shows kind or priority, but
// KeyOf groups by them and the JSON document carries them.
const cmdutil::ConnectionList kFindings = {
    .document = kFindingsDocument,
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "findings",
    // Findings without an owner group apart, under none: the owner reads as
    // null, where the finding's declaration reads it as an empty record.
    .record = cmdutil::WithNullable(cmdutil::Pick(finding::FindingRecord(), {"id", "referenceId", "kind", "status",
                                                                             "priority", "dueDate", "owner"}),
                                    {"owner"}),
};

// Serves both as the check of --by and as its completions. A value other than owner must be the
// name of a string field of the record, because KeyOf looks it up as finding[by].
const std::vector<std::string> kGroupings = {"owner", "status", "priority", "kind"};
// At a review the most urgent come first.
const std::vector<std::string> kPrioritiesHighFirst = {"HIGH", "MEDIUM", "LOW"};

bool IsOpen(const Json& finding) {
  const std::string& status = finding["status"].get_ref<const std::string&>();
  return status == "OPEN" || status == "IN_PROGRESS";
}

Json OwnerName(const Json& finding) {
  const Json& owner = finding["owner"];
  return owner.is_null() ? Json(nullptr) : owner["fullName"];
}

// Owners are keyed by ID, so two people of the same name stay two groups. A finding without an
// owner gets the empty ID and a null name, and the null is what makes GroupRecords put that group
// last. For the other groupings the value is both key and name: "OPEN" gives {"OPEN", "OPEN"}.
GroupKey KeyOf(const std::string& by, const Json& finding) {
  if (by == "owner") {
    const Json& owner = finding["owner"];
    if (owner.is_null()) return {"", nullptr};
    return {owner["id"].get<std::string>(), owner["fullName"]};
  }
  return {finding[by].get<std::string>(), finding[by]};
}

// Owners have no order of their own, so they get the empty list and GroupRecords falls back to
// sorting by name. That list is static because the function returns a reference, which must
// outlive the call.
const std::vector<std::string>& RankOf(const std::string& by) {
  static const std::vector<std::string> none;
  if (by == "status") return finding::kStatuses;
  if (by == "priority") return kPrioritiesHighFirst;
  if (by == "kind") return finding::kKinds;
  return none;
}

// The findings' own columns, without the one the report is grouped by.
struct FindingColumn {
  std::string by;  // the --by value it repeats, if any
  ReportColumn column;
  Json (*cell)(const Json& finding);
};

// The order here is the order of the printed columns. An empty `by` marks a column that no
// grouping repeats. Grouping by priority or kind hides nothing, as neither has a column.
const std::vector<FindingColumn>& FindingColumns() {
  static const std::vector<FindingColumn> columns = {
      {"", {"REFERENCE", "referenceId"}, [](const Json& f) { return f["referenceId"]; }},
      {"owner", {"OWNER", "owner.fullName", TextOrDash, cmdutil::Cut::kFreeText}, OwnerName},
      {"", {"DUE DATE", "dueDate", TimeOrDash}, [](const Json& f) { return f["dueDate"]; }},
      {"status", {"STATUS", "status", nullptr, cmdutil::Cut::kEnumeration}, [](const Json& f) { return f["status"]; }},
  };
  return columns;
}

struct Options {
  std::string org, by;
  bool open = false, overdue = false;
  std::shared_ptr<cmdutil::Output> output;
};

Status Run(cmdutil::Factory& factory, Options& opts) {
  if (auto status = ValidateReportOutput(*opts.output, *factory.IOStreams); !status) return status;
  if (!opts.by.empty()) {
    if (auto status = cmdutil::ValidateEnum("by", opts.by, kGroupings); !status) return status;
  }
  std::string today;
  // The day is worked out before the session is opened, so a failure here ends the command before
  // anything is fetched. Without --overdue, `today` stays empty and is not read.
  if (opts.overdue) {
    auto day = Today();
    if (!day) return Fail(day.error());
    today = *day;
  }
  auto session = cmdutil::NewSession(factory);
  if (!session) return Fail(session.error());
  if (auto status = cmdutil::DefaultOrganization(*session, opts.org); !status) return status;

  // Earliest due first, as a review reads them; the platform puts those
  // without a due date last.
  api::Variables variables = {{"orderBy", {{"field", "DUE_DATE"}, {"direction", "ASC"}}}};
  auto all = cmdutil::FetchAll(*session->client, kFindings, opts.org, variables);
  if (!all) return Fail(all.error());
  std::vector<Json> findings;
  for (Json& finding : *all) {
    // --overdue implies --open: a finding past its due date is still dropped when its status is
    // neither OPEN nor IN_PROGRESS.
    if ((opts.open || opts.overdue) && !IsOpen(finding)) continue;
    // A finding without a due date is never overdue. The is_string test must come first, because
    // get_ref to a string throws on a null. The comparison is strict, so a finding due today is
    // left out.
    if (opts.overdue && !(finding["dueDate"].is_string() &&
                          BeforeDay(finding["dueDate"].get_ref<const std::string&>(), today))) {
      continue;
    }
    findings.push_back(std::move(finding));
  }

  ReportTable table{.empty = "No findings found."};
  std::vector<const FindingColumn*> shown;
  for (const auto& column : FindingColumns()) {
    // The test for an empty `by` is needed when there is no --by: both sides are then empty, and
    // the comparison alone would drop REFERENCE and DUE DATE.
    if (column.by.empty() || column.by != opts.by) shown.push_back(&column);
  }
  auto cells = [&](const Json& finding) {
    std::vector<Json> row;
    for (const auto* column : shown) row.push_back(column->cell(finding));
    return row;
  };
  Json json;
  if (opts.by.empty()) {
    for (const auto& finding : findings) table.rows.push_back({.cells = cells(finding)});
    json = Json::object();
    json["total"] = findings.size();
    json["findings"] = findings;
  } else {
    std::string header = opts.by;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : header) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // These two columns must come first and in this order, since GroupedRows starts its rows with
    // the group's name and count. The finding's own columns follow below, in the order `cells`
    // fills them.
    table.columns.push_back({header, opts.by, TextOrDash, cmdutil::Cut::kFreeText, true});
    table.columns.push_back({"COUNT", "count", nullptr, cmdutil::Cut::kNever, true});
    auto groups = GroupRecords(
        findings, [&](const Json& finding) { return KeyOf(opts.by, finding); }, RankOf(opts.by));
    table.rows = GroupedRows(groups, cells);
    json = GroupedJSON(opts.by, groups, "findings");
  }
  for (const auto* column : shown) table.columns.push_back(column->column);
  return PrintReport(factory, *opts.output, json, {table});
}

}  // namespace

std::unique_ptr<command::Command> NewCmdFindings(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "findings";
  cmd->Short = "Count an organization's findings, with the findings behind each count";
  cmd->Long =
      "Counts the organization's findings, by owner, status, priority or kind with --by, and lists the "
      "findings behind each count (reference, owner, due date, status), earliest due first. Open findings "
      "are those OPEN or IN_PROGRESS; overdue ones are open with a due date before today (UTC, or the day "
      "VARNU_TODAY names). Every finding is read, whatever the number of pages.";
  cmd->Example =
      "  # Open findings by owner, for a management review\n"
      "  vrn report findings --open --by owner\n"
      "\n"
      "  # Overdue findings as a Markdown table\n"
      "  vrn report findings --overdue -o markdown";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kFindingsDocument};
  cmdutil::AddConnectionReads(*cmd, kFindings);
  // The flags write through raw pointers into these options, and the copy of the shared pointer
  // held by cmd->Run keeps them alive after this function returns. The factory is captured by
  // reference and must outlive the command.
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->org, "org", 0, "", "Organization ID");
  cmd->Flags().String(&opts->by, "by", 0, "", "Group by owner, status, priority or kind").completions = kGroupings;
  cmd->Flags().Bool(&opts->open, "open", 0, false, "Only open findings (OPEN or IN_PROGRESS)");
  cmd->Flags().Bool(&opts->overdue, "overdue", 0, false, "Only open findings due before today (UTC)");
  opts->output = AddReportOutputFlag(*cmd);
  cmd->Run = [&factory, opts](command::Command&, const command::Args&) -> Status { return Run(factory, *opts); };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

}  // namespace vrn::cmd::report
