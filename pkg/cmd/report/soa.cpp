/*
 * Builds the `report soa` command, which measures how well a statement of applicability covers the
 * frameworks behind it. Run fetches the statements first, derives from them the set of frameworks
 * and an index of statements by control, then fetches the controls of each framework and compares
 * the two. The differences are collected as Gap values, which feed both the JSON answer and,
 * through Tables, the printed tables. The order matters: the second query needs framework IDs that
 * only the first one yields, so a framework that no statement names does not appear in the report.
 */
#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/session.h"
#include "pkg/cmd/cmdutil/complete_list.h"
#include "pkg/cmd/report/report.h"
#include "pkg/cmd/report/report_output.h"
#include "pkg/cmd/control/control_record.h"
#include "pkg/cmd/soa/soa.h"
#include "pkg/cmd/soa/statement/statement_record.h"

namespace vrn::cmd::report {
namespace {

// The framework nested in each control is what tells Run which frameworks to fetch next, so it
// cannot be dropped from this selection.
const char* const kStatementsDocument = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: ApplicabilityStatementOrder) {
  node(id: $id) {
    __typename
    ... on StateOfApplicability {
      applicabilityStatements(first: $first, after: $after, orderBy: $orderBy) {
        edges {
          node {
            id
            applicability
            justification
            control {
              id
              sectionTitle
              name
              framework {
                id
                name
              }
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

// Selects no framework per control: the query already starts from one, and ControlWithFramework
// adds it afterwards.
const char* const kControlsDocument = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: ControlOrder) {
  node(id: $id) {
    __typename
    ... on Framework {
      controls(first: $first, after: $after, orderBy: $orderBy) {
        edges {
          node {
            id
            sectionTitle
            name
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

// A statement with the framework of its control, which the statement's own
// declaration does not nest: it is the control's, from the control's.
cmdutil::RecordShape StatementWithFramework() {
  cmdutil::RecordShape statement = cmdutil::Pick(soa::statement::ApplicabilityStatementRecord(),
                                                 {"id", "applicability", "justification", "control"});
  // Pick must have kept "control" in the line above, because the iterator is used without a check
  // for the end.
  auto control = std::ranges::find(statement, "control", &cmdutil::Field::name);
  control->fields.push_back(cmdutil::Pick(control::ControlRecord(), {"framework"}).front());
  return statement;
}

// The record has to describe what the document selects, and the connection has to be the field the
// document pages through; change them together.
const cmdutil::ConnectionList kStatements = {
    .document = kStatementsDocument,
    .parent_type = "StateOfApplicability",
    .parent_thing = "statement of applicability",
    .connection = "applicabilityStatements",
    .record = StatementWithFramework(),
};

const cmdutil::ConnectionList kControls = {
    .document = kControlsDocument,
    .parent_type = "Framework",
    .parent_thing = "framework",
    .connection = "controls",
    .record = cmdutil::Pick(control::ControlRecord(), {"id", "sectionTitle", "name"}),
};

// Returns a reference into the JSON value, not a copy, so the value must outlive its use. The
// value must hold a string.
const std::string& TextOf(const Json& value) { return value.get_ref<const std::string&>(); }

// A justification of blanks only justifies nothing.
bool Blank(const Json& justification) {
  // Null or any other non-string counts as blank too. " \n" is blank, while " n/a" is not, since
  // the search stops at the "n".
  return !justification.is_string() || TextOf(justification).find_first_not_of(" \t\r\n") == std::string::npos;
}

// Works on a copy, so the fetched control stays as it was. A framework already present would be
// replaced.
Json ControlWithFramework(const Json& control, const Json& framework) {
  Json out = control;
  out["framework"] = framework;
  return out;
}

// One finding of the report. The statements array is empty for a control without a statement,
// holds one ID for a missing justification, and two or more for a control with several statements.
struct Gap {
  std::string kind;  // as the table names it
  Json control;      // with its framework
  Json statements;   // the IDs behind it
};

// Returns the summary first and the gaps second. Cells are matched to columns by position, so a
// column added or moved needs the same change in the rows below it.
std::vector<ReportTable> Tables(const Json& frameworks, const std::vector<Gap>& gaps) {
  ReportTable summary{.columns = {{"FRAMEWORK", "framework", nullptr, cmdutil::Cut::kFreeText},
                                  {"CONTROLS", "controls"},
                                  {"WITH STATEMENT", "withStatement"},
                                  {"WITHOUT STATEMENT", "withoutStatement"}},
                      .empty = "No statements found."};
  for (const Json& f : frameworks) {
    summary.rows.push_back({.cells = {f["name"], f["controls"], f["withStatement"], f["withoutStatement"]}});
  }
  ReportTable details{.columns = {{"GAP", "gap", nullptr, cmdutil::Cut::kEnumeration},
                                  {"FRAMEWORK", "control.framework.name", nullptr, cmdutil::Cut::kFreeText},
                                  {"SECTION", "control.sectionTitle"},
                                  {"CONTROL", "control.name", nullptr, cmdutil::Cut::kFreeText},
                                  {"STATEMENTS", "statements", TextOrDash}},
                      .empty = "No gaps found."};
  for (const Gap& gap : gaps) {
    // Joins the IDs into one cell: two IDs "a" and "b" become "a, b". With no IDs the cell is null
    // rather than an empty string.
    std::string ids;
    for (const Json& id : gap.statements) ids += (ids.empty() ? "" : ", ") + TextOf(id);
    details.rows.push_back({.cells = {gap.kind, gap.control["framework"]["name"], gap.control["sectionTitle"],
                                      gap.control["name"], ids.empty() ? Json(nullptr) : Json(ids)}});
  }
  return {summary, details};
}

// Any failed fetch ends the run with its error before anything is printed, so a partial report is
// never shown.
Status Run(cmdutil::Factory& factory, const cmdutil::Output& output, const std::string& soa_id) {
  auto session = cmdutil::NewSession(factory);
  if (!session) return Fail(session.error());
  api::Variables by_section = {{"orderBy", {{"field", "CONTROL_SECTION_TITLE"}, {"direction", "ASC"}}}};
  auto statements = cmdutil::FetchAll(*session->client, kStatements, soa_id, by_section);
  if (!statements) return Fail(statements.error());

  // The frameworks the statements name, by name; the statements of each control.
  std::map<std::string, Json> frameworks;  // by ID
  // The pointers refer to elements of the fetched statements, which must therefore not be changed
  // or moved until the loop over the controls is done.
  std::map<std::string, std::vector<const Json*>> of_control;
  for (const Json& statement : *statements) {
    const Json& framework = statement["control"]["framework"];
    // Keeps the first copy of a framework and ignores repeats: five statements on controls of one
    // framework leave a single entry.
    frameworks.try_emplace(TextOf(framework["id"]), framework);
    of_control[TextOf(statement["control"]["id"])].push_back(&statement);
  }
  std::vector<Json> ordered;
  for (auto& [id, framework] : frameworks) ordered.push_back(framework);
  // By name, and frameworks of one name by ID.
  std::sort(ordered.begin(), ordered.end(), [](const Json& a, const Json& b) {
    // The pair compares the names first and looks at the IDs only when they are equal. The
    // comparison is by byte, so "Zeta" comes before "alpha".
    return std::pair(TextOf(a["name"]), TextOf(a["id"])) < std::pair(TextOf(b["name"]), TextOf(b["id"]));
  });

  Json summary = Json::array();
  std::vector<Gap> without, unjustified, several;
  api::Variables by_title = {{"orderBy", {{"field", "SECTION_TITLE"}, {"direction", "ASC"}}}};
  for (const Json& framework : ordered) {
    auto controls = cmdutil::FetchAll(*session->client, kControls, TextOf(framework["id"]), by_title);
    if (!controls) return Fail(controls.error());
    // Counts controls, not statements. With 10 controls and 7 statements spread over 6 of them,
    // the row reads 10, 6 and 4, and one control lands in the list of several.
    size_t covered = 0;
    for (const Json& control : *controls) {
      auto at = of_control.find(TextOf(control["id"]));
      if (at == of_control.end()) {
        without.push_back({"no statement", ControlWithFramework(control, framework), Json::array()});
        continue;
      }
      ++covered;
      Json ids = Json::array();
      for (const Json* statement : at->second) ids.push_back((*statement)["id"]);
      if (at->second.size() > 1) several.push_back({"more than one statement", ControlWithFramework(control, framework), ids});
    }
    Json row = Json::object();
    row["id"] = framework["id"];
    row["name"] = framework["name"];
    row["controls"] = controls->size();
    row["withStatement"] = covered;
    row["withoutStatement"] = controls->size() - covered;
    summary.push_back(std::move(row));
  }
  // Walks the statements rather than the controls, so a control with two unjustified statements
  // gives two gaps, and may also stand among those with several. These gaps keep the order in
  // which the statements were fetched, not the grouping by framework.
  for (const Json& statement : *statements) {
    if (statement["applicability"].get<bool>() || !Blank(statement["justification"])) continue;
    const Json& control = statement["control"];
    // Reduced to the fields kControls fetches, so that controls look alike in all three lists.
    Json plain = {{"id", control["id"]}, {"sectionTitle", control["sectionTitle"]}, {"name", control["name"]}};
    unjustified.push_back({"not applicable without justification", ControlWithFramework(plain, control["framework"]),
                           Json::array({statement["id"]})});
  }

  Json json = Json::object();
  json["stateOfApplicabilityId"] = soa_id;
  json["frameworks"] = summary;
  // The flag leaves out "statements" for controls without one, where the array would be empty in
  // each entry.
  auto list = [](const std::vector<Gap>& gaps, bool with_statements) {
    Json out = Json::array();
    for (const Gap& gap : gaps) {
      Json entry = Json::object();
      entry["control"] = gap.control;
      if (with_statements) entry["statements"] = gap.statements;
      out.push_back(std::move(entry));
    }
    return out;
  };
  json["controlsWithoutStatement"] = list(without, false);
  json["notApplicableWithoutJustification"] = list(unjustified, true);
  json["controlsWithSeveralStatements"] = list(several, true);

  // The table shows the gaps in the same order as the three JSON lists.
  std::vector<Gap> gaps = without;
  gaps.insert(gaps.end(), unjustified.begin(), unjustified.end());
  gaps.insert(gaps.end(), several.begin(), several.end());
  return PrintReport(factory, output, json, Tables(summary, gaps));
}

}  // namespace

// The factory is captured by reference and must outlive the command. The output choice is read
// through a pointer when the command runs, after the flags have been parsed.
std::unique_ptr<command::Command> NewCmdSoa(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "soa <soa-id>";
  cmd->Short = "Coverage of a statement of applicability against its frameworks";
  cmd->Long =
      "Checks a statement of applicability against the frameworks of the controls its statements name: "
      "for each framework, how many of its controls have a statement; then the gaps: controls without a "
      "statement, statements marking a control not applicable without a justification, and controls with "
      "more than one statement. CSV and TSV hold the gaps.";
  cmd->Example = "  vrn report soa <soa-id>\n  vrn report soa <soa-id> -o markdown > soa-coverage.md";
  cmd->ArgsRule = command::args::Exact(1);
  // The same constants that the connection lists hold: documents_test matches a read to its
  // document by address, not by text.
  cmd->Documents = {kStatementsDocument, kControlsDocument};
  cmdutil::AddConnectionReads(*cmd, kStatements);
  cmdutil::AddConnectionReads(*cmd, kControls);
  auto output = AddReportOutputFlag(*cmd);
  cmd->Run = [&factory, output](command::Command&, const command::Args& args) -> Status {
    // Checked before Run opens a session, so a bad output choice costs no request.
    if (auto status = ValidateReportOutput(*output, *factory.IOStreams); !status) return status;
    return Run(factory, *output, args[0]);
  };
  cmdutil::CompleteIDArgument(*cmd, factory, soa::SoaIDs());
  return cmd;
}

}  // namespace vrn::cmd::report
