// The documents of an evidence package, each beside the shape of the record
// it reads: every field the platform gives the type. A reference to another
// record is its ID and the name a reader knows it by.

#include "pkg/cmd/evidence/documents.h"

namespace vrn::cmd::evidence {
namespace {

using cmdutil::Bool;
using cmdutil::Int;
using cmdutil::NullableRecord;
using cmdutil::NullableText;
using cmdutil::Record;
using cmdutil::Text;
using cmdutil::TextList;

const char* const kFrameworks = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      frameworks(first: $first, after: $after) {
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

const char* const kControls = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Framework {
      controls(first: $first, after: $after) {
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
            control { id sectionTitle }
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

const char* const kRisks = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      risks(first: $first, after: $after) {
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

const char* const kFindings = R"(
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      findings(first: $first, after: $after) {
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

const cmdutil::Field kOrganizationReference = Record("organization", {Text("id")});

}  // namespace

const EvidenceList& Frameworks() {
  static const EvidenceList list = {
      .type = "frameworks",
      .things = "frameworks",
      .document = kFrameworks,
      .parent_type = "Organization",
      .connection = "frameworks",
      .record = {Text("id"), Text("name"), NullableText("description"), kOrganizationReference, Text("createdAt"),
                 Text("updatedAt")},
  };
  return list;
}

const EvidenceList& Controls() {
  static const EvidenceList list = {
      .type = "controls",
      .things = "controls",
      .document = kControls,
      .parent_type = "Framework",
      .connection = "controls",
      .record = {Text("id"), Text("sectionTitle"), Text("name"), NullableText("description"), Bool("bestPractice"),
                 Text("implemented"), NullableText("notImplementedJustification"),
                 Record("framework", {Text("id"), Text("name")}), Text("createdAt"), Text("updatedAt")},
  };
  return list;
}

const EvidenceList& StatementsOfApplicability() {
  static const EvidenceList list = {
      .type = "statements-of-applicability",
      .things = "statements of applicability",
      .document = kStatementsOfApplicability,
      .parent_type = "Organization",
      .connection = "statesOfApplicability",
      .record = {Text("id"), Text("name"), NullableRecord("owner", {Text("id"), Text("fullName")}),
                 kOrganizationReference, Text("createdAt"), Text("updatedAt")},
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
      .record = {Text("id"), Bool("applicability"), NullableText("justification"),
                 Record("control", {Text("id"), Text("sectionTitle")}),
                 Record("stateOfApplicability", {Text("id"), Text("name")}), Text("createdAt"), Text("updatedAt")},
  };
  return list;
}

const EvidenceList& Risks() {
  static const EvidenceList list = {
      .type = "risks",
      .things = "risks",
      .document = kRisks,
      .parent_type = "Organization",
      .connection = "risks",
      .record = {Text("id"), Text("name"), NullableText("description"), Text("category"), Text("treatment"),
                 Text("note"), Int("inherentLikelihood"), Int("inherentImpact"), Int("inherentRiskScore"),
                 Int("residualLikelihood"), Int("residualImpact"), Int("residualRiskScore"),
                 NullableRecord("owner", {Text("id"), Text("fullName")}), kOrganizationReference, Text("createdAt"),
                 Text("updatedAt")},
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
      .record = {Text("id"), Text("referenceId"), Text("kind"), Text("status"), Text("priority"),
                 NullableText("description"), NullableText("source"), NullableText("identifiedOn"),
                 NullableText("dueDate"), NullableText("rootCause"), NullableText("correctiveAction"),
                 NullableText("effectivenessCheck"), NullableRecord("owner", {Text("id"), Text("fullName")}),
                 NullableRecord("risk", {Text("id"), Text("name")}), kOrganizationReference, Text("createdAt"),
                 Text("updatedAt")},
  };
  return list;
}

const EvidenceList& Users() {
  static const EvidenceList list = {
      .type = "users",
      .things = "users",
      .document = kUsers,
      .parent_type = "Organization",
      .connection = "profiles",
      .record = {Text("id"), Text("fullName"), Text("emailAddress"), Text("state"),
                 TextList("additionalEmailAddresses"), NullableText("kind"), NullableText("position"),
                 NullableText("contractStartDate"), NullableText("contractEndDate"), kOrganizationReference,
                 Text("createdAt"), Text("updatedAt")},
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
      .record = {Text("id"), Text("endpointUrl"), TextList("selectedEvents"), kOrganizationReference, Text("createdAt"),
                 Text("updatedAt")},
  };
  return list;
}

const EvidenceList& AuditLogEntries() {
  static const EvidenceList list = {
      .type = "audit-log-entries",
      .things = "audit log entries",
      .document = kAuditLogEntries,
      .parent_type = "Organization",
      .connection = "auditLogEntries",
      .record = {Text("id"), Text("actorId"), Text("actorType"), Text("action"), Text("resourceType"),
                 Text("resourceId"), kOrganizationReference, Text("createdAt")},
  };
  return list;
}

std::string_view OrganizationDocument() { return kOrganization; }

const cmdutil::RecordShape& OrganizationRecord() {
  static const cmdutil::RecordShape shape = {Text("__typename"), Text("id"), Text("name"), Text("createdAt"),
                                             Text("updatedAt")};
  return shape;
}

const cmdutil::RecordShape& ContextRecord() {
  static const cmdutil::RecordShape shape = {Text("organizationId"),       NullableText("product"),
                                             NullableText("architecture"), NullableText("team"),
                                             NullableText("processes"),    NullableText("customers")};
  return shape;
}

std::vector<const EvidenceList*> AllLists() {
  return {&Frameworks(), &Controls(), &StatementsOfApplicability(), &ApplicabilityStatements(), &Risks(),
          &Findings(),   &Users(),    &WebhookSubscriptions(),      &AuditLogEntries()};
}

}  // namespace vrn::cmd::evidence
