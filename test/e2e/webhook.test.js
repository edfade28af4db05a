'use strict';
// `vrn webhook` and `vrn webhook event` against the local platform: the
// viewer's subscription list, the event-type checks made before the
// configuration is read, the --event list flag, and each subscription's
// recorded events.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

const EVENTS = [
  'MEETING_CREATED', 'MEETING_UPDATED', 'MEETING_DELETED', 'VENDOR_CREATED', 'VENDOR_UPDATED', 'VENDOR_DELETED',
  'USER_CREATED', 'USER_UPDATED', 'USER_DELETED', 'OBLIGATION_CREATED', 'OBLIGATION_UPDATED', 'OBLIGATION_DELETED',
];
const invalidEvent = (value) => `invalid --event value ${JSON.stringify(value)}: valid values are ${EVENTS.join(', ')}`;
const label = (text) => text.padEnd(22);

test('list shows the viewer organization\'s subscriptions, ignoring any stored organization', async (t) => {
  const { run, home, platform, fixtures, lastRequest } = context(t);
  // The stored organization is another one: the list does not use it.
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n        organization: ${fixtures.otherOrganizationId}\n`);
  let r = await run(['webhook', 'list'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  assert.deepEqual(lastRequest().body.variables, { first: 30 });
  assert.ok(lastRequest().body.query.startsWith('\nquery($first: Int, $after: CursorKey, $orderBy: WebhookSubscriptionOrder) {\n  viewer {\n    organization {\n'));
  const lines = r.stdout.split('\n');
  assert.match(lines[1], /^│ ID +│ ENDPOINT +│ EVENTS +│ CREATED +│$/);
  assert.match(lines.find((l) => l.includes(fixtures.webhooks.meetings)), /│ https:\/\/hooks\.northwind\.example\/varnu\/meetings │ 3 events │ Jan 13, 2024 09:00 UTC │$/);
  assert.match(lines.find((l) => l.includes(fixtures.webhooks.vendors)), /│ 1 events │ Jan 13, 2024 09:30 UTC │$/);

  r = await run(['webhook', 'ls', '--order-by', 'CREATED_AT', '--order-direction', 'ASC', '-L', '1', '-o', 'json'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { first: 1, orderBy: { field: 'CREATED_AT', direction: 'ASC' } });
  assert.deepEqual(JSON.parse(r.stdout), [{
    id: fixtures.webhooks.meetings,
    endpointUrl: 'https://hooks.northwind.example/varnu/meetings',
    selectedEvents: ['MEETING_CREATED', 'MEETING_UPDATED', 'MEETING_DELETED'],
    createdAt: '2024-01-13T09:00:00Z',
  }]);
  assert.equal(r.stderr, '', 'JSON output has no Showing note');

  r = await run(['webhook', 'list', '-L', '1'], { signIn: false });
  assert.equal(r.stderr, '\nShowing 1 of 2 webhook subscriptions\n');
});

test('list of a viewer without an organization is empty; list failures', async (t) => {
  const { run, platform, requests } = context(t);
  platform.addToken('alone', { token: 'vrn-sandbox-no-organization', organizationId: null });
  let r = await run(['webhook', 'list'], { env: { VARNU_TOKEN: 'vrn-sandbox-no-organization' } });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, 'No webhook subscriptions found.\n');
  r = await run(['webhook', 'list', '-o', 'json'], { env: { VARNU_TOKEN: 'vrn-sandbox-no-organization' } });
  assert.equal(r.stdout, '[]\n');

  const before = requests().length;
  const cases = [
    [['webhook', 'list', 'extra'], 'unknown command "extra" for "vrn webhook list"', { signIn: false }],
    [['webhook', 'list', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', { signIn: false }],
    [['webhook', 'list', '--order-by', 'NAME'], "not logged in; run 'vrn auth login' first", { signIn: false }],
    [['webhook', 'list', '--order-by', 'NAME'], 'invalid --order-by value "NAME": valid values are CREATED_AT', {}],
    [['webhook', 'list', '--org', 'x'], 'unknown flag: --org', {}],
  ];
  for (const [args, message, options] of cases) {
    r = await run(args, options);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }
  assert.equal(requests().length, before);
});

test('create sends organization, URL and events, and prints three lines', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['webhook', 'create', '--org', org, '--url', 'https://example.com/hook', '--event', 'MEETING_CREATED,VENDOR_CREATED']);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /^Created webhook subscription \S+\nEndpoint: https:\/\/example\.com\/hook\nEvents: MEETING_CREATED, VENDOR_CREATED\n$/);
  const input = { organizationId: org, endpointUrl: 'https://example.com/hook', selectedEvents: ['MEETING_CREATED', 'VENDOR_CREATED'] };
  assert.deepEqual(lastRequest().body.variables, { input });
  assert.ok(lastRequest().body.query.startsWith('\nmutation($input: CreateWebhookSubscriptionInput!) {\n  createWebhookSubscription(input: $input) {\n'));

  // Repeated flags send the same list as one comma-separated value, duplicates kept.
  r = await run(['webhook', 'create', '--org', org, '--url', 'https://example.com/hook', '--event', 'MEETING_CREATED', '--event', 'VENDOR_CREATED']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { input });
  r = await run(['webhook', 'create', '--org', org, '--url', 'u', '--event', '"USER_CREATED",USER_CREATED']);
  assert.deepEqual(lastRequest().body.variables.input.selectedEvents, ['USER_CREATED', 'USER_CREATED']);

  // An empty --event counts as given and sends no events; the URL is not checked.
  r = await run(['webhook', 'create', '--org', org, '--url', '', '--event', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { input: { organizationId: org, endpointUrl: '', selectedEvents: [] } });
  assert.match(r.stdout, /^Created webhook subscription \S+\nEndpoint: \nEvents: \n$/);
});

test('create takes the stored organization when --org is empty', async (t) => {
  const { run, home, platform, fixtures, lastRequest } = context(t);
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n        organization: ${fixtures.organizationId}\n`);
  const r = await run(['webhook', 'create', '--url', 'https://example.com/u', '--event', 'USER_DELETED'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(lastRequest().body.variables.input.organizationId, fixtures.organizationId);
});

test('view prints the sheet or the node as JSON, without a secret', async (t) => {
  const { run, fixtures, platform, lastRequest } = context(t);
  const id = fixtures.webhooks.meetings;
  let r = await run(['webhook', 'view', id]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    'Webhook Subscription',
    '',
    `${label('ID:')}${id}`,
    `${label('Endpoint:')}https://hooks.northwind.example/varnu/meetings`,
    `${label('Events:')}MEETING_CREATED, MEETING_UPDATED, MEETING_DELETED`,
    '',
    `${label('Created:')}Jan 13, 2024 09:00 UTC`,
    `${label('Updated:')}Jan 13, 2024 09:00 UTC`,
    '',
  ].join('\n'));
  assert.deepEqual(lastRequest().body.variables, { id });

  r = await run(['webhook', 'view', id, '-o', 'json']);
  assert.deepEqual(Object.keys(JSON.parse(r.stdout)), ['__typename', 'id', 'endpointUrl', 'selectedEvents', 'createdAt', 'updatedAt']);

  platform.store.update(id, { selectedEvents: [] });
  r = await run(['webhook', 'view', id]);
  assert.equal(r.stdout.split('\n')[4], label('Events:'), 'the label alone when there are no events');

  const cases = [
    [['webhook', 'view'], 'accepts 1 arg(s), received 0'],
    [['webhook', 'view', id, '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table'],
    [['webhook', 'view', 'bm9wZTox'], 'webhook subscription bm9wZTox not found'],
    [['webhook', 'view', fixtures.findings.awareness], 'expected WebhookSubscription node, got Finding'],
  ];
  for (const [args, message] of cases) {
    r = await run(args);
    assert.equal(r.status, 1);
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
});

test('update sends only what was given; its checks come before the configuration', async (t) => {
  const { run, fixtures, lastRequest, requests, platform } = context(t);
  const id = fixtures.webhooks.vendors;
  let r = await run(['webhook', 'update', id, '--event', 'VENDOR_CREATED,VENDOR_DELETED']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Updated webhook subscription ${id}\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { id, selectedEvents: ['VENDOR_CREATED', 'VENDOR_DELETED'] } });
  assert.deepEqual(platform.store.get(id).selectedEvents, ['VENDOR_CREATED', 'VENDOR_DELETED'], 'the list replaces the old one');

  r = await run(['webhook', 'update', id, '--url', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { input: { id, endpointUrl: '' } });
  r = await run(['webhook', 'update', id, '--url', 'https://example.com/x', '--event', '']);
  assert.deepEqual(lastRequest().body.variables, { input: { id, endpointUrl: 'https://example.com/x', selectedEvents: [] } });

  const before = requests().length;
  const cases = [
    [['webhook', 'update'], 'accepts 1 arg(s), received 0'],
    [['webhook', 'update', id], 'at least one of --url or --event must be specified'],
    [['webhook', 'update', id, '--url', 'x', '--event', 'Vendor_Created'], invalidEvent('Vendor_Created')],
  ];
  for (const [args, message] of cases) {
    r = await run(args, { signIn: false });
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  r = await run(['webhook', 'update', id, '--url', 'x'], { signIn: false });
  assert.equal(r.stderr, "Error: not logged in; run 'vrn auth login' first\n");
  r = await run(['webhook', 'update', 'bm9wZTox', '--url', 'x']);
  assert.equal(r.status, 1);
  assert.match(r.stderr, /^Error: GraphQL error: .+\n$/);
  assert.equal(requests().length, before + 1);
});

test('delete needs confirmation before anything else, then deletes', async (t) => {
  const { run, fixtures, lastRequest, platform } = context(t);
  const id = fixtures.webhooks.meetings;
  let r = await run(['webhook', 'delete', id], { signIn: false });
  assert.equal(r.status, 1);
  assert.equal(r.stderr, 'Error: cannot delete webhook subscription: confirmation required, use --yes to confirm\n');
  r = await run(['webhook', 'delete', id, '--yes']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Deleted webhook subscription ${id}\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { webhookSubscriptionId: id } });
  assert.ok(lastRequest().body.query.startsWith('\nmutation($input: DeleteWebhookSubscriptionInput!) {\n  deleteWebhookSubscription(input: $input) {\n    deletedWebhookSubscriptionId\n'));
  assert.equal(platform.store.get(id), undefined);
});

test('event list shows 30 of the 45 events by default, statuses as sent', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const id = fixtures.webhooks.meetings;
  let r = await run(['webhook', 'event', 'list', id]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '\nShowing 30 of 45 events\n');
  const rows = r.stdout.split('\n').filter((line) => line.startsWith('│ '));
  assert.match(rows[0], /^│ ID +│ STATUS +│ CREATED +│$/);
  assert.equal(rows.length, 31);
  assert.deepEqual(lastRequest().body.variables, { id, first: 30 });

  r = await run(['webhook', 'event', 'ls', id, '--order-by', 'CREATED_AT', '--order-direction', 'ASC', '-L', '6', '-o', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { id, first: 6, orderBy: { field: 'CREATED_AT', direction: 'ASC' } });
  const events = JSON.parse(r.stdout);
  assert.deepEqual(Object.keys(events[0]), ['id', 'status', 'createdAt']);
  assert.deepEqual(events.map((e) => e.status), ['DELIVERED', 'DELIVERED', 'DELIVERED', 'FAILED', 'DELIVERED', 'PENDING']);
  assert.equal(events[0].createdAt, '2024-01-14T09:00:00Z');

  r = await run(['webhook', 'event', 'list', id, '--order-by', 'CREATED_AT', '--order-direction', 'ASC', '-L', '4']);
  assert.match(r.stdout.split('\n')[6], /^│ \S+ +│ FAILED +│ Jan 14, 2024 13:30 UTC │$/);

  r = await run(['webhook', 'event', 'list', id, '--order-direction', 'ASC', '-L', '1', '-o', 'json']);
  assert.deepEqual(lastRequest().body.variables, { id, first: 1 }, '--order-direction alone sends no order');
});

test('event list of a subscription without events, and its failures', async (t) => {
  const { run, fixtures, requests } = context(t);
  let r = await run(['webhook', 'event', 'list', fixtures.webhooks.vendors]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, 'No webhook events found.\n');
  r = await run(['webhook', 'event', 'list', fixtures.webhooks.vendors, '-o', 'json']);
  assert.equal(r.stdout, '[]\n');

  const before = requests().length;
  const cases = [
    [['webhook', 'event', 'list'], 'accepts 1 arg(s), received 0', { signIn: false }],
    [['webhook', 'event', 'list', 'a', 'b'], 'accepts 1 arg(s), received 2', { signIn: false }],
    [['webhook', 'event', 'list', 'a', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', { signIn: false }],
    [['webhook', 'event', 'list', 'a'], "not logged in; run 'vrn auth login' first", { signIn: false }],
    [['webhook', 'event', 'list', fixtures.webhooks.meetings, '--order-by', 'created_at'], 'invalid --order-by value "created_at": valid values are CREATED_AT', {}],
    [['webhook', 'event', 'list', 'bm9wZTox'], 'cannot parse response: webhook subscription bm9wZTox not found', {}],
    [['webhook', 'event', 'list', fixtures.organizationId], 'cannot parse response: expected WebhookSubscription node, got Organization', {}],
  ];
  for (const [args, message, options] of cases) {
    r = await run(args, options);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }
  assert.equal(requests().length, before + 2, 'only the last two cases reached the platform');
});
