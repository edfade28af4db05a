'use strict';
// Connections: first/after/totalCount/pageInfo, the page-size cap, ordering
// and the filters of each list, and a long list paged over one connection.

const test = require('node:test');
const assert = require('node:assert/strict');
const https = require('node:https');
const fs = require('node:fs');
const { startPlatform } = require('..');
const { graphql } = require('../client');

const EVENTS = `
query($id: ID!, $first: Int, $after: CursorKey) {
  node(id: $id) {
    ... on WebhookSubscription {
      events(first: $first, after: $after) {
        totalCount
        edges { node { id } }
        pageInfo { hasNextPage endCursor }
      }
    }
  }
}
`;

async function page(platform, query, variables, options) {
  const response = await graphql(platform, query, variables, options);
  assert.equal(response.json.errors, undefined, JSON.stringify(response.json.errors));
  return response.json.data;
}

test('pages follow first and after to the end of the list', async (t) => {
  const platform = await startPlatform({ seed: 'demo' });
  t.after(() => platform.stop());
  const id = platform.fixtures.webhooks.meetings;
  const seen = [];
  const shapes = [];
  let after;
  for (;;) {
    const { events } = (await page(platform, EVENTS, { id, first: 20, after })).node;
    seen.push(...events.edges.map((edge) => edge.node.id));
    shapes.push([events.totalCount, events.edges.length, events.pageInfo.hasNextPage]);
    if (!events.pageInfo.hasNextPage) break;
    after = events.pageInfo.endCursor;
  }
  assert.deepEqual(shapes, [[45, 20, true], [45, 20, true], [45, 5, false]]);
  assert.deepEqual(seen, platform.fixtures.webhookEventIds);
});

test('page size: first is capped by maxPageSize, absent first gives a full page, 0 gives none', async (t) => {
  const platform = await startPlatform({ seed: 'demo', maxPageSize: 10 });
  t.after(() => platform.stop());
  const id = platform.fixtures.webhooks.meetings;
  const cases = [
    [{ first: 30 }, 10, true],
    [{}, 10, true],
    [{ first: 0 }, 0, true],
    [{ first: 3 }, 3, true],
  ];
  for (const [args, edges, hasNextPage] of cases) {
    const { events } = (await page(platform, EVENTS, { id, ...args })).node;
    assert.deepEqual([events.edges.length, events.pageInfo.hasNextPage, events.totalCount], [edges, hasNextPage, 45], JSON.stringify(args));
  }
});

test('an unknown cursor and a negative first are refused as errors', async (t) => {
  const platform = await startPlatform({ seed: 'demo' });
  t.after(() => platform.stop());
  const id = platform.fixtures.webhooks.meetings;
  for (const [variables, message] of [
    [{ id, after: 'not-a-cursor' }, /invalid cursor/],
    [{ id, first: -1 }, /first must not be negative/],
  ]) {
    const response = await graphql(platform, EVENTS, variables);
    assert.equal(response.status, 200);
    assert.match(response.json.errors[0].message, message);
  }
  assert.equal(platform.validationErrors, 0);
});

const LISTS = {
  risks: ['Organization', 'risks', 'RiskOrder', 'RiskFilter', 'name inherentRiskScore'],
  findings: ['Organization', 'findings', 'FindingOrder', 'FindingFilter', 'referenceId kind priority dueDate'],
  controls: ['Framework', 'controls', 'ControlOrder', 'ControlFilter', 'sectionTitle name'],
  auditLogEntries: ['Organization', 'auditLogEntries', 'AuditLogEntryOrder', 'AuditLogEntryFilter', 'action resourceType createdAt'],
  profiles: ['Organization', 'profiles', 'ProfileOrder', 'ProfileFilter', 'fullName kind'],
};

function listQuery(name) {
  const [type, field, order, filter, fields] = LISTS[name];
  return `query($id: ID!, $orderBy: ${order}, $filter: ${filter}) { node(id: $id) { ... on ${type} { ${field}(first: 100, orderBy: $orderBy, filter: $filter) { totalCount edges { node { ${fields} } } } } } }`;
}

async function list(platform, name, id, variables) {
  const data = await page(platform, listQuery(name), { id, ...variables });
  return data.node[LISTS[name][1]].edges.map((edge) => edge.node);
}

test('lists are sorted by the requested order field and direction', async (t) => {
  const platform = await startPlatform({ seed: 'demo' });
  t.after(() => platform.stop());
  const f = platform.fixtures;
  const order = (field, direction) => ({ orderBy: { field, direction } });

  const risks = await list(platform, 'risks', f.organizationId, order('INHERENT_RISK_SCORE', 'DESC'));
  assert.deepEqual(risks.map((r) => r.inherentRiskScore), [20, 15, 12, 12, 10, 9, 4]);

  // Enum fields sort by declaration (LOW < MEDIUM < HIGH), not alphabetically.
  const findings = await list(platform, 'findings', f.organizationId, order('PRIORITY', 'ASC'));
  assert.deepEqual(findings.map((x) => x.priority), ['LOW', 'LOW', 'MEDIUM', 'MEDIUM', 'HIGH']);

  // Section titles sort by their numbers; missing due dates go last either way.
  const controls = await list(platform, 'controls', f.frameworks.iso27001, order('SECTION_TITLE', 'ASC'));
  assert.deepEqual(controls.map((c) => c.sectionTitle), ['A.5.1', 'A.5.2', 'A.5.15', 'A.5.23', 'A.6.3', 'A.7.4', 'A.8.5', 'A.8.13', 'A.8.24']);
  const due = await list(platform, 'findings', f.organizationId, order('DUE_DATE', 'DESC'));
  assert.deepEqual(due.map((x) => x.dueDate), ['2024-12-31T17:00:00Z', '2024-04-30T17:00:00Z', '2024-03-31T17:00:00Z', null, null]);

  const entries = await list(platform, 'auditLogEntries', f.organizationId, order('CREATED_AT', 'DESC'));
  const times = entries.map((e) => Date.parse(e.createdAt));
  assert.deepEqual(times, [...times].sort((a, b) => b - a));
});

test('lists apply the filters of their connection', async (t) => {
  const platform = await startPlatform({ seed: 'demo' });
  t.after(() => platform.stop());
  const f = platform.fixtures;
  const cases = [
    ['controls', f.frameworks.iso27001, { query: 'ACCESS' }, (c) => c.name, ['Access control']],
    ['findings', f.organizationId, { kind: 'OBSERVATION' }, (x) => x.kind, ['OBSERVATION']],
    ['risks', f.organizationId, { query: 'data breach' }, (r) => r.name, ['Customer data breach']],
    ['auditLogEntries', f.organizationId, { action: 'core:vendor:create', resourceType: 'Vendor' }, (e) => e.action, ['core:vendor:create', 'core:vendor:create', 'core:vendor:create']],
  ];
  for (const [name, id, filter, pick, expected] of cases) {
    assert.deepEqual((await list(platform, name, id, { filter })).map(pick), expected, name);
  }
  const everyone = await list(platform, 'profiles', f.organizationId, {});
  const active = await list(platform, 'profiles', f.organizationId, { filter: { excludeContractEnded: true } });
  assert.deepEqual(
    everyone.map((p) => p.fullName).filter((name) => !active.some((p) => p.fullName === name)),
    ['Tomás Ferreira'],
  );
});

test('the connect schema lists the viewer profiles, filtered by state', async (t) => {
  const platform = await startPlatform({ seed: 'demo' });
  t.after(() => platform.stop());
  const query = 'query($filter: ProfileFilter) { viewer { profiles(first: 10, filter: $filter) { totalCount edges { node { state organization { name } membership { role } } } } } }';
  const all = (await page(platform, query, {}, { schema: 'connect' })).viewer.profiles;
  const active = (await page(platform, query, { filter: { state: 'ACTIVE' } }, { schema: 'connect' })).viewer.profiles;
  assert.equal(all.totalCount, 4);
  assert.deepEqual(
    active.edges.map(({ node }) => [node.organization.name, node.membership?.role ?? null]),
    [['Northwind Analytics', 'OWNER'], ['Globex Labs', 'ADMIN'], ['Umbrella Research', null]],
  );
});

test('a long list pages by 100 over a single connection', async (t) => {
  const platform = await startPlatform({ seed: 'bench' });
  const agent = new https.Agent({ keepAlive: true, maxSockets: 1, ca: fs.readFileSync(platform.caFile) });
  t.after(() => {
    agent.destroy();
    return platform.stop();
  });
  const query = `query($id: ID!, $first: Int, $after: CursorKey) { node(id: $id) { ... on Organization {
    auditLogEntries(first: $first, after: $after) { totalCount edges { node { id } } pageInfo { hasNextPage endCursor } } } } }`;
  const ids = new Set();
  let after;
  let totalCount;
  for (let i = 0; i < 100; i++) {
    const entries = (await page(platform, query, { id: platform.fixtures.organizationId, first: 100, after }, { agent })).node.auditLogEntries;
    entries.edges.forEach((edge) => ids.add(edge.node.id));
    totalCount = entries.totalCount;
    after = entries.pageInfo.endCursor;
  }
  assert.equal(totalCount, 100_000);
  assert.equal(ids.size, 10_000);
  assert.equal(platform.connections, 1);
  assert.equal(platform.requests.length, 100);
});
