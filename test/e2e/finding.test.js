'use strict';
// `vrn finding` against the local platform: --org (or --organization) and
// the stored organization, the kind filter, the enumerations and dates
// checked on the client, people by e-mail or @me, long texts from files, and
// the detail sheet titled with the finding's reference.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

const KINDS = 'MINOR_NONCONFORMITY, MAJOR_NONCONFORMITY, OBSERVATION, EXCEPTION';
const STATUSES = 'OPEN, IN_PROGRESS, CLOSED, RISK_ACCEPTED, MITIGATED, FALSE_POSITIVE';
const label = (text) => text.padEnd(22);
const DATE_FORMS = 'use 2027-03-31 or 2027-03-31T09:00:00Z';
const PEOPLE_QUERY = /^\nquery\(\$id: ID!, \$first: Int, \$after: CursorKey\) \{\n  node\(id: \$id\)/;
// A HOME whose stored organization is the demo's own (or none).
const storeOrganization = (home, platform, organization) =>
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n        organization: "${organization}"\n`);

test('list prints the findings, "-" for a missing due date, and JSON of the records', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['finding', 'list', '--organization', org]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  const lines = r.stdout.split('\n');
  assert.match(lines[1], /^│ ID +│ REFERENCE +│ KIND +│ STATUS +│ PRIORITY +│ DUE DATE +│$/);
  const row = (id) => lines.find((line) => line.includes(id));
  assert.match(row(fixtures.findings.accessReviews), /│ FND-001 +│ MAJOR_NONCONFORMITY +│ OPEN +│ HIGH +│ Apr 30, 2024 17:00 UTC │$/);
  assert.match(row(fixtures.findings.awareness), /│ OBSERVATION +│ OPEN +│ LOW +│ - +│$/);
  assert.deepEqual(lastRequest().body.variables, { id: org, first: 30 }, 'no filter without --kind');

  r = await run(['finding', 'ls', '--organization', org, '--kind', 'OBSERVATION', '-o', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { id: org, first: 30, filter: { kind: 'OBSERVATION' } });
  const records = JSON.parse(r.stdout);
  assert.deepEqual(records, [{ id: fixtures.findings.awareness, referenceId: 'FND-003', kind: 'OBSERVATION', status: 'OPEN', priority: 'LOW', dueDate: null }]);

  r = await run(['finding', 'list', '--organization', org, '--order-by', 'DUE_DATE', '--order-direction', 'ASC', '-L', '2']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { id: org, first: 2, orderBy: { field: 'DUE_DATE', direction: 'ASC' } });
  assert.equal(r.stderr, '\nShowing 2 of 5 findings\n');

  r = await run(['finding', 'list', '--organization', org, '--kind', 'EXCEPTION', '-L', '0']);
  assert.equal(r.stdout, 'No findings found.\n');
});

test('list takes --org, its former name --organization, or the stored organization, and checks in order', async (t) => {
  const { run, home, platform, fixtures, requests, lastRequest } = context(t);
  const org = fixtures.organizationId;
  const { globex } = fixtures.organizations;
  storeOrganization(home, platform, org);
  const sent = [
    [['finding', 'list'], org],
    [['finding', 'list', '--org', globex], globex],
    [['finding', 'list', '--organization', globex], globex],
    // Two names for one flag: the later wins.
    [['finding', 'list', '--org', org, '--organization', globex], globex],
    [['finding', 'list', '--organization', globex, '--org', org], org],
  ];
  for (const [args, id] of sent) {
    const r = await run(args, { signIn: false });
    assert.equal(r.status, 0, r.stderr);
    assert.equal(lastRequest().body.variables.id, id, args.join(' '));
  }
  const before = requests().length;
  const cases = [
    [['finding', 'list', '--org', org, '-o', 'yaml', '--kind', 'bad'], 'invalid --output value "yaml": valid values are json, csv, tsv, table'],
    [['finding', 'list', '--order-by', 'NAME', '--kind', 'bad'],
      'invalid --order-by value "NAME": valid values are CREATED_AT, REFERENCE_ID, IDENTIFIED_ON, DUE_DATE, STATUS, PRIORITY, KIND'],
    [['finding', 'list', '--kind', 'observation'], `invalid --kind value "observation": valid values are ${KINDS}`],
    [['finding', 'list', '--org', fixtures.findings.awareness], 'cannot parse response: expected Organization node, got Finding'],
  ];
  for (const [args, message] of cases) {
    const r = await run(args, { signIn: false });
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }
  assert.equal(requests().length, before + 1, 'only the last case reached the platform');

  storeOrganization(home, platform, '');
  let r = await run(['finding', 'list', '--kind', 'bad'], { signIn: false });
  assert.equal(r.stderr, "Error: organization is required; pass --org or set a default with 'vrn auth login'\n",
    'without a default the organization is asked for, before the kind');
  home.writeConfig('hosts: {}\n');
  r = await run(['finding', 'list', '--org', org, '--kind', 'bad'], { signIn: false });
  assert.equal(r.stderr, "Error: not logged in; run 'vrn auth login' first\n", 'the sign-in comes before the kind');
  assert.equal(requests().length, before + 1);

  r = await run(['finding', 'list', '--help']);
  assert.match(r.stdout, /\n  +--org string +Organization ID\n/);
  assert.doesNotMatch(r.stdout, /--organization/, 'the former name is not shown');
});

test('create checks its enumerations before the configuration and sends only given optional keys', async (t) => {
  const { run, fixtures, lastRequest, requests } = context(t);
  const org = fixtures.organizationId;
  const required = (kind, status, priority) => ['finding', 'create', '--organization', org, '--kind', kind, '--status', status, '--priority', priority];
  const refusals = [
    [required('minor', 'nope', 'nope'), `invalid --kind value "minor": valid values are ${KINDS}`],
    [required('OBSERVATION', 'open', 'nope'), `invalid --status value "open": valid values are ${STATUSES}`],
    [required('OBSERVATION', 'OPEN', 'URGENT'), 'invalid --priority value "URGENT": valid values are LOW, MEDIUM, HIGH'],
    [['finding', 'create', '--status', 'OPEN'], 'required flag(s) "kind", "priority" not set'],
    [[...required('OBSERVATION', 'OPEN', 'LOW'), 'extra'], 'unknown command "extra" for "vrn finding create"'],
  ];
  for (const [args, message] of refusals) {
    // Not signed in: each refusal comes before the configuration is read.
    const r = await run(args, { signIn: false });
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(requests().length, 0);

  let r = await run(required('OBSERVATION', 'OPEN', 'LOW'));
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /^Created finding \S+ \(FND-006\)\n$/);
  assert.deepEqual(lastRequest().body.variables, { input: { organizationId: org, kind: 'OBSERVATION', status: 'OPEN', priority: 'LOW' } });
  assert.ok(lastRequest().body.query.startsWith('\nmutation($input: CreateFindingInput!) {\n  createFinding(input: $input) {\n'));

  r = await run([...required('MAJOR_NONCONFORMITY', 'IN_PROGRESS', 'HIGH'),
    '--description', 'D', '--source', 'S', '--identified-on', '2024-05-01T08:00:00Z', '--root-cause', 'R',
    '--corrective-action', 'C', '--owner-id', fixtures.profiles.priya, '--due-date', '2024-06-01T08:00:00Z',
    '--risk-id', fixtures.risks.gdpr, '--effectiveness-check', 'E', '--source', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables.input, {
    organizationId: org, kind: 'MAJOR_NONCONFORMITY', status: 'IN_PROGRESS', priority: 'HIGH', description: 'D',
    identifiedOn: '2024-05-01T08:00:00Z', rootCause: 'R', correctiveAction: 'C', ownerId: fixtures.profiles.priya,
    dueDate: '2024-06-01T08:00:00Z', riskId: fixtures.risks.gdpr, effectivenessCheck: 'E',
  }, 'an optional flag given empty is not sent');

  // A day is sent as midnight UTC; anything but a day or a time fails unsent.
  r = await run([...required('OBSERVATION', 'OPEN', 'LOW'), '--due-date', '2027-03-31', '--identified-on', '2027-01-05T09:30:00+01:00']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(lastRequest().body.variables.input.dueDate, '2027-03-31T00:00:00Z');
  assert.equal(lastRequest().body.variables.input.identifiedOn, '2027-01-05T09:30:00+01:00');
  const before = requests().length;
  for (const [flag, value] of [['--due-date', 'tomorrow'], ['--identified-on', '2027-02-30'], ['--due-date', '31/03/2027']]) {
    r = await run([...required('OBSERVATION', 'OPEN', 'LOW'), flag, value]);
    assert.equal(r.status, 1);
    assert.equal(r.stderr, `Error: invalid date for ${flag}: "${value}"; ${DATE_FORMS}\n`);
  }
  assert.equal(requests().length, before);
});

test('create takes the stored organization and an owner by e-mail or @me', async (t) => {
  const { run, home, platform, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  storeOrganization(home, platform, org);
  const base = ['finding', 'create', '--kind', 'OBSERVATION', '--status', 'OPEN', '--priority', 'LOW'];
  const cases = [
    ['@me', fixtures.profiles.dana],
    ['Priya.Raman@northwind.example', fixtures.profiles.priya],
    [fixtures.profiles.marcus, fixtures.profiles.marcus],
  ];
  for (const [owner, profile] of cases) {
    const before = requests().length;
    const r = await run([...base, '--owner-id', owner], { signIn: false });
    assert.equal(r.status, 0, r.stderr);
    const sent = requests().slice(before);
    const writes = sent.filter((request) => request.body.query.includes('createFinding'));
    assert.equal(writes.length, 1);
    assert.deepEqual(writes[0].body.variables.input, { organizationId: org, kind: 'OBSERVATION', status: 'OPEN', priority: 'LOW', ownerId: profile });
    // One look-up for a value with "@", in the command's organization; none for an ID.
    const lookups = sent.filter((request) => PEOPLE_QUERY.test(request.body.query));
    assert.equal(lookups.length, owner.includes('@') ? 1 : 0, owner);
    if (lookups.length) assert.deepEqual(lookups[0].body.variables, { id: org, first: 100 });
    assert.equal(sent.length, writes.length + lookups.length);
    assert.equal(platform.store.get(r.stdout.split(' ')[2]).ownerId, profile);
  }

  // Somebody of another organization is nobody here; nothing is written.
  const before = requests().length;
  let r = await run([...base, '--owner-id', 'tomas.ferreira@pentest-partners.example', '--org', fixtures.organizations.globex], { signIn: false });
  assert.equal(r.status, 1);
  assert.equal(r.stderr, `Error: no one in organization ${fixtures.organizations.globex} has the e-mail address "tomas.ferreira@pentest-partners.example"\n`);
  assert.equal(requests().length, before + 1);
  assert.ok(PEOPLE_QUERY.test(requests().at(-1).body.query), 'the look-up only, no write');

  storeOrganization(home, platform, '');
  r = await run(base, { signIn: false });
  assert.equal(r.stderr, "Error: organization is required; pass --org or set a default with 'vrn auth login'\n");
  assert.equal(requests().length, before + 1);
});

test('long texts come from files or standard input, without one final line break', async (t) => {
  const { run, home, fixtures, lastRequest, requests } = context(t);
  const id = fixtures.findings.accessReviews;
  const file = path.join(home.home, 'cause.md');
  fs.writeFileSync(file, 'Line one\n\nLine two\n');
  let r = await run(['finding', 'update', id, '--root-cause-file', file, '--corrective-action-file', '-'], { input: 'Piped\r\n' });
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables.input, { id, rootCause: 'Line one\n\nLine two', correctiveAction: 'Piped' });

  r = await run(['finding', 'create', '--org', fixtures.organizationId, '--kind', 'OBSERVATION', '--status', 'OPEN',
    '--priority', 'LOW', '--description-file', file, '--effectiveness-check-file', '-'], { input: '\n' });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(lastRequest().body.variables.input.description, 'Line one\n\nLine two');
  assert.equal('effectivenessCheck' in lastRequest().body.variables.input, false, 'an empty text is not sent by create');

  const before = requests().length;
  const cases = [
    [['finding', 'update', id, '--description', 'D', '--description-file', file], '--description and --description-file cannot both be given'],
    [['finding', 'update', id, '--root-cause-file', path.join(home.home, 'missing.md')], `cannot read ${path.join(home.home, 'missing.md')}: No such file or directory`],
  ];
  for (const [args, message] of cases) {
    r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(requests().length, before);
});

test('view prints the sheet titled with the reference, or the node as JSON', async (t) => {
  const { run, fixtures, platform } = context(t);
  const id = fixtures.findings.accessReviews;
  let r = await run(['finding', 'view', id]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    'FND-001',
    '',
    `${label('ID:')}${id}`,
    `${label('Kind:')}MAJOR_NONCONFORMITY`,
    `${label('Status:')}OPEN`,
    `${label('Priority:')}HIGH`,
    `${label('Owner:')}Marcus Oyelaran (${fixtures.profiles.marcus})`,
    `${label('Description:')}Quarterly access reviews were not performed in Q3.`,
    `${label('Source:')}Internal audit 2024`,
    `${label('Identified On:')}Feb 12, 2024 10:00 UTC`,
    `${label('Due Date:')}Apr 30, 2024 17:00 UTC`,
    `${label('Root Cause:')}The review owner left and the task was not reassigned.`,
    `${label('Corrective Action:')}Assign the review to the security team and automate reminders.`,
    `${label('Risk:')}Customer data breach (${fixtures.risks.dataBreach})`,
    '',
    `${label('Created:')}Jan 11, 2024 09:00 UTC`,
    `${label('Updated:')}Jan 11, 2024 09:00 UTC`,
    '',
  ].join('\n'));

  // Without an owner the line still shows; empty texts and a date the
  // formatter cannot read are shown as the server has them.
  const bare = fixtures.findings.awareness;
  platform.store.update(bare, { ownerId: null, source: '', dueDate: 'soon', effectivenessCheck: 'Checked' });
  r = await run(['finding', 'view', bare]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout.split('\n').slice(0, 11).join('\n'), [
    'FND-003',
    '',
    `${label('ID:')}${bare}`,
    `${label('Kind:')}OBSERVATION`,
    `${label('Status:')}OPEN`,
    `${label('Priority:')}LOW`,
    `${label('Owner:')} ()`,
    `${label('Description:')}Awareness training completion is at 87%.`,
    `${label('Due Date:')}soon`,
    `${label('Effectiveness Check:')}Checked`,
    '',
  ].join('\n'));

  r = await run(['finding', 'view', bare, '-o', 'json']);
  const node = JSON.parse(r.stdout);
  assert.deepEqual(Object.keys(node), ['__typename', 'id', 'referenceId', 'kind', 'description', 'source', 'identifiedOn',
    'rootCause', 'correctiveAction', 'owner', 'dueDate', 'status', 'priority', 'risk', 'effectivenessCheck', 'createdAt', 'updatedAt']);
  assert.deepEqual(node.owner, { id: '', fullName: '' });
  assert.equal(node.risk, null);
  assert.equal(node.identifiedOn, null);

  const cases = [
    [['finding', 'view'], 'accepts 1 arg(s), received 0'],
    [['finding', 'view', 'bm9wZTox'], 'finding bm9wZTox not found'],
    [['finding', 'view', fixtures.risks.gdpr], 'expected Finding node, got Risk'],
  ];
  for (const [args, message] of cases) {
    r = await run(args);
    assert.equal(r.status, 1);
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
});

test('update sends the given flags: empty texts, dates, owner and risk as null', async (t) => {
  const { run, fixtures, lastRequest, requests, platform } = context(t);
  const id = fixtures.findings.accessReviews;
  let r = await run(['finding', 'update', id, '--status', 'CLOSED', '--risk-id', '', '--owner-id', '', '--description', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Updated finding ${id} (FND-001)\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { id, description: null, ownerId: null, status: 'CLOSED', riskId: null } });
  assert.equal(platform.store.get(id).riskId, null, 'an empty --risk-id unlinks the risk');
  assert.equal(platform.store.get(id).ownerId, null, 'an empty --owner-id removes the owner');

  r = await run(['finding', 'update', id, '--due-date', '2025-01-31T12:00:00Z', '--priority', 'LOW']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { input: { id, dueDate: '2025-01-31T12:00:00Z', priority: 'LOW' } });
  r = await run(['finding', 'update', id, '--due-date', '2025-01-31', '--identified-on', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { input: { id, dueDate: '2025-01-31T00:00:00Z', identifiedOn: null } });

  const before = requests().length;
  const cases = [
    [['finding', 'update', id, '--status', 'bad'], "not logged in; run 'vrn auth login' first", { signIn: false }],
    [['finding', 'update', id], "not logged in; run 'vrn auth login' first", { signIn: false }],
    [['finding', 'update', id, '--status', ''], `invalid --status value "": valid values are ${STATUSES}`, {}],
    [['finding', 'update', id, '--priority', 'low', '--status', 'nope'], `invalid --status value "nope": valid values are ${STATUSES}`, {}],
    [['finding', 'update', id, '--priority', 'low'], 'invalid --priority value "low": valid values are LOW, MEDIUM, HIGH', {}],
    [['finding', 'update', id], 'at least one field must be specified for update', {}],
    [['finding', 'update', id, '--kind', 'OBSERVATION'], 'unknown flag: --kind', {}],
    [['finding', 'update', id, '--due-date', '2025-31-01'], `invalid date for --due-date: "2025-31-01"; ${DATE_FORMS}`, {}],
    // An update has no --org: without a stored organization nobody can be looked up.
    [['finding', 'update', id, '--owner-id', '@me'],
      `cannot look up "@me" without an organization; set a default with 'vrn auth login' or give a profile ID`, {}],
  ];
  for (const [args, message, options] of cases) {
    r = await run(args, options);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }
  assert.equal(requests().length, before);
});

test('delete needs confirmation before anything else, then deletes', async (t) => {
  const { run, fixtures, lastRequest, platform } = context(t);
  const id = fixtures.findings.passwordPolicy;
  let r = await run(['finding', 'delete', id], { signIn: false });
  assert.equal(r.status, 1);
  assert.equal(r.stderr, 'Error: cannot delete finding: confirmation required, use --yes to confirm\n');
  r = await run(['finding', 'delete', id, '--yes']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Deleted finding ${id}\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { findingId: id } });
  assert.ok(lastRequest().body.query.startsWith('\nmutation($input: DeleteFindingInput!) {\n  deleteFinding(input: $input) {\n    deletedFindingId\n'));
  assert.equal(platform.store.get(id), undefined);
});
