// The documents of an evidence package, each beside the shape of the record
// it reads: the whole of the type's declaration, so that a field declared
// for the views is in the package too. A reference to another record is its
// ID and the name a reader knows it by. The frameworks, controls, risks and
// findings come in the order the OSCAL documents list them, since those are
// made from the same pages.

#include "pkg/cmd/evidence/documents.h"

#include "pkg/cmd/auditlog/auditlog_record.h"
#include "pkg/cmd/cmdutil/record_type.h"
#include "pkg/cmd/context/context_record.h"
#include "pkg/cmd/control/control_record.h"
#include "pkg/cmd/finding/finding_record.h"
#include "pkg/cmd/framework/framework_record.h"
#include "pkg/cmd/org/org_record.h"
#include "pkg/cmd/risk/risk_record.h"
#include "pkg/cmd/soa/soa_record.h"
#include "pkg/cmd/soa/statement/statement_record.h"
#include "pkg/cmd/user/user_record.h"
#include "pkg/cmd/webhook/webhook_record.h"

namespace vrn::cmd::evidence {
namespace {

using cmdutil::Text;

// One page of an organization's frameworks, oldest first, which is also the order the catalogs are
// made in. As in the other lists, $first and $after choose the page, and pageInfo tells whether
// another follows and from which cursor. An ID of some other type still answers with its
// __typename, but the fragment then gives nothing.
const char* const kFrameworks = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      frameworks(first: $first, after: $after, orderBy: {field: CREATED_AT, direction: ASC}) {
        edges {
          node {
            id
            name
            description
            organization { id }
            createdAt
            updatedAt
          }
        }
        pageInfo { hasNextPage endCursor }
      }
    }
  }
}
)";

// Here $id is a framework, and the export walks this list once for each. The pages go to the
// framework's catalog as they come, so the order by section title reaches it too. The controls of
// all frameworks end up in one list, hence the framework's ID and name in each record.
const char* const kControls = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Framework {
      controls(first: $first, after: $after, orderBy: {field: SECTION_TITLE, direction: ASC}) {
        edges {
          node {
            id
            sectionTitle
            name
            description
            bestPractice
            implemented
            notImplementedJustification
            framework { id name }
            createdAt
            updatedAt
          }
        }
        pageInfo { hasNextPage endCursor }
      }
    }
  }
}
)";

// With no orderBy the pages come in the server's own order; the data files do not depend on it, as
// they are sorted by ID. The export keeps the IDs read here and asks for the applicability
// statements under each.
const char* const kStatementsOfApplicability = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      statesOfApplicability(first: $first, after: $after) {
        edges {
          node {
            id
            name
            owner { id fullName }
            organization { id }
            createdAt
            updatedAt
          }
        }
        pageInfo { hasNextPage endCursor }
      }
    }
  }
}
)";

// Here $id is a statement of applicability. Its ID and name are read again in each record because
// the children of all parents share one list.
const char* const kApplicabilityStatements = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on StateOfApplicability {
      applicabilityStatements(first: $first, after: $after) {
        edges {
          node {
            id
            applicability
            justification
            control { id sectionTitle name }
            stateOfApplicability { id name }
            createdAt
            updatedAt
          }
        }
        pageInfo { hasNextPage endCursor }
      }
    }
  }
}
)";

// Walked to its end before the findings on the same connection: the POA&M is started with the
// complete risks, then given the findings page by page.
const char* const kRisks = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      risks(first: $first, after: $after, orderBy: {field: CREATED_AT, direction: ASC}) {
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
            owner { id fullName }
            organization { id }
            createdAt
            updatedAt
          }
        }
        pageInfo { hasNextPage endCursor }
      }
    }
  }
}
)";

// The risk is only a reference, ID and name; its scores and treatment are in the risks' own list.
const char* const kFindings = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      findings(first: $first, after: $after, orderBy: {field: CREATED_AT, direction: ASC}) {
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
            owner { id fullName }
            risk { id name }
            organization { id }
            createdAt
            updatedAt
          }
        }
        pageInfo { hasNextPage endCursor }
      }
    }
  }
}
)";

// The schema calls these records profiles; the package calls them users.
const char* const kUsers = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      profiles(first: $first, after: $after) {
        edges {
          node {
            id
            fullName
            emailAddress
            state
            additionalEmailAddresses
            kind
            position
            contractStartDate
            contractEndDate
            organization { id }
            createdAt
            updatedAt
          }
        }
        pageInfo { hasNextPage endCursor }
      }
    }
  }
}
)";

const char* const kWebhookSubscriptions = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      webhookSubscriptions(first: $first, after: $after) {
        edges {
          node {
            id
            endpointUrl
            selectedEvents
            organization { id }
            createdAt
            updatedAt
          }
        }
        pageInfo { hasNextPage endCursor }
      }
    }
  }
}
)";

// The order is a variable here, where other lists fix theirs in the text or have none. It is
// nullable, so leaving it out is no error, but the server would then choose the order, and the
// walk's stop at the first entry before the period relies on newest first.
const char* const kAuditLogEntries = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: AuditLogEntryOrder) {
  node(id: $id) {
    __typename
    ... on Organization {
      auditLogEntries(first: $first, after: $after, orderBy: $orderBy) {
        edges {
          node {
            id
            actorId
            actorType
            action
            resourceType
            resourceId
            organization { id }
            createdAt
          }
        }
        pageInfo { hasNextPage endCursor }
      }
    }
  }
}
)";

// A single answer, with no paging. The context may be null, in which case the export adds no
// record to the context's list.
const char* const kOrganization = R"(
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Organization {
      id
      name
      createdAt
      updatedAt
      context {
        organizationId
        product
        architecture
        team
        processes
        customers
      }
    }
  }
}
)";

}  // namespace

const EvidenceList& Frameworks() {
  // Built on the first call, which the language makes safe from several threads, and the same
  // object ever after. The type names the spool and the data files and is the key the export finds
  // the records by, so no two lists may share one.
  static const EvidenceList list = {
      .type = "frameworks",
      .things = "frameworks",
      .document = kFrameworks,
      .parent_type = "Organization",
      .connection = "frameworks",
      .record = framework::FrameworkRecord().fields,
  };
  return list;
}

// parent_type and connection must be spelled as in the query: the export declares its reads at the
// path made from them, here node, "... on Framework", controls, edges, node.
const EvidenceList& Controls() {
  static const EvidenceList list = {
      .type = "controls",
      .things = "controls",
      .document = kControls,
      .parent_type = "Framework",
      .connection = "controls",
      .record = control::ControlRecord().fields,
  };
  return list;
}

const EvidenceList& StatementsOfApplicability() {
  // Three spellings of one thing: the type goes into file names, the things into the progress
  // line, and the connection is the schema's "statesOfApplicability".
  static const EvidenceList list = {
      .type = "statements-of-applicability",
      .things = "statements of applicability",
      .document = kStatementsOfApplicability,
      .parent_type = "Organization",
      .connection = "statesOfApplicability",
      // A missing owner reads as null, as in a finding, where the view
      // reads it as an empty record.
      .record = cmdutil::WithNullable(soa::SoaRecord().fields, {"owner"}),
  };
  return list;
}

const EvidenceList& ApplicabilityStatements() {
  static const EvidenceList list = {
      .type = "applicability-statements",
      .things = "applicability statements",
      .document = kApplicabilityStatements,
      .parent_type = "StateOfApplicability",
      .connection = "applicabilityStatements",
      // An unwritten justification reads as null, not as an empty text.
      .record = cmdutil::WithNullable(soa::statement::ApplicabilityStatementRecord().fields, {"justification"}),
  };
  return list;
}

// The progress counts are kept by `things`, so that text has to differ from list to list as well.
const EvidenceList& Risks() {
  static const EvidenceList list = {
      .type = "risks",
      .things = "risks",
      .document = kRisks,
      .parent_type = "Organization",
      .connection = "risks",
      .record = risk::RiskRecord().fields,
  };
  return list;
}

const EvidenceList& Findings() {
  static const EvidenceList list = {
      .type = "findings",
      .things = "findings",
      .document = kFindings,
      .parent_type = "Organization",
      .connection = "findings",
      // A missing owner reads as null, where the view reads it as an empty
      // record.
      .record = cmdutil::WithNullable(finding::FindingRecord().fields, {"owner"}),
  };
  return list;
}

// The type gives data/users.json and data/users.csv, while the answer is read at "profiles".
const EvidenceList& Users() {
  static const EvidenceList list = {
      .type = "users",
      .things = "users",
      .document = kUsers,
      .parent_type = "Organization",
      .connection = "profiles",
      .record = user::UserRecord().fields,
  };
  return list;
}

const EvidenceList& WebhookSubscriptions() {
  static const EvidenceList list = {
      .type = "webhook-subscriptions",
      .things = "webhook subscriptions",
      .document = kWebhookSubscriptions,
      .parent_type = "Organization",
      .connection = "webhookSubscriptions",
      .record = webhook::WebhookSubscriptionRecord().fields,
  };
  return list;
}

// The export knows this list by its address when it applies the period, so callers must pass on
// this reference; a copy would be walked without the period.
const EvidenceList& AuditLogEntries() {
  static const EvidenceList list = {
      .type = "audit-log-entries",
      .things = "audit log entries",
      .document = kAuditLogEntries,
      .parent_type = "Organization",
      .connection = "auditLogEntries",
      .record = auditlog::AuditLogEntryRecord().fields,
  };
  return list;
}

// Takes $id alone. The view is of a string literal and stays valid for the whole run.
std::string_view OrganizationDocument() { return kOrganization; }

// The node's type, that the answer is checked by, then the declaration.
const cmdutil::RecordShape& OrganizationRecord() {
  static const cmdutil::RecordShape shape = [] {
    // __typename has to stay the first field, and the only one added: the export command skips
    // exactly one from the front to get the organization's own fields.
    cmdutil::RecordShape fields = {Text("__typename")};
    fields.insert(fields.end(), org::OrganizationRecord().fields.begin(), org::OrganizationRecord().fields.end());
    return fields;
  }();
  return shape;
}

// The query reads no ID of the context itself, so organizationId is what ties the record to its
// organization.
const cmdutil::RecordShape& ContextRecord() { return context::ContextWithOrganizationId(); }

// The export makes one spool and one collection for each list named here, and looks them up by
// type when it walks. A list walked but not named here would make that lookup throw, and one named
// here also needs a walk of its own in the export. The pointers are to the static objects above,
// so they are not null and need no freeing.
std::vector<const EvidenceList*> AllLists() {
  return {&Frameworks(), &Controls(), &StatementsOfApplicability(), &ApplicabilityStatements(), &Risks(),
          &Findings(),   &Users(),    &WebhookSubscriptions(),      &AuditLogEntries()};
}

}  // namespace vrn::cmd::evidence
