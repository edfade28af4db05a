'use strict';
// `vrn framework` against the local platform: the plainest record group, and
// the shared list, view, create, update and delete flows.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

test('list prints a table, JSON of the records only, and the Showing note', async (t) => {
  const { run, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['framework', 'list', '--org', org]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  const lines = r.stdout.split('\n');
  assert.match(lines[0], /^┌─+┬─+┬─+┐$/);
  assert.match(lines[1], /^│ ID +│ NAME +│ DESCRIPTION +│$/);
  assert.ok(r.stdout.includes('│ SOC 2 Type II '));
  assert.equal(lines.at(-1), '');

  r = await run(['framework', 'ls', '--org', org, '-L', '2', '--output', 'json']);
  assert.equal(r.status, 0, r.stderr);
  const records = JSON.parse(r.stdout);
  assert.equal(records.length, 2);
  assert.deepEqual(Object.keys(records[0]), ['id', 'name', 'description']);
  assert.ok(records.some((f) => f.description === null), 'a framework without description shows null');
  assert.equal(r.stderr, '');

  r = await run(['framework', 'list', '--org', org, '-L', '1']);
  assert.equal(r.stderr, '\nShowing 1 of 3 frameworks\n');
  const sent = requests().at(-1).body.variables;
  assert.deepEqual(sent, { id: org, first: 1 });
});

test('list settles the organization, the order and the limit', async (t) => {
  const { run, home, platform, fixtures, requests } = context(t);
  // Without --org the host's stored organization is used.
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n        organization: ${fixtures.organizationId}\n`);
  let r = await run(['framework', 'list', '--order-by', 'CREATED_AT', '--order-direction', 'ASC', '-o', 'json'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(requests().at(-1).body.variables, {
    id: fixtures.organizationId, first: 30, orderBy: { field: 'CREATED_AT', direction: 'ASC' },
  });
  // --order-direction alone sends no orderBy.
  r = await run(['framework', 'list', '--order-direction', 'ASC', '-o', 'json'], { signIn: false });
  assert.deepEqual(requests().at(-1).body.variables, { id: fixtures.organizationId, first: 30 });

  home.writeConfig('hosts: {}\n');
  const before = requests().length;
  r = await run(['framework', 'list', '-L', '0']);
  assert.equal(r.stderr, 'Error: organization is required; pass --org or set a default with \'vrn auth login\'\n');
  r = await run(['framework', 'list', '-L', '0', '--org', 'x']);
  assert.equal(r.status, 0);
  assert.equal(r.stdout, 'No frameworks found.\n');
  r = await run(['framework', 'list', '-L', '-1', '--org', 'x', '-o', 'json']);
  assert.equal(r.stdout, '[]\n');
  assert.equal(requests().length, before, 'a limit of 0 or less sends nothing');
});

test('create sends the given fields and prints the new record', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  let r = await run(['framework', 'create', '--org', fixtures.organizationId, '--name', 'PCI DSS']);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /^Created framework \S+ \(PCI DSS\)\n$/);
  assert.deepEqual(lastRequest().body.variables, { input: { organizationId: fixtures.organizationId, name: 'PCI DSS' } });
  assert.ok(lastRequest().body.query.startsWith('\nmutation($input: CreateFrameworkInput!) {\n  createFramework(input: $input) {\n'));

  r = await run(['framework', 'create', '--org', fixtures.organizationId, '--name', 'X', '--description', 'D']);
  assert.deepEqual(lastRequest().body.variables.input, { organizationId: fixtures.organizationId, name: 'X', description: 'D' });

  r = await run(['framework', 'create'], { signIn: false });
  assert.equal(r.stderr, 'Error: required flag(s) "name" not set\n');
});

test('view prints the detail sheet or the node as JSON', async (t) => {
  const { run, fixtures, platform } = context(t);
  const id = fixtures.frameworks.iso27001;
  let r = await run(['framework', 'view', id]);
  assert.equal(r.status, 0, r.stderr);
  const record = platform.store.get(id);
  assert.match(r.stdout, new RegExp(`^${record.name.replace(/[/()]/g, '\\$&')}\n\nID: {19}${id}\nDescription: {10}\\S.*\n\nCreated: {14}\\w{3} \\d\\d, \\d{4} \\d\\d:\\d\\d UTC\nUpdated: {14}\\w{3} \\d\\d, \\d{4} \\d\\d:\\d\\d UTC\n$`));

  r = await run(['framework', 'view', id, '-o', 'json']);
  assert.deepEqual(Object.keys(JSON.parse(r.stdout)), ['__typename', 'id', 'name', 'description', 'createdAt', 'updatedAt']);

  const cases = [
    [['framework', 'view'], 'accepts 1 arg(s), received 0'],
    [['framework', 'view', 'bm9wZTox'], 'framework bm9wZTox not found'],
    [['framework', 'view', fixtures.organizationId], 'expected Framework node, got Organization'],
  ];
  for (const [args, message] of cases) {
    r = await run(args);
    assert.equal(r.status, 1);
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
});

test('update sends only the flags given, empty description as null', async (t) => {
  const { run, fixtures, lastRequest, requests } = context(t);
  const id = fixtures.frameworks.iso27001;
  let r = await run(['framework', 'update', id, '--description', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, new RegExp(`^Updated framework ${id} \\(.+\\)\n$`));
  assert.deepEqual(lastRequest().body.variables, { input: { id, description: null } });
  r = await run(['framework', 'update', id, '--name', '']);
  assert.deepEqual(lastRequest().body.variables, { input: { id, name: '' } });

  const before = requests().length;
  r = await run(['framework', 'update', id], { signIn: false });
  assert.equal(r.stderr, "Error: not logged in; run 'vrn auth login' first\n");
  r = await run(['framework', 'update', id]);
  assert.equal(r.stderr, 'Error: at least one field must be specified for update\n');
  assert.equal(requests().length, before);
});

test('delete needs confirmation before anything else, then deletes', async (t) => {
  const { run, fixtures, lastRequest, platform } = context(t);
  const id = fixtures.frameworks.gdpr;
  let r = await run(['framework', 'delete', id], { signIn: false });
  assert.equal(r.status, 1);
  assert.equal(r.stderr, 'Error: cannot delete framework: confirmation required, use --yes to confirm\n');
  r = await run(['framework', 'delete', id, '-y']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Deleted framework ${id}\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { frameworkId: id } });
  assert.equal(platform.store.get(id), undefined);
});

test('request failures pass through unchanged', async (t) => {
  const { run, fixtures, platform } = context(t);
  platform.inject({ status: 500, body: 'oops' });
  let r = await run(['framework', 'view', fixtures.frameworks.iso27001]);
  assert.equal(r.stderr, 'Error: HTTP 500: oops\n');
  r = await run(['framework', 'list', '--org', fixtures.organizationId], { env: { VARNU_TOKEN: 'wrong' } });
  assert.equal(r.stderr, "Error: authentication failed (HTTP 401): token may be invalid or expired, try 'vrn auth login'\n");
  r = await run(['framework', 'delete', fixtures.frameworks.iso27001, '--yes'], { env: { VARNU_TOKEN: platform.tokens.readonly } });
  assert.equal(r.stderr, 'Error: access denied (HTTP 403): you do not have permission to perform this action\n');
});
