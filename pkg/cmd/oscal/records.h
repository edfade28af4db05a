#pragma once

// What the OSCAL commands read from the platform: the GraphQL documents, the
// shapes of their records, and the fetches that give the decoded records
// (JSON) the documents are made from. Every document and shape the OSCAL
// commands use is declared here, and only here.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/cmdutil/session.h"

namespace vrn::cmd::oscal {

using cmdutil::Json;

// A framework with every control it holds, and the OSCAL control IDs they
// take (by control ID).
struct FrameworkControls {
  Json framework;  // id, name, description, updatedAt
  Json controls;   // id, sectionTitle, name, description, bestPractice, implemented,
                   // notImplementedJustification, updatedAt
  std::map<std::string, std::string> tokens;
};

// A statement of applicability, its statements (each with its control and
// the control's framework) and every framework they name, in the order the
// statements first name them.
struct Applicability {
  Json soa;         // id, name, owner {id, fullName} or null, updatedAt
  Json statements;  // id, applicability, justification, control {id, framework {id, name, updatedAt}}, updatedAt
  std::vector<FrameworkControls> frameworks;
};

// An organization's register; its findings come a page at a time
// (ForEachFindingPage).
struct RiskRegister {
  Json organization;  // id, name, updatedAt
  Json risks;         // see the risk shape in records.cpp
};

// The records of one page of a list, as the list decoder writes them: the
// elements of a JSON array, each after ",\n  " (the list's first after
// "\n  ").
struct RecordPage {
  std::string text;
};
// The page's records as JSON values (an array); fails as "cannot parse
// response: ...".
Result<Json> RecordsOf(const RecordPage& page);

// The documents each command sends, listed in its Documents and recorded
// with the fields it reads (cmdutil::AddRead), so that the document check
// sees them.
void AddCatalogReads(command::Command& command);
void AddApplicabilityReads(command::Command& command);
void AddRiskRegisterReads(command::Command& command);

Result<Applicability> FetchApplicability(cmdutil::Session& session, const std::string& soa_id);

// A framework and its controls in one walk: `framework` gets the framework
// (without its controls) from the first answer, before `page` gets that
// page's controls; each page is handed to `page` as soon as it is read,
// while the next is asked for.
Status ForEachControlPage(cmdutil::Session& session, const std::string& framework_id,
                          const std::function<void(Json)>& framework, const std::function<void(RecordPage)>& page);

// The organization and its register; then its findings, as for controls.
Result<RiskRegister> FetchRiskRegister(cmdutil::Session& session, const std::string& organization_id);
Status ForEachFindingPage(cmdutil::Session& session, const std::string& organization_id,
                          const std::function<void(RecordPage)>& page);

// The IDs of an organization's statements of applicability, in the
// platform's order of creation, and the document of that list for the
// command that sends it.
Result<std::vector<std::string>> FetchSoaIds(cmdutil::Session& session, const std::string& organization_id);
void AddSoaListReads(command::Command& command);

}  // namespace vrn::cmd::oscal
