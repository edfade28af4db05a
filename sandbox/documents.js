'use strict';
// The GraphQL documents of the vrn client, with example variables over the
// demo seed's fixtures. The texts come from vrn itself: `vrn __documents`
// lists every document each command sends, so what check-documents.js and
// the tests validate and run is what vrn sends. This file gives, for each
// command, the schema it talks to and the variables to run its document
// with; a command without an entry here, or an entry for a command that
// sends nothing, fails the checks.

const path = require('node:path');
const { execFileSync } = require('node:child_process');

const CONSOLE = 'console';
const CONNECT = 'connect';

// vrn as the end-to-end tests find it.
const VRN = process.env.VRN_BIN || path.resolve(__dirname, '../build/vrn');

// The raw API command's help examples: vrn sends whatever it is given, so
// these texts are the examples' own.
const API_EXAMPLES = [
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
];

// The look-up of a person flag's e-mail address or @me, which the commands
// with such a flag list after their own document.
const PEOPLE = {
  schema: CONSOLE,
  variables: (f) => ({ id: f.organizationId, first: 100 }),
};

// By command path, as `vrn __documents` names them; a list holds one example
// per document of a command that sends several.
const EXAMPLES = {
  // Frameworks.
  'vrn framework list': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'CREATED_AT', direction: 'DESC' } }),
  },
  'vrn framework create': {
    schema: CONSOLE,
    variables: (f) => ({ input: { organizationId: f.organizationId, name: 'ISO 27701', description: 'Privacy information management' } }),
  },
  'vrn framework view': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.frameworks.iso27001 }),
  },
  'vrn framework update': {
    schema: CONSOLE,
    variables: (f) => ({ input: { id: f.frameworks.gdpr, description: null } }),
  },
  'vrn framework delete': {
    schema: CONSOLE,
    variables: (f) => ({ input: { frameworkId: f.frameworks.soc2 } }),
  },

  // Controls.
  'vrn control list': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.frameworks.iso27001, first: 30, orderBy: { field: 'SECTION_TITLE', direction: 'ASC' }, filter: { query: 'access' } }),
  },
  'vrn control create': {
    schema: CONSOLE,
    variables: (f) => ({
      input: { frameworkId: f.frameworks.iso27001, sectionTitle: 'A.5.7', name: 'Threat intelligence', bestPractice: false, implemented: 'NOT_IMPLEMENTED', notImplementedJustification: 'Planned for next year' },
    }),
  },
  'vrn control view': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.controls.accessControl }),
  },
  'vrn control update': {
    schema: CONSOLE,
    variables: (f) => ({ input: { id: f.controls.backup, bestPractice: true, implemented: 'IMPLEMENTED', notImplementedJustification: null } }),
  },
  'vrn control delete': {
    schema: CONSOLE,
    variables: (f) => ({ input: { controlId: f.controls.cloud } }),
  },

  // Risks.
  'vrn risk list': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'INHERENT_RISK_SCORE', direction: 'DESC' }, filter: { query: 'data breach' } }),
  },
  'vrn risk create': [
    {
      schema: CONSOLE,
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
    PEOPLE,
  ],
  'vrn risk view': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.risks.dataBreach }),
  },
  'vrn risk update': [
    {
      schema: CONSOLE,
      variables: (f) => ({ input: { id: f.risks.cloudOutage, treatment: 'ACCEPTED', residualImpact: 4, note: '', ownerId: null } }),
    },
    PEOPLE,
  ],
  'vrn risk delete': {
    schema: CONSOLE,
    variables: (f) => ({ input: { riskId: f.risks.vendorLockIn } }),
  },

  // Findings.
  'vrn finding list': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'DUE_DATE', direction: 'ASC' }, filter: { kind: 'MINOR_NONCONFORMITY' } }),
  },
  'vrn finding create': [
    {
      schema: CONSOLE,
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
    PEOPLE,
  ],
  'vrn finding view': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.findings.accessReviews }),
  },
  'vrn finding update': [
    {
      schema: CONSOLE,
      variables: (f) => ({ input: { id: f.findings.accessReviews, status: 'IN_PROGRESS', riskId: null, ownerId: f.profiles.priya, dueDate: null } }),
    },
    PEOPLE,
  ],
  'vrn finding delete': {
    schema: CONSOLE,
    variables: (f) => ({ input: { findingId: f.findings.passwordPolicy } }),
  },

  // Statements of applicability.
  'vrn soa list': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'NAME', direction: 'ASC' } }),
  },
  'vrn soa create': [
    {
      schema: CONSOLE,
      variables: (f) => ({ input: { organizationId: f.organizationId, name: 'ISO 27001 SoA 2025', ownerId: f.profiles.dana } }),
    },
    PEOPLE,
  ],
  'vrn soa view': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.soas.iso }),
  },
  'vrn soa update': [
    {
      schema: CONSOLE,
      variables: (f) => ({ input: { id: f.soas.iso, name: 'ISO 27001 SoA 2024 (rev. 2)', ownerId: null } }),
    },
    PEOPLE,
  ],
  'vrn soa delete': {
    schema: CONSOLE,
    variables: (f) => ({ input: { stateOfApplicabilityId: f.soas.soc2 } }),
  },

  // Applicability statements.
  'vrn soa statement list': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.soas.iso, first: 30, orderBy: { field: 'CONTROL_SECTION_TITLE', direction: 'ASC' } }),
  },
  'vrn soa statement add': {
    schema: CONSOLE,
    variables: (f) => ({ input: { stateOfApplicabilityId: f.soas.soc2, controlId: f.controls.logicalAccess, applicability: false, justification: 'Not in scope' } }),
  },
  'vrn soa statement update': {
    schema: CONSOLE,
    variables: (f) => ({ input: { applicabilityStatementId: f.statements.backup, applicability: false, justification: '' } }),
  },
  'vrn soa statement remove': {
    schema: CONSOLE,
    variables: (f) => ({ input: { applicabilityStatementId: f.statements.cloud } }),
  },

  // Webhook subscriptions.
  'vrn webhook list': {
    schema: CONSOLE,
    variables: () => ({ first: 30, orderBy: { field: 'CREATED_AT', direction: 'DESC' } }),
  },
  'vrn webhook create': {
    schema: CONSOLE,
    variables: (f) => ({ input: { organizationId: f.organizationId, endpointUrl: 'https://example.com/webhooks/varnu', selectedEvents: ['MEETING_CREATED', 'VENDOR_CREATED'] } }),
  },
  'vrn webhook view': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.webhooks.meetings }),
  },
  'vrn webhook update': {
    schema: CONSOLE,
    variables: (f) => ({ input: { id: f.webhooks.vendors, selectedEvents: ['VENDOR_CREATED', 'VENDOR_UPDATED', 'VENDOR_DELETED'] } }),
  },
  'vrn webhook delete': {
    schema: CONSOLE,
    variables: (f) => ({ input: { webhookSubscriptionId: f.webhooks.meetings } }),
  },

  // Webhook events.
  'vrn webhook event list': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.webhooks.meetings, first: 30, orderBy: { field: 'CREATED_AT', direction: 'ASC' } }),
  },

  // Organizations and context.
  // OSCAL documents: each command reads its records whole, page by page.
  'vrn oscal catalog': { schema: CONSOLE, variables: (f) => ({ id: f.frameworks.iso27001, first: 100 }) },
  'vrn oscal profile': [
    { schema: CONSOLE, variables: (f) => ({ id: f.soas.iso }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.soas.iso, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.frameworks.iso27001, first: 100 }) },
  ],
  'vrn oscal ssp': [
    { schema: CONSOLE, variables: (f) => ({ id: f.soas.iso }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.soas.iso, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.frameworks.iso27001, first: 100 }) },
  ],
  'vrn oscal poam': [
    { schema: CONSOLE, variables: (f) => ({ id: f.organizationId, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.organizationId, first: 100 }) },
  ],

  'vrn org list': {
    schema: CONNECT,
    variables: () => ({ first: 30, filter: { state: 'ACTIVE' } }),
  },
  'vrn context get': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.organizationId }),
  },
  'vrn context update': {
    schema: CONSOLE,
    variables: (f) => ({ input: { organizationId: f.organizationId, architecture: 'Monolith deployed on AWS ECS', team: '' } }),
  },

  // Users.
  'vrn user list': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'KIND', direction: 'ASC' }, filter: { excludeContractEnded: true } }),
  },
  'vrn user view': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.profiles.priya }),
  },

  // Audit log.
  'vrn audit-log list': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.organizationId, first: 30, orderBy: { field: 'CREATED_AT', direction: 'DESC' }, filter: { action: 'core:vendor:create', resourceType: 'Vendor' } }),
  },
  'vrn audit-log view': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.auditLogEntryIds[0] }),
  },

  // Reports.
  'vrn report findings': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.organizationId, first: 100, orderBy: { field: 'DUE_DATE', direction: 'ASC' } }),
  },
  'vrn report risks': {
    schema: CONSOLE,
    variables: (f) => ({ id: f.organizationId, first: 100, orderBy: { field: 'RESIDUAL_RISK_SCORE', direction: 'DESC' } }),
  },
  'vrn report soa': [
    {
      schema: CONSOLE,
      variables: (f) => ({ id: f.soas.iso, first: 100, orderBy: { field: 'CONTROL_SECTION_TITLE', direction: 'ASC' } }),
    },
    {
      schema: CONSOLE,
      variables: (f) => ({ id: f.frameworks.iso27001, first: 100, orderBy: { field: 'SECTION_TITLE', direction: 'ASC' } }),
    },
  ],

  // Evidence packages: one page of each list, in the order the command lists
  // its documents, then the organization with its context; then the OSCAL
  // documents' reads: the organization's frameworks and statements of
  // applicability, a framework and its controls, a statement of
  // applicability and its statements, the organization, its risks and its
  // findings.
  'vrn evidence export': [
    { schema: CONSOLE, variables: (f) => ({ id: f.organizationId, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.frameworks.iso27001, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.organizationId, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.soas.iso, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.organizationId, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.organizationId, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.organizationId, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.organizationId, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.organizationId, first: 100, orderBy: { field: 'CREATED_AT', direction: 'DESC' } }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.organizationId }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.organizationId, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.soas.iso }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.soas.iso, first: 100 }) },
    { schema: CONSOLE, variables: (f) => ({ id: f.frameworks.iso27001, first: 100 }) },
  ],

  // Document version content.
  'vrn document-version update-content': {
    schema: CONSOLE,
    variables: (f) => ({
      input: {
        id: f.documentVersions.securityPolicy,
        content: '{"type":"doc","content":[{"type":"heading","content":[{"type":"text","text":"Hello"}],"attrs":{"level":1}}]}',
      },
    }),
  },
};

// The documents `sent` lists ([{ command, query }], as `vrn __documents`
// gives them) joined with their examples; `problems` names each command
// sent without an example and each example whose command sends nothing.
function pairDocuments(sent, examples = EXAMPLES) {
  const documents = [];
  const problems = [];
  const seen = new Map();  // how many documents of each command came before
  for (const { command, query } of sent) {
    const index = seen.get(command) ?? 0;
    seen.set(command, index + 1);
    // A command that sends more than one document has one example for each,
    // in the order it lists them.
    const listed = examples[command];
    const example = Array.isArray(listed) ? listed[index] : index === 0 ? listed : undefined;
    if (example) documents.push({ name: command, schema: example.schema, query, variables: example.variables });
    else problems.push(`${command}: vrn sends a document that documents.js has no variables for`);
  }
  for (const [command, listed] of Object.entries(examples)) {
    const count = seen.get(command) ?? 0;
    if (Array.isArray(listed) && count > 0 && listed.length > count) {
      problems.push(`${command}: documents.js has variables for ${listed.length} documents, but vrn sends ${count}`);
    }
  }
  const commands = new Set(sent.map((document) => document.command));
  for (const command of Object.keys(examples)) {
    if (!commands.has(command)) problems.push(`${command}: documents.js has variables for it, but vrn sends no document for it`);
  }
  return { documents, problems };
}

// What `vrn __documents` lists.
function sentDocuments(vrn = VRN) {
  let text;
  try {
    text = execFileSync(vrn, ['__documents'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    throw new Error(`cannot list the documents of ${vrn} (build it, or set VRN_BIN): ${error.message}`);
  }
  return JSON.parse(text);
}

// Every document, { name, schema, query, variables(fixtures) }: the API
// examples, then what vrn sends, in command order.
function loadDocuments(vrn = VRN) {
  const { documents, problems } = pairDocuments(sentDocuments(vrn));
  return { documents: [...API_EXAMPLES, ...documents], problems };
}

module.exports = { pairDocuments, sentDocuments, loadDocuments };
