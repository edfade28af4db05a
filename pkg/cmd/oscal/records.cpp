/*
 * Reads what the OSCAL documents are made of from the GraphQL API: frameworks with their controls,
 * statements of applicability, risks and findings. Each query is paired with view or list
 * definitions that say which fields to keep, and the Add...Reads functions register those same
 * definitions on a command. Lists run through ForEachPage, which streams pages to a caller or, by
 * way of FetchAll, collects them as text that RecordsOf turns into JSON values. Where one query
 * carries both a parent and its list, the parent can be taken from the first answer, which saves a
 * request.
 */
#include "pkg/cmd/oscal/records.h"

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

#include "pkg/cli/api/envelope.h"
#include "pkg/cli/api/page_prefetch.h"
#include "pkg/cli/api/paginate.h"
#include "pkg/cli/api/request.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/cmdutil/list_page.h"
#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/control/control_record.h"
#include "pkg/cmd/finding/finding_record.h"
#include "pkg/cmd/framework/framework_record.h"
#include "pkg/cmd/org/org_record.h"
#include "pkg/cmd/oscal/control_token.h"
#include "pkg/cmd/oscal/record_values.h"
#include "pkg/cmd/risk/risk_record.h"
#include "pkg/cmd/soa/soa_record.h"
#include "pkg/cmd/soa/statement/statement_record.h"

namespace vrn::cmd::oscal {
namespace {

using cmdutil::Int;
using cmdutil::NullableText;
using cmdutil::Record;
using cmdutil::Text;

// Controls in section order, so that the catalog reads as the framework does;
// the framework's own fields with them, so that a catalog is one walk.
const char* const kControls = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Framework {
      id
      name
      description
      updatedAt
      controls(first: $first, after: $after, orderBy: {field: SECTION_TITLE, direction: ASC}) {
        totalCount
        edges {
          node {
            id
            sectionTitle
            name
            description
            bestPractice
            implemented
            notImplementedJustification
            updatedAt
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

// Has no list in it, so FetchApplicability sends it as a request of its own before walking the
// statements.
const char* const kStateOfApplicability = R"(
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on StateOfApplicability {
      id
      name
      owner {
        id
        fullName
      }
      updatedAt
    }
  }
}
)";

// Each statement carries its control's framework, as one statement of applicability may span
// several; FetchApplicability learns from these which controls to fetch.
const char* const kStatements = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on StateOfApplicability {
      applicabilityStatements(first: $first, after: $after, orderBy: {field: CONTROL_SECTION_TITLE, direction: ASC}) {
        totalCount
        edges {
          node {
            id
            applicability
            justification
            control {
              id
              framework {
                id
                name
                updatedAt
              }
            }
            updatedAt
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

// The organization's own fields travel with the risks, so the first page also fills the
// organization of the RiskRegister.
const char* const kRisks = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      id
      name
      updatedAt
      risks(first: $first, after: $after, orderBy: {field: CREATED_AT, direction: ASC}) {
        totalCount
        edges {
          node {
            id
            name
            description
            category
            treatment
            note
            inherentLikelihood
            inherentImpact
            inherentRiskScore
            residualLikelihood
            residualImpact
            residualRiskScore
            owner {
              id
              fullName
            }
            updatedAt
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

// Names the risk by ID alone, since the risk's own fields come with kRisks. The organization's
// fields are left out for the same reason.
const char* const kFindings = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      findings(first: $first, after: $after, orderBy: {field: CREATED_AT, direction: ASC}) {
        totalCount
        edges {
          node {
            id
            referenceId
            kind
            status
            priority
            description
            source
            identifiedOn
            dueDate
            rootCause
            correctiveAction
            effectivenessCheck
            owner {
              id
              fullName
            }
            risk {
              id
            }
            createdAt
            updatedAt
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

// Takes IDs only, in order of creation, and FetchSoaIds returns them in that order.
const char* const kSoaIds = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      statesOfApplicability(first: $first, after: $after, orderBy: {field: CREATED_AT, direction: ASC}) {
        totalCount
        edges {
          node {
            id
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
// declaration does not nest: the framework is picked from its declaration.
cmdutil::RecordShape StatementRecord() {
  cmdutil::RecordShape statement = cmdutil::Pick(soa::statement::ApplicabilityStatementRecord(),
                                                 {"id", "applicability", "justification", "control.id", "updatedAt"});
  // The pick above must keep control.id, for that is what leaves a control field to find here; the
  // framework is then added beside the ID.
  auto control = std::ranges::find(statement, "control", &cmdutil::Field::name);
  control->fields.push_back(
      Record("framework", cmdutil::Pick(framework::FrameworkRecord(), {"id", "name", "updatedAt"})));
  return statement;
}

// The framework as the first page of its controls gives it.
const cmdutil::ViewDefinition kFrameworkView = {
    .document = kControls,
    .thing = "framework",
    .declared = &framework::FrameworkRecord(),
    .record = cmdutil::Pick(framework::FrameworkRecord(), {"id", "name", "description", "updatedAt"}),
    .sheet = nullptr,
};

// Shares its document with kFrameworkView: one answer serves both, the view taking the framework's
// own fields and this list the records under the connection. A field added to the record here has
// to be in kControls as well.
const cmdutil::ListDefinition kControlList = {
    .document = kControls,
    .things = "controls",
    .parent_type = "Framework",
    .parent_thing = "framework",
    .connection = "controls",
    .order_fields = {},
    .declared = &control::ControlRecord(),
    .record = cmdutil::Pick(control::ControlRecord(), {"id", "sectionTitle", "name", "description", "bestPractice",
                                                       "implemented", "notImplementedJustification", "updatedAt"}),
    .columns = {},
};

const cmdutil::ViewDefinition kSoaView = {
    .document = kStateOfApplicability,
    .thing = "statement of applicability",
    .declared = &soa::SoaRecord(),
    // Without an owner the profile names no party: the owner reads as null,
    // where the declaration reads it as an empty record.
    .record = cmdutil::WithNullable(cmdutil::Pick(soa::SoaRecord(), {"id", "name", "owner", "updatedAt"}), {"owner"}),
    .sheet = nullptr,
};

const cmdutil::ListDefinition kStatementList = {
    .document = kStatements,
    .things = "applicability statements",
    .parent_type = "StateOfApplicability",
    .parent_thing = "statement of applicability",
    .connection = "applicabilityStatements",
    .order_fields = {},
    .declared = &soa::statement::ApplicabilityStatementRecord(),
    .record = StatementRecord(),
    .columns = {},
};

// The organization as the first page of its risks gives it.
const cmdutil::ViewDefinition kOrganizationView = {
    .document = kRisks,
    .thing = "organization",
    .declared = &org::OrganizationRecord(),
    .record = cmdutil::Pick(org::OrganizationRecord(), {"id", "name", "updatedAt"}),
    .sheet = nullptr,
};

// Shares kRisks with kOrganizationView, so one answer gives both the organization and its first
// risks.
const cmdutil::ListDefinition kRiskList = {
    .document = kRisks,
    .things = "risks",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "risks",
    .order_fields = {},
    .declared = &risk::RiskRecord(),
    .record = cmdutil::Pick(
        risk::RiskRecord(),
        {"id", "name", "description", "category", "treatment", "note", "inherentLikelihood", "inherentImpact",
         "inherentRiskScore", "residualLikelihood", "residualImpact", "residualRiskScore", "owner", "updatedAt"}),
    .columns = {},
};

const cmdutil::ListDefinition kFindingList = {
    .document = kFindings,
    .things = "findings",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "findings",
    .order_fields = {},
    .declared = &finding::FindingRecord(),
    // Without an owner the finding names no party (as for a risk).
    .record = cmdutil::WithNullable(
        cmdutil::Pick(finding::FindingRecord(), {"id", "referenceId", "kind", "status", "priority", "description",
                                                 "source", "identifiedOn", "dueDate", "rootCause", "correctiveAction",
                                                 "effectivenessCheck", "owner", "risk.id", "createdAt", "updatedAt"}),
        {"owner"}),
    .columns = {},
};

const cmdutil::ListDefinition kSoaIdList = {
    .document = kSoaIds,
    .things = "statements of applicability",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "statesOfApplicability",
    .order_fields = {},
    .declared = &soa::SoaRecord(),
    .record = cmdutil::Pick(soa::SoaRecord(), {"id"}),
    .columns = {},
};

void AddDocument(command::Command& command, std::string_view document) {
  for (std::string_view listed : command.Documents) {
    // Comparing addresses is enough, as a query shared by a view and a list is the same constant:
    // kControls is listed once though kFrameworkView and kControlList both add it.
    if (listed.data() == document.data()) return;
  }
  command.Documents.push_back(document);
}

// Registers what a view reads in two places: __typename on the node itself, and the record's
// fields under the inline fragment for the declared type.
void AddViewReads(command::Command& command, const cmdutil::ViewDefinition& view) {
  AddDocument(command, view.document);
  cmdutil::AddRead(command, view.document, {"node"}, {Text("__typename")});
  cmdutil::AddRead(command, view.document, {"node", "... on " + view.declared->type}, view.record);
}

// What the list page reader takes from each page, as the list commands record it.
void AddListReads(command::Command& command, const cmdutil::ListDefinition& list) {
  AddDocument(command, list.document);
  cmdutil::AddRead(command, list.document, {"node"}, {Text("__typename")});
  // The path serves twice. As built it ends at the connection, where the count and page info are
  // read; with edges and node added it reaches the records. For findings that is node, ... on
  // Organization, findings, and then edges, node.
  std::vector<std::string> connection = {"node", "... on " + list.parent_type, list.connection};
  cmdutil::AddRead(command, list.document, connection,
                   {Int("totalCount"), Record("pageInfo", {cmdutil::Bool("hasNextPage"), NullableText("endCursor")})});
  connection.insert(connection.end(), {"edges", "node"});
  cmdutil::AddRead(command, list.document, std::move(connection), list.record);
}

// The pages of the list under the parent, each handed to `page` as soon as
// it is read, while the next is asked for already. Each answer is read as
// api::Paginate reads it, and fails as it does. `first` is the same on every
// page (the platform pages as it pleases), so that the prefetch's guess of
// the next request holds. `first_answer`, when given, reads the first answer
// (the whole body, its errors checked) before its records are.
Status ForEachPage(cmdutil::Session& session, const cmdutil::ListDefinition& list, const std::string& parent_id,
                   const std::function<void(RecordPage)>& page,
                   const std::function<Status(std::string_view body)>& first_answer = {}) {
  // INT32_MAX, 2147483647, is the largest value a GraphQL Int can hold, so each request asks for
  // as many records as the platform will put in one page.
  const api::Variables variables = {{"id", parent_id}, {"first", INT32_MAX}};
  if (Status sendable = api::CheckVariables(variables); !sendable) {
    return Fail(Wrap("cannot marshal GraphQL request", sendable.error()));
  }
  // The reader is given this vector for the pages' JSON text, and the loop takes each page from
  // its back.
  std::vector<std::string> pages;
  auto reader = cmdutil::ListPageReader::ForJSON(list, parent_id, pages);
  api::PagePrefetch prefetch(*session.client, std::string(list.document));
  api::PageWalk walk(variables);
  for (bool first = true;; first = false) {
    // Follow moves the walk's variables on at the end of a round, so each fetch after the first
    // asks for the page after the one just read.
    Result<std::string> body = prefetch.Fetch(walk.variables());
    if (!body) return Fail(body.error());
    reader.Begin(INT32_MAX);
    // The envelope reader passes the data straight to the list reader. Inside the lambda `first`
    // is the token that starts the data, not the loop's flag.
    auto errors =
        api::ReadEnvelope(*body, [&](json::Reader& data, const json::Token& first) { reader.ReadData(data, first); });
    if (!errors) return Fail(Wrap("cannot parse GraphQL response", errors.error()));
    // Errors reported by the server come before reader.End() is asked for its result, so the
    // server's message wins over a failure to read the data.
    if (Status answered = api::CheckErrors(*errors); !answered) return Fail(answered.error());
    // Runs before reader.End(), so a parent that cannot be read is reported in the parent's own
    // terms, and the caller has the parent before the first page of records.
    if (first && first_answer) {
      if (Status read = first_answer(*body); !read) return read;
    }
    Result<api::PageSummary> summary = reader.End();
    if (!summary) return Fail(Wrap("cannot parse response", summary.error()));
    const api::PageWalk::Step step = walk.Follow(summary->pageInfo, summary->edges == 0);
    // A dropped page is not handed on, whereas the last page is, and the walk stops after it. If
    // the first page is dropped, `page` is never called and the walk still succeeds.
    if (step == api::PageWalk::Step::kDrop) break;
    // Takes the text out and leaves an empty string behind, so a long walk does not keep the text
    // of pages already handed over.
    page(RecordPage{std::exchange(pages.back(), {})});
    if (step == api::PageWalk::Step::kLast) break;
  }
  return {};
}

// Reads the parent node of a list from the first answer of its walk, as
// cmdutil::FetchNode would from a request of its own (its errors too), and
// gives it without its __typename.
std::function<Status(std::string_view)> ParentReader(const cmdutil::ViewDefinition& view, const std::string& id,
                                                     std::function<void(Json)> parent) {
  // `view` and `id` are held by reference, so both must outlive the returned function. The callers
  // pass a namespace constant and an ID that lasts for the whole walk.
  return [&view, &id, parent = std::move(parent)](std::string_view body) -> Status {
    // Parses the body a second time, after ReadEnvelope in ForEachPage, but only for the first
    // page.
    auto envelope = api::ParseEnvelope(body);
    if (!envelope) return Fail(Wrap("cannot parse GraphQL response", envelope.error()));
    auto node = cmdutil::DecodeNode(envelope->data, view, id);
    if (!node) return Fail(node.error());
    node->erase("__typename");
    parent(std::move(*node));
    return {};
  };
}

// Every record of the list under the parent, as the JSON list output has
// them; `first_answer` as for ForEachPage.
Result<Json> FetchAll(cmdutil::Session& session, const cmdutil::ListDefinition& list, const std::string& parent_id,
                      const std::function<Status(std::string_view body)>& first_answer = {}) {
  // Later pages begin with a comma, so plain joining gives the elements of one array. If no text
  // was collected, RecordsOf still makes an empty array of it, not null.
  std::string text;
  auto read = ForEachPage(
      session, list, parent_id, [&](RecordPage page) { text += page.text; }, first_answer);
  if (!read) return Fail(read.error());
  return RecordsOf({std::move(text)});
}

Result<std::vector<std::string>> FetchIds(cmdutil::Session& session, const cmdutil::ListDefinition& list,
                                          const std::string& organization_id) {
  auto records = FetchAll(session, list, organization_id);
  if (!records) return Fail(records.error());
  std::vector<std::string> ids;
  for (const Json& record : *records) ids.push_back(record["id"].get<std::string>());
  return ids;
}

}  // namespace

void AddCatalogReads(command::Command& command) {
  AddViewReads(command, kFrameworkView);
  AddListReads(command, kControlList);
}

// The statements already carry their frameworks, so kControlList is registered for the controls
// and kFrameworkView is not needed, though the two share a document.
void AddApplicabilityReads(command::Command& command) {
  AddViewReads(command, kSoaView);
  AddListReads(command, kStatementList);
  AddListReads(command, kControlList);
}

// Covers ForEachFindingPage as well as FetchRiskRegister, so a command that uses both registers
// its reads with one call.
void AddRiskRegisterReads(command::Command& command) {
  AddViewReads(command, kOrganizationView);
  AddListReads(command, kRiskList);
  AddListReads(command, kFindingList);
}

void AddSoaListReads(command::Command& command) { AddListReads(command, kSoaIdList); }

namespace {

// The framework is kept as given. Coming from a statement, it has the id, name and updatedAt that
// kStatements asks for, but no description.
Result<FrameworkControls> FetchControlsOf(cmdutil::Session& session, Json framework) {
  auto controls = FetchAll(session, kControlList, framework["id"].get<std::string>());
  if (!controls) return Fail(controls.error());
  // The tokens are worked out from all the framework's controls together. The titles are copies,
  // so moving the controls into the result does not disturb them.
  std::vector<ControlTitle> titles;
  for (const Json& control : *controls) {
    titles.push_back({control["id"].get<std::string>(), control["sectionTitle"].get<std::string>()});
  }
  return FrameworkControls{std::move(framework), std::move(*controls), ControlTokens(titles)};
}

}  // namespace

Result<Applicability> FetchApplicability(cmdutil::Session& session, const std::string& soa_id) {
  auto soa = cmdutil::FetchNode(session, kSoaView, soa_id);
  if (!soa) return Fail(soa.error());
  soa->erase("__typename");
  auto statements = FetchAll(session, kStatementList, soa_id);
  if (!statements) return Fail(statements.error());
  Applicability applicability{std::move(*soa), std::move(*statements), {}};
  std::set<std::string> seen;
  for (const Json& statement : applicability.statements) {
    const Json& framework = statement["control"]["framework"];
    // Fetches once per framework, in the order the statements first name them: frameworks A, B, A
    // give catalogs for A and B. Without statements nothing is fetched and `frameworks` stays
    // empty.
    if (!seen.insert(framework["id"].get<std::string>()).second) continue;
    auto controls = FetchControlsOf(session, framework);
    if (!controls) return Fail(controls.error());
    applicability.frameworks.push_back(std::move(*controls));
  }
  return applicability;
}

Result<RiskRegister> FetchRiskRegister(cmdutil::Session& session, const std::string& organization_id) {
  // Filled by the ParentReader callback during the walk. A walk cannot succeed without reading a
  // first answer, so this is set whenever `risks` holds a value.
  Json organization;
  auto risks =
      FetchAll(session, kRiskList, organization_id,
               ParentReader(kOrganizationView, organization_id, [&](Json node) { organization = std::move(node); }));
  if (!risks) return Fail(risks.error());
  return RiskRegister{std::move(organization), std::move(*risks)};
}

Status ForEachFindingPage(cmdutil::Session& session, const std::string& organization_id,
                          const std::function<void(RecordPage)>& page) {
  // Passes no first_answer, since kFindings asks for nothing of the organization beyond its
  // findings.
  return ForEachPage(session, kFindingList, organization_id, page);
}

Status ForEachControlPage(cmdutil::Session& session, const std::string& framework_id,
                          const std::function<void(Json)>& framework, const std::function<void(RecordPage)>& page) {
  // ParentReader hands over the framework before the first call of `page`, so a caller can write
  // the catalog's own fields ahead of its controls. If the framework cannot be read, neither
  // callback runs.
  return ForEachPage(session, kControlList, framework_id, page, ParentReader(kFrameworkView, framework_id, framework));
}

Result<Json> RecordsOf(const RecordPage& page) {
  std::string_view elements = page.text;
  // A page after the first starts with the comma that would join it to the one before. Without
  // this step a page holding only F2 would read as [, {F2} ] and fail to parse.
  if (elements.starts_with(',')) elements.remove_prefix(1);
  std::string text;
  // The three extra characters are the opening bracket, the newline and the closing bracket.
  text.reserve(elements.size() + 3);
  text.append("[").append(elements).append("\n]");
  auto records = ParseRecords(text);
  if (!records) return Fail(Wrap("cannot parse response", records.error()));
  return records;
}

Result<std::vector<std::string>> FetchSoaIds(cmdutil::Session& session, const std::string& organization_id) {
  return FetchIds(session, kSoaIdList, organization_id);
}

}  // namespace vrn::cmd::oscal
