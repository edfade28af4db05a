'use strict';
// The benchmark seed: the base, plus 100 000 audit-log entries a minute
// apart, so that long lists can be paged through and timed, and a framework
// of 1 000 controls and 10 000 findings for the OSCAL documents.

const { seedBase } = require('./base');
const { at } = require('./time');
const { encodeId } = require('../ids');

const ENTRIES = 100_000;
const CONTROLS = 1_000;
const FINDINGS = 10_000;
const STATUSES = ['OPEN', 'IN_PROGRESS', 'CLOSED', 'RISK_ACCEPTED', 'MITIGATED'];
const ACTIONS = [
  ['core:vendor:create', 'Vendor'],
  ['core:vendor:update', 'Vendor'],
  ['core:risk:update', 'Risk'],
  ['core:control:update', 'Control'],
  ['core:document:publish', 'Document'],
];

function seedBench(store) {
  const fixtures = seedBase(store);
  for (let i = 0; i < ENTRIES; i++) {
    const [action, resourceType] = ACTIONS[i % ACTIONS.length];
    store.insert('AuditLogEntry', {
      organizationId: fixtures.organizationId,
      actorId: i % 7 === 0 ? encodeId('ApiKey', 1) : fixtures.viewerProfileId,
      actorType: i % 7 === 0 ? 'API_KEY' : 'USER',
      action,
      resourceType,
      resourceId: encodeId(resourceType, 1 + (i % 977)),
      createdAt: at(60 + i),
    });
  }
  const framework = store.insert('Framework', { organizationId: fixtures.organizationId, name: 'Benchmark catalog', description: 'Controls to export', createdAt: at(1) });
  for (let i = 0; i < CONTROLS; i++) {
    store.insert('Control', {
      frameworkId: framework.id,
      sectionTitle: `B.${Math.floor(i / 100) + 1}.${(i % 100) + 1}`,
      name: `Control ${i + 1}`,
      description: i % 2 ? null : `What control ${i + 1} asks for, in a sentence or two of prose.`,
      bestPractice: i % 3 === 0,
      implemented: i % 5 ? 'IMPLEMENTED' : 'NOT_IMPLEMENTED',
      notImplementedJustification: i % 5 ? null : 'Planned for next year',
      createdAt: at(2 + i),
    });
  }
  for (let i = 0; i < FINDINGS; i++) {
    store.insert('Finding', {
      organizationId: fixtures.organizationId,
      referenceId: `FND-${String(i + 1).padStart(5, '0')}`,
      kind: 'MINOR_NONCONFORMITY',
      status: STATUSES[i % STATUSES.length],
      priority: 'MEDIUM',
      description: `Finding ${i + 1}: what the audit saw.`,
      source: 'Internal audit',
      identifiedOn: at(10 + i),
      dueDate: i % 2 ? at(100_000 + i) : null,
      rootCause: i % 3 ? null : 'The task had no owner.',
      correctiveAction: i % 2 ? 'Assign an owner and review monthly.' : null,
      effectivenessCheck: null,
      ownerId: fixtures.viewerProfileId,
      riskId: null,
      createdAt: at(10 + i),
    });
  }
  return { ...fixtures, auditLogEntries: ENTRIES, benchFrameworkId: framework.id };
}

// The audit log in both directions of its one order field.
const BENCH_WARM_QUERIES = [undefined, { field: 'CREATED_AT', direction: 'DESC' }].map((orderBy) => ({
  schema: 'console',
  query: `query($id: ID!, $orderBy: AuditLogEntryOrder) {
  node(id: $id) { ... on Organization { auditLogEntries(first: 0, orderBy: $orderBy) { totalCount } } }
}`,
  variables: (fixtures) => ({ id: fixtures.organizationId, orderBy }),
}));

module.exports = { seedBench, BENCH_WARM_QUERIES };
