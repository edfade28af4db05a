/*
 * Builds the `risks` command: it reads an organization's risks from the highest score down, stops
 * early when --above is given, and prints them flat or grouped. Run picks the inherent or residual
 * score once and uses it for both the order asked of the platform and the threshold, which must
 * agree for the early stop to be right. The risks kept then feed a table and a JSON document, and
 * PrintReport prints one form. Grouping keeps the score order within a group, but the groups
 * themselves are not ordered by score.
 */
#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/session.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/cmdutil/complete_list.h"
#include "pkg/cmd/report/groups.h"
#include "pkg/cmd/report/report.h"
#include "pkg/cmd/report/report_output.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/risk/risk_record.h"

namespace vrn::cmd::report {
namespace {

// kRisks names the Organization type and the risks connection used here, and Run fills $orderBy.
// Both scores are asked for whichever one sorts, because the table shows them side by side.
const char* const kRisksDocument = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: RiskOrder) {
  node(id: $id) {
    __typename
    ... on Organization {
      risks(first: $first, after: $after, orderBy: $orderBy) {
        edges {
          node {
            id
            name
            category
            treatment
            inherentRiskScore
            residualRiskScore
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

// Picks the same seven fields the query asks for; the two lists have to change together.
const cmdutil::ConnectionList kRisks = {
    .document = kRisksDocument,
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "risks",
    .record = cmdutil::Pick(risk::RiskRecord(), {"id", "name", "category", "treatment", "inherentRiskScore",
                                                 "residualRiskScore", "owner"}),
};

// Checks --by and completes it. Apart from owner, a value must name a string field of the record,
// as KeyOf reads risk[by].
const std::vector<std::string> kGroupings = {"category", "treatment", "owner"};

// Keys owners by ID, so that namesakes are not merged. A risk without an owner gets the empty ID
// and a null name, which GroupRecords sorts last. A category or treatment is its own key and name.
GroupKey KeyOf(const std::string& by, const Json& risk) {
  if (by == "owner") {
    const Json& owner = risk["owner"];
    if (owner.is_null()) return {"", nullptr};
    return {owner["id"].get<std::string>(), owner["fullName"]};
  }
  return {risk[by].get<std::string>(), risk[by]};
}

struct RiskColumn {
  std::string by;  // the --by value it repeats, if any
  ReportColumn column;
  Json (*cell)(const Json& risk);
};

// Listed in printing order. Run leaves out the column whose `by` equals the --by value, since the
// group column already shows it; those with an empty `by` stay in every report.
const std::vector<RiskColumn>& RiskColumns() {
  static const std::vector<RiskColumn> columns = {
      {"", {"ID", "id"}, [](const Json& r) { return r["id"]; }},
      {"", {"NAME", "name", nullptr, cmdutil::Cut::kFreeText}, [](const Json& r) { return r["name"]; }},
      {"category", {"CATEGORY", "category", nullptr, cmdutil::Cut::kFreeText},
       [](const Json& r) { return r["category"]; }},
      {"treatment", {"TREATMENT", "treatment", nullptr, cmdutil::Cut::kEnumeration},
       [](const Json& r) { return r["treatment"]; }},
      {"owner", {"OWNER", "owner.fullName", TextOrDash, cmdutil::Cut::kFreeText},
       [](const Json& r) { return r["owner"].is_null() ? Json(nullptr) : r["owner"]["fullName"]; }},
      {"", {"INHERENT", "inherentRiskScore"}, [](const Json& r) { return r["inherentRiskScore"]; }},
      {"", {"RESIDUAL", "residualRiskScore"}, [](const Json& r) { return r["residualRiskScore"]; }},
  };
  return columns;
}

struct Options {
  std::string org, by;
  int64_t above = 0;
  bool inherent = false;
  std::shared_ptr<cmdutil::Output> output;
};

// Takes the command as well as the options because the value of --above alone cannot tell whether
// the flag was given. Flag errors are returned before a session is opened.
Status Run(cmdutil::Factory& factory, const command::Command& command, Options& opts) {
  if (auto status = ValidateReportOutput(*opts.output, *factory.IOStreams); !status) return status;
  if (!opts.by.empty()) {
    if (auto status = cmdutil::ValidateEnum("by", opts.by, kGroupings); !status) return status;
  }
  auto session = cmdutil::NewSession(factory);
  if (!session) return Fail(session.error());
  if (auto status = cmdutil::DefaultOrganization(*session, opts.org); !status) return status;

  // Highest score first: with --above, the walk ends at the first risk at
  // or below the threshold, and no page after it is asked for.
  const std::string score = opts.inherent ? "inherentRiskScore" : "residualRiskScore";
  // The field must be the same score that `score` names. If they differed, the walk could end at a
  // low score while later risks were still above the threshold.
  api::Variables variables = {
      {"orderBy", {{"field", opts.inherent ? "INHERENT_RISK_SCORE" : "RESIDUAL_RISK_SCORE"}, {"direction", "DESC"}}}};
  // The default of --above is 0, so the value cannot stand for "not given". Without the flag a
  // risk scored 0 is kept; with --above 0 it is dropped.
  const bool threshold = command.Changed("above");
  auto risks = cmdutil::FetchAll(*session->client, kRisks, opts.org, variables, [&](const Json& risk) {
    // The comparison is strict: with --above 9 and scores 16, 12, 9, 6, the first two are kept and
    // the walk ends at 9.
    return !threshold || risk[score].get<int64_t>() > opts.above;
  });
  if (!risks) return Fail(risks.error());

  ReportTable table{.empty = "No risks found."};
  std::vector<const RiskColumn*> shown;
  for (const auto& column : RiskColumns()) {
    // Without --by both strings can be empty, and the first test is what keeps ID, NAME and the
    // scores in the table.
    if (column.by.empty() || column.by != opts.by) shown.push_back(&column);
  }
  auto cells = [&](const Json& risk) {
    std::vector<Json> row;
    for (const auto* column : shown) row.push_back(column->cell(risk));
    return row;
  };
  Json json;
  if (opts.by.empty()) {
    for (const auto& risk : *risks) table.rows.push_back({.cells = cells(risk)});
    json = Json::object();
    // With --above this counts the risks kept, not the whole register.
    json["total"] = risks->size();
    json["risks"] = *risks;
  } else {
    std::string header = opts.by;
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : header) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The group's name and count lead the columns because GroupedRows puts those two cells first;
    // the risk's own columns are added after them, in the order of `cells`.
    table.columns.push_back({header, opts.by, TextOrDash, cmdutil::Cut::kFreeText, true});
    table.columns.push_back({"COUNT", "count", nullptr, cmdutil::Cut::kNever, true});
    // Treatments follow the order of kTreatments. Categories and owners get an empty list, which
    // leaves them sorted by name. The list is a temporary that lives until the call returns, and
    // GroupRecords keeps no reference to it.
    auto groups = GroupRecords(
        *risks, [&](const Json& risk) { return KeyOf(opts.by, risk); },
        opts.by == "treatment" ? risk::kTreatments : std::vector<std::string>{});
    table.rows = GroupedRows(groups, cells);
    json = GroupedJSON(opts.by, groups, "risks");
  }
  for (const auto* column : shown) table.columns.push_back(column->column);
  return PrintReport(factory, *opts.output, json, {table});
}

}  // namespace

std::unique_ptr<command::Command> NewCmdRisks(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "risks";
  cmd->Short = "The risk register by score, highest first";
  cmd->Long =
      "Lists the organization's risks sorted by residual score, highest first (inherent score with "
      "--inherent), grouped by category, treatment or owner with --by, with the count of each group. "
      "--above keeps the risks whose score is greater than the threshold; the platform is asked for them "
      "in score order, and no page is read past the threshold.";
  cmd->Example =
      "  # Risks above 9 after treatment\n"
      "  vrn report risks --above 9\n"
      "\n"
      "  # The register by owner, before treatment, for a review document\n"
      "  vrn report risks --by owner --inherent -o markdown";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kRisksDocument};
  cmdutil::AddConnectionReads(*cmd, kRisks);
  // The flags point into these options, and the callback's copy of the shared pointer keeps them
  // alive until the command runs. The factory is held by reference and must live as long.
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->org, "org", 0, "", "Organization ID");
  cmd->Flags().Int(&opts->above, "above", 0, 0, "Only risks whose score is greater than this");
  cmd->Flags().String(&opts->by, "by", 0, "", "Group by category, treatment or owner").completions = kGroupings;
  cmd->Flags().Bool(&opts->inherent, "inherent", 0, false, "Sort and threshold by the inherent score");
  opts->output = AddReportOutputFlag(*cmd);
  cmd->Run = [&factory, opts](command::Command& command, const command::Args&) -> Status {
    return Run(factory, command, *opts);
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

}  // namespace vrn::cmd::report
