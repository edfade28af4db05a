'use strict';
// The benchmark seed: the base, plus 100 000 audit-log entries a minute
// apart, so that long lists can be paged through and timed.

const { seedBase } = require('./base');
const { at } = require('./time');
const { encodeId } = require('../ids');

const ENTRIES = 100_000;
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
  return { ...fixtures, auditLogEntries: ENTRIES };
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
