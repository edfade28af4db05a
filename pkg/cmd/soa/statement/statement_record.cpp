#include "pkg/cmd/soa/statement/statement_record.h"

#include <fmt/format.h>

namespace vrn::cmd::soa::statement {
namespace {

bool Applies(const cmdutil::Json& statement) { return statement.value("applicability", false); }

}  // namespace

const cmdutil::RecordType& ApplicabilityStatementRecord() {
  using namespace cmdutil;
  static const RecordType type = {
      "ApplicabilityStatement",
      {Text("id", "ID"), Bool("applicability", "Applicable"), Text("justification", "Justification"),
       Record("control", {Text("id", "ID"), Text("sectionTitle", "Section"), Text("name", "Name")}, "Control"),
       Record("stateOfApplicability", {Text("id", "ID"), Text("name", "Name")}, "Statement of Applicability"),
       Text("createdAt", "Created"), Text("updatedAt", "Updated")},
  };
  return type;
}

cmdutil::RecordShape StatementRecord() {
  return cmdutil::Pick(ApplicabilityStatementRecord(), {"id", "applicability", "justification", "control"});
}

std::string_view YesNo(const cmdutil::Json& statement) { return Applies(statement) ? "Yes" : "No"; }

std::string_view Wording(const cmdutil::Json& statement) {
  return Applies(statement) ? "applicable" : "not applicable";
}

std::string Outcome(std::string_view verb, const cmdutil::Json& statement) {
  const cmdutil::Json& control = statement["control"];
  return fmt::format("{} statement {}: control {} ({}) marked as {}\n", verb, cmdutil::CellText(statement["id"]),
                     cmdutil::CellText(control["sectionTitle"]), cmdutil::CellText(control["name"]),
                     Wording(statement));
}

}  // namespace vrn::cmd::soa::statement
