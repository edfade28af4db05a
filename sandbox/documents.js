'use strict';
// Every GraphQL document the vrn client sends, in the client's own layout (a
// leading line break, two spaces of indentation per level, a closing line
// break), with example variables over the demo seed's fixtures. The
// platform's schemas must accept each one: check-documents.js and the tests
// validate and run them all.
//
// Each entry: { name, schema, query, variables(fixtures) }.

const CONSOLE = 'console';
const CONNECT = 'connect';

const documents = [
  // The raw API command's help examples.
  {
    name: 'api: viewer (console)',
    schema: CONSOLE,
    query: 'query { viewer { id email } }',
    variables: () => undefined,
  },
  {
    name: 'api: create risk',
    schema: CONSOLE,
    query: 'mutation($input: CreateRiskInput!) { createRisk(input: $input) { riskEdge { node { id } } } }',
    variables: (f) => ({
      input: { organizationId: f.organizationId, name: 'Test', category: 'Operational', treatment: 'ACCEPTED', inherentLikelihood: 3, inherentImpact: 3 },
    }),
  },
  {
    name: 'api: viewer (connect)',
    schema: CONNECT,
    query: 'query { viewer { id email } }',
    variables: () => undefined,
  },
  {
    name: 'api: viewer id from stdin',
    schema: CONSOLE,
    query: '{ viewer { id } }\n',
    variables: () => undefined,
  },

  // Frameworks.
  {
    name: 'framework list',
    schema: CONSOLE,
    query: `
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: FrameworkOrder) {
  node(id: $id) {
    __typename
    ... on Organization {
      frameworks(first: $first, after: $after, orderBy: $orderBy) {
        totalCount
        edges {
          node {
            id
            name
            description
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
`,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'CREATED_AT', direction: 'DESC' } }),
  },
  {
    name: 'framework create',
    schema: CONSOLE,
    query: `
mutation($input: CreateFrameworkInput!) {
  createFramework(input: $input) {
    frameworkEdge {
      node {
        id
        name
        description
      }
    }
  }
}
`,
    variables: (f) => ({ input: { organizationId: f.organizationId, name: 'ISO 27701', description: 'Privacy information management' } }),
  },
  {
    name: 'framework view',
    schema: CONSOLE,
    query: `
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Framework {
      id
      name
      description
      createdAt
      updatedAt
    }
  }
}
`,
    variables: (f) => ({ id: f.frameworks.iso27001 }),
  },
  {
    name: 'framework update',
    schema: CONSOLE,
    query: `
mutation($input: UpdateFrameworkInput!) {
  updateFramework(input: $input) {
    framework {
      id
      name
      description
    }
  }
}
`,
    variables: (f) => ({ input: { id: f.frameworks.gdpr, description: null } }),
  },
  {
    name: 'framework delete',
    schema: CONSOLE,
    query: `
mutation($input: DeleteFrameworkInput!) {
  deleteFramework(input: $input) {
    deletedFrameworkId
  }
}
`,
    variables: (f) => ({ input: { frameworkId: f.frameworks.soc2 } }),
  },

  // Controls.
  {
    name: 'control list',
    schema: CONSOLE,
    query: `
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: ControlOrder, $filter: ControlFilter) {
  node(id: $id) {
    __typename
    ... on Framework {
      controls(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
        totalCount
        edges {
          node {
            id
            sectionTitle
            name
            description
            bestPractice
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
`,
    variables: (f) => ({ id: f.frameworks.iso27001, first: 30, orderBy: { field: 'SECTION_TITLE', direction: 'ASC' }, filter: { query: 'access' } }),
  },
  {
    name: 'control create',
    schema: CONSOLE,
    query: `
mutation($input: CreateControlInput!) {
  createControl(input: $input) {
    controlEdge {
      node {
        id
        sectionTitle
        name
        description
        bestPractice
        implemented
        notImplementedJustification
      }
    }
  }
}
`,
    variables: (f) => ({
      input: { frameworkId: f.frameworks.iso27001, sectionTitle: 'A.5.7', name: 'Threat intelligence', bestPractice: false, implemented: 'NOT_IMPLEMENTED', notImplementedJustification: 'Planned for next year' },
    }),
  },
  {
    name: 'control view',
    schema: CONSOLE,
    query: `
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Control {
      id
      sectionTitle
      name
      description
      bestPractice
      framework {
        id
        name
      }
      createdAt
      updatedAt
    }
  }
}
`,
    variables: (f) => ({ id: f.controls.accessControl }),
  },
  {
    name: 'control update',
    schema: CONSOLE,
    query: `
mutation($input: UpdateControlInput!) {
  updateControl(input: $input) {
    control {
      id
      sectionTitle
      name
      description
      bestPractice
      implemented
      notImplementedJustification
    }
  }
}
`,
    variables: (f) => ({ input: { id: f.controls.backup, bestPractice: true, implemented: 'IMPLEMENTED', notImplementedJustification: null } }),
  },
  {
    name: 'control delete',
    schema: CONSOLE,
    query: `
mutation($input: DeleteControlInput!) {
  deleteControl(input: $input) {
    deletedControlId
  }
}
`,
    variables: (f) => ({ input: { controlId: f.controls.cloud } }),
  },

  // Risks.
  {
    name: 'risk list',
    schema: CONSOLE,
    query: `
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: RiskOrder, $filter: RiskFilter) {
  node(id: $id) {
    __typename
    ... on Organization {
      risks(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
        totalCount
        edges {
          node {
            id
            name
            category
            treatment
            inherentRiskScore
            residualRiskScore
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
`,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'INHERENT_RISK_SCORE', direction: 'DESC' }, filter: { query: 'data breach' } }),
  },
  {
    name: 'risk create',
    schema: CONSOLE,
    query: `
mutation($input: CreateRiskInput!) {
  createRisk(input: $input) {
    riskEdge {
      node {
        id
        name
        category
        treatment
        inherentLikelihood
        inherentImpact
        inherentRiskScore
        residualLikelihood
        residualImpact
        residualRiskScore
      }
    }
  }
}
`,
    variables: (f) => ({
      input: {
        organizationId: f.organizationId,
        name: 'Data breach',
        category: 'Security',
        treatment: 'MITIGATED',
        inherentLikelihood: 3,
        inherentImpact: 4,
        residualLikelihood: 2,
        residualImpact: 2,
        description: 'Leak of customer data',
        note: 'Review yearly',
        ownerId: f.profiles.priya,
      },
    }),
  },
  {
    name: 'risk view',
    schema: CONSOLE,
    query: `
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Risk {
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
      createdAt
      updatedAt
    }
  }
}
`,
    variables: (f) => ({ id: f.risks.dataBreach }),
  },
  {
    name: 'risk update',
    schema: CONSOLE,
    query: `
mutation($input: UpdateRiskInput!) {
  updateRisk(input: $input) {
    risk {
      id
      name
      category
      treatment
      inherentRiskScore
      residualRiskScore
    }
  }
}
`,
    variables: (f) => ({ input: { id: f.risks.cloudOutage, treatment: 'ACCEPTED', residualImpact: 4, note: '', ownerId: null } }),
  },
  {
    name: 'risk delete',
    schema: CONSOLE,
    query: `
mutation($input: DeleteRiskInput!) {
  deleteRisk(input: $input) {
    deletedRiskId
  }
}
`,
    variables: (f) => ({ input: { riskId: f.risks.vendorLockIn } }),
  },

  // Findings.
  {
    name: 'finding list',
    schema: CONSOLE,
    query: `
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: FindingOrder, $filter: FindingFilter) {
  node(id: $id) {
    __typename
    ... on Organization {
      findings(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
        totalCount
        edges {
          node {
            id
            referenceId
            kind
            status
            priority
            dueDate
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
`,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'DUE_DATE', direction: 'ASC' }, filter: { kind: 'MINOR_NONCONFORMITY' } }),
  },
  {
    name: 'finding create',
    schema: CONSOLE,
    query: `
mutation($input: CreateFindingInput!) {
  createFinding(input: $input) {
    findingEdge {
      node {
        id
        referenceId
        kind
        status
        priority
      }
    }
  }
}
`,
    variables: (f) => ({
      input: {
        organizationId: f.organizationId,
        kind: 'MINOR_NONCONFORMITY',
        status: 'OPEN',
        priority: 'HIGH',
        description: 'Offboarding checklist skipped',
        source: 'HR audit',
        identifiedOn: '2024-03-01T09:00:00Z',
        rootCause: 'Manual process',
        correctiveAction: 'Automate offboarding',
        ownerId: f.profiles.marcus,
        dueDate: '2024-06-30T17:00:00Z',
        riskId: f.risks.dataBreach,
        effectivenessCheck: 'Sample ten leavers',
      },
    }),
  },
  {
    name: 'finding view',
    schema: CONSOLE,
    query: `
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Finding {
      id
      referenceId
      kind
      description
      source
      identifiedOn
      rootCause
      correctiveAction
      owner {
        id
        fullName
      }
      dueDate
      status
      priority
      risk {
        id
        name
      }
      effectivenessCheck
      createdAt
      updatedAt
    }
  }
}
`,
    variables: (f) => ({ id: f.findings.accessReviews }),
  },
  {
    name: 'finding update',
    schema: CONSOLE,
    query: `
mutation($input: UpdateFindingInput!) {
  updateFinding(input: $input) {
    finding {
      id
      referenceId
      kind
      status
      priority
    }
  }
}
`,
    variables: (f) => ({ input: { id: f.findings.accessReviews, status: 'IN_PROGRESS', riskId: null, ownerId: f.profiles.priya, dueDate: null } }),
  },
  {
    name: 'finding delete',
    schema: CONSOLE,
    query: `
mutation($input: DeleteFindingInput!) {
  deleteFinding(input: $input) {
    deletedFindingId
  }
}
`,
    variables: (f) => ({ input: { findingId: f.findings.passwordPolicy } }),
  },

  // Statements of applicability.
  {
    name: 'soa list',
    schema: CONSOLE,
    query: `
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: StateOfApplicabilityOrder) {
  node(id: $id) {
    __typename
    ... on Organization {
      statesOfApplicability(first: $first, after: $after, orderBy: $orderBy) {
        totalCount
        edges {
          node {
            id
            name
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
`,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'NAME', direction: 'ASC' } }),
  },
  {
    name: 'soa create',
    schema: CONSOLE,
    query: `
mutation($input: CreateStateOfApplicabilityInput!) {
  createStateOfApplicability(input: $input) {
    stateOfApplicabilityEdge {
      node {
        id
        name
        createdAt
      }
    }
  }
}
`,
    variables: (f) => ({ input: { organizationId: f.organizationId, name: 'ISO 27001 SoA 2025', ownerId: f.profiles.dana } }),
  },
  {
    name: 'soa view',
    schema: CONSOLE,
    query: `
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on StateOfApplicability {
      id
      name
      owner {
        ... on PeopleProfile {
          id
          fullName
        }
      }
      createdAt
      updatedAt
    }
  }
}
`,
    variables: (f) => ({ id: f.soas.iso }),
  },
  {
    name: 'soa update',
    schema: CONSOLE,
    query: `
mutation($input: UpdateStateOfApplicabilityInput!) {
  updateStateOfApplicability(input: $input) {
    stateOfApplicability {
      id
      name
    }
  }
}
`,
    variables: (f) => ({ input: { id: f.soas.iso, name: 'ISO 27001 SoA 2024 (rev. 2)', ownerId: null } }),
  },
  {
    name: 'soa delete',
    schema: CONSOLE,
    query: `
mutation($input: DeleteStateOfApplicabilityInput!) {
  deleteStateOfApplicability(input: $input) {
    deletedStateOfApplicabilityId
  }
}
`,
    variables: (f) => ({ input: { stateOfApplicabilityId: f.soas.soc2 } }),
  },

  // Applicability statements.
  {
    name: 'soa statement list',
    schema: CONSOLE,
    query: `
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: ApplicabilityStatementOrder) {
  node(id: $id) {
    __typename
    ... on StateOfApplicability {
      applicabilityStatements(first: $first, after: $after, orderBy: $orderBy) {
        totalCount
        edges {
          node {
            id
            applicability
            justification
            control {
              id
              sectionTitle
              name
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
`,
    variables: (f) => ({ id: f.soas.iso, first: 30, orderBy: { field: 'CONTROL_SECTION_TITLE', direction: 'ASC' } }),
  },
  {
    name: 'soa statement add',
    schema: CONSOLE,
    query: `
mutation($input: CreateApplicabilityStatementInput!) {
  createApplicabilityStatement(input: $input) {
    applicabilityStatementEdge {
      node {
        id
        applicability
        justification
        control {
          id
          sectionTitle
          name
        }
      }
    }
  }
}
`,
    variables: (f) => ({ input: { stateOfApplicabilityId: f.soas.soc2, controlId: f.controls.logicalAccess, applicability: false, justification: 'Not in scope' } }),
  },
  {
    name: 'soa statement update',
    schema: CONSOLE,
    query: `
mutation($input: UpdateApplicabilityStatementInput!) {
  updateApplicabilityStatement(input: $input) {
    applicabilityStatement {
      id
      applicability
      justification
      control {
        id
        sectionTitle
        name
      }
    }
  }
}
`,
    variables: (f) => ({ input: { applicabilityStatementId: f.statements.backup, applicability: false, justification: '' } }),
  },
  {
    name: 'soa statement remove',
    schema: CONSOLE,
    query: `
mutation($input: DeleteApplicabilityStatementInput!) {
  deleteApplicabilityStatement(input: $input) {
    deletedApplicabilityStatementId
  }
}
`,
    variables: (f) => ({ input: { applicabilityStatementId: f.statements.cloud } }),
  },

  // Webhook subscriptions.
  {
    name: 'webhook list',
    schema: CONSOLE,
    query: `
query($first: Int, $after: CursorKey, $orderBy: WebhookSubscriptionOrder) {
  viewer {
    organization {
      webhookSubscriptions(first: $first, after: $after, orderBy: $orderBy) {
        totalCount
        edges {
          node {
            id
            endpointUrl
            selectedEvents
            createdAt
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
`,
    variables: () => ({ first: 30, orderBy: { field: 'CREATED_AT', direction: 'DESC' } }),
  },
  {
    name: 'webhook create',
    schema: CONSOLE,
    query: `
mutation($input: CreateWebhookSubscriptionInput!) {
  createWebhookSubscription(input: $input) {
    webhookSubscriptionEdge {
      node {
        id
        endpointUrl
        selectedEvents
      }
    }
  }
}
`,
    variables: (f) => ({ input: { organizationId: f.organizationId, endpointUrl: 'https://example.com/webhooks/varnu', selectedEvents: ['MEETING_CREATED', 'VENDOR_CREATED'] } }),
  },
  {
    name: 'webhook view',
    schema: CONSOLE,
    query: `
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on WebhookSubscription {
      id
      endpointUrl
      selectedEvents
      createdAt
      updatedAt
    }
  }
}
`,
    variables: (f) => ({ id: f.webhooks.meetings }),
  },
  {
    name: 'webhook update',
    schema: CONSOLE,
    query: `
mutation($input: UpdateWebhookSubscriptionInput!) {
  updateWebhookSubscription(input: $input) {
    webhookSubscription {
      id
      endpointUrl
      selectedEvents
    }
  }
}
`,
    variables: (f) => ({ input: { id: f.webhooks.vendors, selectedEvents: ['VENDOR_CREATED', 'VENDOR_UPDATED', 'VENDOR_DELETED'] } }),
  },
  {
    name: 'webhook delete',
    schema: CONSOLE,
    query: `
mutation($input: DeleteWebhookSubscriptionInput!) {
  deleteWebhookSubscription(input: $input) {
    deletedWebhookSubscriptionId
  }
}
`,
    variables: (f) => ({ input: { webhookSubscriptionId: f.webhooks.meetings } }),
  },

  // Webhook events.
  {
    name: 'webhook event list',
    schema: CONSOLE,
    query: `
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: WebhookEventOrder) {
  node(id: $id) {
    __typename
    ... on WebhookSubscription {
      events(first: $first, after: $after, orderBy: $orderBy) {
        totalCount
        edges {
          node {
            id
            status
            createdAt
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
`,
    variables: (f) => ({ id: f.webhooks.meetings, first: 30, orderBy: { field: 'CREATED_AT', direction: 'ASC' } }),
  },

  // Organizations and context.
  {
    name: 'org list',
    schema: CONNECT,
    query: `
query($first: Int, $after: CursorKey, $orderBy: ProfileOrder, $filter: ProfileFilter) {
  viewer {
    profiles(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
      totalCount
      edges {
        node {
          id
          state
          organization {
            id
            name
          }
          membership {
            role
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
`,
    variables: () => ({ first: 30, filter: { state: 'ACTIVE' } }),
  },
  {
    name: 'context get',
    schema: CONSOLE,
    query: `
query($id: ID!) {
  node(id: $id) {
    ... on Organization {
      id
      name
      context {
        product
        architecture
        team
        processes
        customers
      }
    }
  }
}
`,
    variables: (f) => ({ id: f.organizationId }),
  },
  {
    name: 'context update',
    schema: CONSOLE,
    query: `
mutation($input: UpdateOrganizationContextInput!) {
  updateOrganizationContext(input: $input) {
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
`,
    variables: (f) => ({ input: { organizationId: f.organizationId, architecture: 'Monolith deployed on AWS ECS', team: '' } }),
  },

  // Users.
  {
    name: 'user list',
    schema: CONSOLE,
    query: `
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: ProfileOrder, $filter: ProfileFilter) {
  node(id: $id) {
    __typename
    ... on Organization {
      profiles(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
        totalCount
        edges {
          node {
            id
            fullName
            emailAddress
            state
            kind
            position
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
`,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'KIND', direction: 'ASC' }, filter: { excludeContractEnded: true } }),
  },
  {
    name: 'user view',
    schema: CONSOLE,
    query: `
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Profile {
      id
      fullName
      emailAddress
      state
      additionalEmailAddresses
      kind
      position
      contractStartDate
      contractEndDate
      createdAt
      updatedAt
    }
  }
}
`,
    variables: (f) => ({ id: f.profiles.priya }),
  },

  // Audit log.
  {
    name: 'audit-log list',
    schema: CONSOLE,
    query: `
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: AuditLogEntryOrder, $filter: AuditLogEntryFilter) {
  node(id: $id) {
    __typename
    ... on Organization {
      auditLogEntries(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
        totalCount
        edges {
          node {
            id
            actorId
            actorType
            action
            resourceType
            resourceId
            createdAt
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
`,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'CREATED_AT', direction: 'DESC' }, filter: { action: 'core:vendor:create', resourceType: 'Vendor' } }),
  },
  {
    name: 'audit-log view',
    schema: CONSOLE,
    query: `
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on AuditLogEntry {
      id
      actorId
      actorType
      action
      resourceType
      resourceId
      createdAt
    }
  }
}
`,
    variables: (f) => ({ id: f.auditLogEntryIds[0] }),
  },

  // Document version content.
  {
    name: 'document-version update-content',
    schema: CONSOLE,
    query: `
mutation($input: UpdateDocumentVersionContentInput!) {
  updateDocumentVersionContent(input: $input) {
    content
  }
}
`,
    variables: (f) => ({
      input: {
        id: f.documentVersions.securityPolicy,
        content: '{"type":"doc","content":[{"type":"heading","content":[{"type":"text","text":"Hello"}],"attrs":{"level":1}}]}',
      },
    }),
  },
];

module.exports = { documents };
