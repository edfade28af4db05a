'use strict';
// --json FIELDS on every list and view: the request selects just the fields
// asked for (the local platform validates every document it is sent), and
// the output holds exactly those, nested as in the full record, in the
// order the command lists them.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');
const { vrn } = require('./lib/harness');

const context = usePlatform(test);

// Every list and view, with what it needs to run against the demo data.
const commands = (f) => [
  ['framework', 'list', '--org', f.organizationId],
  ['framework', 'view', f.frameworks.iso27001],
  ['control', 'list', '--framework', f.frameworks.iso27001],
  ['control', 'view', f.controls.backup],
  ['risk', 'list', '--org', f.organizationId],
  ['risk', 'view', f.risks.dataBreach],
  ['finding', 'list', '--org', f.organizationId],
  ['finding', 'view', f.findings.awareness],
  ['soa', 'list', '--org', f.organizationId],
  ['soa', 'view', f.soas.iso],
  ['soa', 'statement', 'list', f.soas.iso],
  ['webhook', 'list'],
  ['webhook', 'view', f.webhooks.meetings],
  ['webhook', 'event', 'list', f.webhooks.meetings],
  ['user', 'list', '--org', f.organizationId],
  ['user', 'view', f.profiles.dana],
  ['audit-log', 'list', '--org', f.organizationId],
  ['audit-log', 'view', f.auditLogEntryIds[0]],
  ['org', 'list'],
];

// The names a command can give, as its refusal of --json without fields
// lists them.
async function fieldNames(run, args) {
  const r = await run([...args, '--json']);
  assert.equal(r.status, 1, args.join(' '));
  assert.equal(r.stdout, '');
  const [first, second, ...names] = r.stderr.trimEnd().split('\n');
  assert.equal(first, 'Error: --json needs one or more fields, comma-separated');
  assert.equal(second, 'Available fields:');
  return names.map((name) => name.replace(/^ {2}/, ''));
}

// The keys a record given every name holds, nested records by their own.
function keysOf(names) {
  const keys = {};
  for (const name of names) {
    const [head, ...rest] = name.split('.');
    keys[head] ??= [];
    if (rest.length > 0) keys[head].push(rest.join('.'));
  }
  return keys;
}

function assertShape(record, keys, where) {
  assert.deepEqual(Object.keys(record), Object.keys(keys), where);
  for (const [key, inner] of Object.entries(keys)) {
    if (inner.length === 0 || record[key] === null) continue;
    const nested = Array.isArray(record[key]) ? record[key] : [record[key]];
    for (const item of nested) assertShape(item, keysOf(inner), `${where}.${key}`);
  }
}

test('every list and view gives every field it lists with --json, asking the platform for just those', async (t) => {
  const { run, fixtures, requests } = context(t);
  for (const args of commands(fixtures)) {
    const where = args.slice(0, -1).join(' ');
    const names = await fieldNames(run, args);
    assert.ok(names.includes('id'), where);
    const before = requests().length;
    const r = await run([...args, '--json', names.join(',')]);
    assert.equal(r.status, 0, `${where}: ${r.stderr}`);
    const output = JSON.parse(r.stdout);
    const records = Array.isArray(output) ? output : [output];
    assert.ok(records.length > 0, where);
    for (const record of records) assertShape(record, keysOf(names), where);
    // Asked of the platform, which checks every document against its schema.
    assert.ok(requests().length > before, where);
    const query = requests().at(-1).body.query;
    for (const name of names) assert.match(query, new RegExp(`\\b${name.split('.').at(-1)}\\b`), `${where}: ${name}`);
  }
});

test('--json of a few fields selects only those, nested and merged as in the full record', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const id = fixtures.findings.awareness;
  const r = await run(['finding', 'view', id, '--json', 'owner.fullName,referenceId, risk.name,owner.id']);
  assert.equal(r.status, 0, r.stderr);
  const full = JSON.parse((await run(['finding', 'view', id, '-o', 'json'])).stdout);
  assert.equal(r.stdout, `${JSON.stringify({
    referenceId: full.referenceId,
    owner: { id: full.owner.id, fullName: full.owner.fullName },
    risk: full.risk === null ? null : { name: full.risk.name },
  }, null, 2)}\n`);

  const list = await run(['risk', 'list', '--org', fixtures.organizationId, '--json', 'owner,name', '--jq', '.[0] | keys_unsorted']);
  assert.equal(list.status, 0, list.stderr);
  assert.equal(list.stdout, '["name","owner"]\n');
  const query = lastRequest().body.query;
  assert.match(query, /node \{\n\s+name\n\s+owner \{\n\s+id\n\s+fullName\n\s+\}\n\s+\}/);
  assert.doesNotMatch(query, /category/);
});

test('--json with an unknown field, an empty value or another format fails with nothing sent', async (t) => {
  const { run, fixtures, requests } = context(t);
  const cases = [
    [['risk', 'list', '--json', 'id,colour'], /^Error: unknown field "colour" for --json\nAvailable fields:\n {2}id\n {2}name\n/],
    [['risk', 'view', fixtures.risks.dataBreach, '--json', 'owner.email'], /^Error: unknown field "owner.email" for --json\n/],
    [['control', 'view', fixtures.controls.backup, '--json', ''], /^Error: --json needs one or more fields, comma-separated\nAvailable fields:\n {2}id\n/],
    [['user', 'list', '--json'], /^Error: --json needs one or more fields, comma-separated\nAvailable fields:\n {2}id\n/],
    // Before another flag, --json has no value either.
    [['risk', 'list', '--json', '-L', '5'], /^Error: --json needs one or more fields, comma-separated\n/],
    [['risk', 'list', '--json', 'id,', '-L', '5'], /^Error: --json needs one or more fields, comma-separated\n/],
    [['risk', 'list', '--json', 'id', '-o', 'csv'], /^Error: cannot use --json with --output csv\n$/],
    [['risk', 'view', fixtures.risks.dataBreach, '--json', 'id', '-o', 'table'], /^Error: cannot use --json with --output table\n$/],
    [['finding', 'list', '--json', 'id', '--fields', 'id'], /^Error: cannot use --fields with --output json\n$/],
  ];
  for (const [args, stderr] of cases) {
    const r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '');
    assert.match(r.stderr, stderr);
  }
  assert.equal(requests().length, 0);
});

test('--json completes the fields of the record type, also those the command does not show', async (t) => {
  const { home } = context(t);
  const r = await vrn(['__complete', 'webhook', 'event', 'list', 'W', '--json', ''], { home: home.home });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, 'id\nstatus\neventType\ncreatedAt\n:4\n');
});
