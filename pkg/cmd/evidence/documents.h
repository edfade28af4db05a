#pragma once

// What an evidence package holds: for each type of record, the document of
// one page of its list and the record's shape (every field its declaration
// gives the type), and the document that reads the organization.

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmd::evidence {

struct EvidenceList {
  std::string type;           // "risks": data/risks.json and data/risks.csv
  std::string things;         // "risks", as the progress line names them
  std::string_view document;  // one page; $id is the parent node
  std::string parent_type;    // "Organization", "Framework"
  std::string connection;     // "risks"
  cmdutil::RecordShape record;
};

// The lists under the organization, the controls under each framework and
// the applicability statements under each statement of applicability.
const EvidenceList& Frameworks();
const EvidenceList& Controls();
const EvidenceList& StatementsOfApplicability();
const EvidenceList& ApplicabilityStatements();
const EvidenceList& Risks();
const EvidenceList& Findings();
const EvidenceList& Users();
const EvidenceList& WebhookSubscriptions();
// Read newest first: the walk stops at the first entry before the period.
const EvidenceList& AuditLogEntries();

// The organization with its context, in one request.
std::string_view OrganizationDocument();
const cmdutil::RecordShape& OrganizationRecord();  // at {"node"}
// The type of the context's file, and its shape at {"node", "context"}.
inline constexpr std::string_view kContextType = "organization-context";
const cmdutil::RecordShape& ContextRecord();

// Every list, in the order of the package's files.
std::vector<const EvidenceList*> AllLists();

}  // namespace vrn::cmd::evidence
