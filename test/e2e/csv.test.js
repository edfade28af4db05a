'use strict';
// CSV and TSV output of lists and views: the columns of the list table or
// those --fields names, and text read back by a CSV reader nobody here wrote
// (Python's csv module) to the values the JSON output holds.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

// The rows of a CSV text as Python's csv module reads them.
function readCsv(text) {
  const script = 'import csv,io,sys,json; print(json.dumps(list(csv.reader(io.TextIOWrapper(sys.stdin.buffer, encoding="utf-8", newline="")))))';
  return JSON.parse(execFileSync('python3', ['-c', script], { input: text, encoding: 'utf8' }));
}

// A JSON value as a cell holds it: null empty, numbers and booleans as JSON
// writes them, text as it is.
const cell = (value) => (value === null ? '' : typeof value === 'string' ? value : JSON.stringify(value));

test('a list as CSV holds the columns of its table, read back to the values of its JSON', async (t) => {
  const { run, fixtures } = context(t);
  const org = fixtures.organizationId;
  const id = fixtures.risks.cloudOutage;
  // Text that must be quoted, and text that a spreadsheet would run.
  let r = await run(['risk', 'update', id, '--name', 'Outage, "total"\r\nof Zürich', '--category', '=HYPERLINK("x")']);
  assert.equal(r.status, 0, r.stderr);

  r = await run(['risk', 'list', '--org', org, '-o', 'csv', '--order-by', 'NAME', '--order-direction', 'ASC']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  assert.ok(r.stdout.endsWith('\r\n') && !r.stdout.startsWith('\uFEFF'), JSON.stringify(r.stdout));
  const rows = readCsv(r.stdout);
  const columns = ['id', 'name', 'category', 'treatment', 'inherentRiskScore', 'residualRiskScore'];
  assert.deepEqual(rows[0], columns);

  const json = await run(['risk', 'list', '--org', org, '-o', 'json', '--order-by', 'NAME', '--order-direction', 'ASC']);
  const records = JSON.parse(json.stdout);
  assert.equal(rows.length, records.length + 1);
  const guarded = (column, value) => (column === 'category' && value.startsWith('=') ? `'${value}` : value);
  assert.deepEqual(rows.slice(1), records.map((record) => columns.map((c) => guarded(c, cell(record[c])))));
  const outage = rows.find((row) => row[0] === id);
  assert.deepEqual(outage.slice(1, 3), ['Outage, "total"\r\nof Zürich', '\'=HYPERLINK("x")']);
});

test('a list as TSV of the fields named, nulls empty and line breaks escaped', async (t) => {
  const { run, fixtures } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['finding', 'update', fixtures.findings.awareness, '--description', 'a\tb\\c\nd']);
  assert.equal(r.status, 0, r.stderr);
  r = await run(['finding', 'list', '--organization', org, '-o', 'tsv', '--fields', 'referenceId, dueDate,priority',
    '--order-by', 'REFERENCE_ID', '--order-direction', 'ASC']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    'referenceId\tdueDate\tpriority',
    'FND-001\t2024-04-30T17:00:00Z\tHIGH',
    'FND-002\t2024-03-31T17:00:00Z\tMEDIUM',
    'FND-003\t\tLOW',
    'FND-004\t2024-12-31T17:00:00Z\tLOW',
    'FND-005\t\tMEDIUM',
    '',
  ].join('\n'));

  r = await run(['finding', 'view', fixtures.findings.awareness, '-o', 'tsv', '--fields', 'referenceId,description']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, 'referenceId\tdescription\nFND-003\ta\\tb\\\\c\\nd\n');
});

test('a view is one row of its list\'s columns, and nested fields are flattened with dots', async (t) => {
  const { run, fixtures } = context(t);
  const id = fixtures.risks.dataBreach;
  let r = await run(['risk', 'view', id, '-o', 'csv']);
  assert.equal(r.status, 0, r.stderr);
  const rows = readCsv(r.stdout);
  const view = JSON.parse((await run(['risk', 'view', id, '-o', 'json'])).stdout);
  const columns = ['id', 'name', 'category', 'treatment', 'inherentRiskScore', 'residualRiskScore'];
  assert.deepEqual(rows, [columns, columns.map((c) => cell(view[c]))]);

  // A nested record named whole stands for its fields.
  const finding = fixtures.findings.accessReviews;
  r = await run(['finding', 'view', finding, '-o', 'csv', '--fields', 'referenceId,owner,risk.name']);
  assert.equal(r.status, 0, r.stderr);
  const found = JSON.parse((await run(['finding', 'view', finding, '-o', 'json'])).stdout);
  assert.deepEqual(readCsv(r.stdout), [
    ['referenceId', 'owner.id', 'owner.fullName', 'risk.name'],
    [found.referenceId, found.owner.id, found.owner.fullName, found.risk.name],
  ]);

  // The organizations' table shows nested fields: so does their CSV.
  r = await run(['org', 'list', '-o', 'csv']);
  assert.equal(r.status, 0, r.stderr);
  const memberships = JSON.parse((await run(['org', 'list', '-o', 'json'])).stdout);
  assert.deepEqual(readCsv(r.stdout), [
    ['organization.id', 'organization.name', 'membership.role'],
    ...memberships.map((m) => [m.organization?.id ?? '', m.organization?.name ?? '', m.membership?.role ?? '']),
  ]);
});

test('fields and formats that cannot be given fail before any request', async (t) => {
  const { run, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  const before = requests().length;
  const available = ['id', 'name', 'category', 'treatment', 'inherentRiskScore', 'residualRiskScore'];
  const cases = [
    [['risk', 'list', '--org', org, '-o', 'csv', '--fields', 'id,owner.fullName'],
      `unknown field "owner.fullName" for --fields\nAvailable fields:\n${available.map((f) => `  ${f}`).join('\n')}`],
    [['risk', 'list', '--org', org, '-o', 'csv', '--jq', '.[]'], 'cannot use --jq with --output csv'],
    [['risk', 'view', fixtures.risks.gdpr, '-o', 'tsv', '--jq', '.'], 'cannot use --jq with --output tsv'],
    [['risk', 'list', '--org', org, '--fields', 'id'], 'cannot use --fields with --output table'],
    [['risk', 'delete', fixtures.risks.gdpr, '--yes', '-o', 'csv'], 'invalid --output value "csv": valid values are json, table'],
  ];
  for (const [args, message] of cases) {
    const r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '', args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }
  assert.equal(requests().length, before);
});
