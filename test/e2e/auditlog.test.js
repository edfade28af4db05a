'use strict';
// `vrn audit-log` against the local platform: an organization's log of who
// did what to which resource.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

const label = (text) => text.padEnd(22);

test('list shows the entries with the actor type first and the time formatted', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const org = fixtures.organizationId;
  const [first, second] = fixtures.auditLogEntryIds;
  let r = await run(['audit-log', 'list', '--org', org, '-L', '2']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    '┌─────────────────────────┬────────────┬──────────────┬───────────────────────┬───────────────┬──────────────────┬────────────────────────┐',
    '│ ID                      │ ACTOR TYPE │ ACTOR        │ ACTION                │ RESOURCE TYPE │ RESOURCE         │ CREATED                │',
    '├─────────────────────────┼────────────┼──────────────┼───────────────────────┼───────────────┼──────────────────┼────────────────────────┤',
    `│ ${first} │ USER       │ ${fixtures.profiles.dana} │ core:framework:create │ Framework     │ ${fixtures.frameworks.iso27001} │ Jan 15, 2024 09:00 UTC │`,
    `│ ${second} │ USER       │ ${fixtures.profiles.dana} │ core:framework:create │ Framework     │ ${fixtures.frameworks.soc2} │ Jan 15, 2024 09:17 UTC │`,
    '└─────────────────────────┴────────────┴──────────────┴───────────────────────┴───────────────┴──────────────────┴────────────────────────┘',
    '',
  ].join('\n'));
  assert.equal(r.stderr, '\nShowing 2 of 18 audit log entries\n');
  assert.deepEqual(lastRequest().body.variables, { id: org, first: 2 });

  // JSON keeps the record's own field order and the time as received.
  r = await run(['audit-log', 'ls', '--org', org, '-L', '1', '--output', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  assert.equal(r.stdout, `${JSON.stringify([{
    id: first,
    actorId: fixtures.profiles.dana,
    actorType: 'USER',
    action: 'core:framework:create',
    resourceType: 'Framework',
    resourceId: fixtures.frameworks.iso27001,
    createdAt: '2024-01-15T09:00:00Z',
  }], null, 2)}\n`);

  r = await run(['audit-log', 'list', '--org', org]);
  assert.equal(r.stdout.split('\n').length, 18 + 5);
  assert.equal(r.stderr, '', 'all entries fetched: no Showing note');
});

test('list sends only the filters given a value', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const org = fixtures.organizationId;
  const cases = [
    [[], undefined],
    [['--action', 'core:vendor:create'], { action: 'core:vendor:create' }],
    [['--action', '', '--resource-id', ''], undefined],
    [['--action', 'core:vendor:update', '--actor-id', fixtures.profiles.marcus, '--resource-type', 'Vendor', '--resource-id', 'VmVuZG9yOjE'],
      { action: 'core:vendor:update', actorId: fixtures.profiles.marcus, resourceType: 'Vendor', resourceId: 'VmVuZG9yOjE' }],
  ];
  for (const [flags, filter] of cases) {
    const r = await run(['audit-log', 'list', '--org', org, '-o', 'json', ...flags]);
    assert.equal(r.status, 0, r.stderr);
    assert.deepEqual(lastRequest().body.variables.filter, filter, flags.join(' '));
    if (filter) assert.ok(JSON.parse(r.stdout).every((entry) => entry.action === filter.action));
  }
  const r = await run(['audit-log', 'list', '--org', org, '--resource-type', 'Invoice']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, 'No audit log entries found.\n');
});

test('list pages through the log in the order asked for', async (t) => {
  const { run, home, platform, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n        organization: ${org}\n`);
  platform.maxPageSize = 5;
  const r = await run(['audit-log', 'list', '-L', '12', '--order-by', 'CREATED_AT', '--order-direction', 'DESC', '-o', 'json'],
    { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(JSON.parse(r.stdout).map((entry) => entry.id), fixtures.auditLogEntryIds.slice().reverse().slice(0, 12));
  const sent = requests().map((request) => request.body.variables);
  assert.deepEqual(sent.map((variables) => variables.first), [12, 7, 2]);
  for (const variables of sent) {
    assert.equal(variables.id, org);
    assert.deepEqual(variables.orderBy, { field: 'CREATED_AT', direction: 'DESC' });
    assert.ok(!('filter' in variables));
  }
  assert.ok(!('after' in sent[0]) && sent[1].after && sent[2].after);
});

test('a platform that never advances ends the list after one page, and no list exceeds its limit', async (t) => {
  const { run, fixtures, platform, requests } = context(t);
  const org = fixtures.organizationId;
  const entry = (id) => ({
    id, actorId: 'a', actorType: 'USER', action: 'core:x', resourceType: 'Risk', resourceId: 'r', createdAt: '2024-01-15T09:00:00Z',
  });
  // Every answer is the same page, with a next page from the same cursor.
  const page = { data: { node: { __typename: 'Organization', auditLogEntries: {
    totalCount: 50, edges: [{ node: entry('e1') }, { node: entry('e2') }], pageInfo: { hasNextPage: true, endCursor: 'stuck' },
  } } } };
  platform.inject({ status: 200, body: page, times: 'always' });
  let r = await run(['audit-log', 'list', '--org', org, '-o', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(JSON.parse(r.stdout).map((e) => e.id), ['e1', 'e2']);
  assert.deepEqual(requests().map((q) => q.body.variables.after), [undefined, 'stuck']);

  // A platform that ignores `first`: the list still stops at the limit.
  platform.reset();
  platform.inject({ ignoreFirst: 10 });
  r = await run(['audit-log', 'list', '--org', org, '--limit', '3', '-o', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(JSON.parse(r.stdout).map((e) => e.id), fixtures.auditLogEntryIds.slice(0, 3));
  platform.inject({ ignoreFirst: 10 });
  r = await run(['audit-log', 'list', '--org', org, '--limit', '3']);
  assert.equal(r.stdout.split('\n').length, 3 + 5);
  assert.equal(r.stderr, '\nShowing 3 of 18 audit log entries\n');
  assert.equal(requests().length, 2);
});

test('a flag value spelled like the verb is no verb', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const org = fixtures.organizationId;
  const r = await run(['audit-log', '--action', 'list', '--org', org, 'list', '--limit', '5']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, 'No audit log entries found.\n');
  assert.deepEqual(lastRequest().body.variables, { id: org, first: 5, filter: { action: 'list' } });
});

test('a zero limit asks nothing of the platform', async (t) => {
  const { run, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['audit-log', 'list', '--org', org, '--limit', '0']);
  assert.equal(r.stdout, 'No audit log entries found.\n');
  r = await run(['audit-log', 'list', '--org', org, '--limit', '0', '-o', 'json']);
  assert.equal(r.stdout, '[]\n');
  assert.equal(requests().length, 0);
});

test('view prints the entry with every field line and no Updated line', async (t) => {
  const { run, fixtures, platform, lastRequest } = context(t);
  const id = fixtures.auditLogEntryIds[14];
  let r = await run(['audit-log', 'view', id]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    'Audit Log Entry',
    '',
    `${label('ID:')}${id}`,
    `${label('Action:')}core:user:deactivate`,
    `${label('Actor Type:')}SYSTEM`,
    `${label('Actor ID:')}system`,
    `${label('Resource Type:')}Profile`,
    `${label('Resource ID:')}${fixtures.profiles.tomas}`,
    '',
    `${label('Created:')}Jan 15, 2024 12:58 UTC`,
    '',
  ].join('\n'));
  assert.deepEqual(lastRequest().body.variables, { id });

  r = await run(['audit-log', 'view', id, '-o', 'json']);
  assert.equal(r.stdout, `${JSON.stringify({
    __typename: 'AuditLogEntry',
    id,
    actorId: 'system',
    actorType: 'SYSTEM',
    action: 'core:user:deactivate',
    resourceType: 'Profile',
    resourceId: fixtures.profiles.tomas,
    createdAt: '2024-01-15T12:58:00Z',
  }, null, 2)}\n`);

  // Empty texts still get their lines.
  platform.store.update(id, { actorId: '', actorType: '', action: '', resourceType: '', resourceId: '' });
  r = await run(['audit-log', 'view', id]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Audit Log Entry\n\n${label('ID:')}${id}\n${['Action:', 'Actor Type:', 'Actor ID:', 'Resource Type:', 'Resource ID:']
    .map((name) => `${label(name)}\n`).join('')}\n${label('Created:')}Jan 15, 2024 12:58 UTC\n`);
});

test('view failures', async (t) => {
  const { run, fixtures } = context(t);
  const cases = [
    [['audit-log', 'view'], 'accepts 1 arg(s), received 0', { signIn: false }],
    [['audit-log', 'view', 'x', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', { signIn: false }],
    [['audit-log', 'view', 'x'], "not logged in; run 'vrn auth login' first", { signIn: false }],
    [['audit-log', 'view', 'bm9wZTox'], 'audit log entry bm9wZTox not found', {}],
    [['audit-log', 'view', fixtures.risks.gdpr], 'expected AuditLogEntry node, got Risk', {}],
  ];
  for (const [args, message, options] of cases) {
    const r = await run(args, options);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
});
