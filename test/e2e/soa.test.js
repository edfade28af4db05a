'use strict';
// `vrn soa` and `vrn soa statement` against the local platform, and their
// prompts (the statement choice and justification, the confirmations) in a
// real terminal driven through tmux.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');
const { useTmux } = require('./lib/tmux');

const context = usePlatform(test);
const UNKNOWN = 'bm9wZTox';

async function expectFailures(run, cases) {
  for (const [args, message, options = {}] of cases) {
    const r = await run(args, options);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '', args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }
}

test('soa list prints a table, JSON of the records only, and the Showing note', async (t) => {
  const { run, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['soa', 'list', '--org', org]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  const lines = r.stdout.split('\n');
  assert.match(lines[1], /^│ ID +│ NAME +│ CREATED +│$/);
  assert.match(r.stdout, new RegExp(`│ ${fixtures.soas.iso} +│ ISO 27001 SoA 2024 +│ \\w{3} \\d\\d, \\d{4} \\d\\d:\\d\\d UTC │`));
  assert.equal(lines.length, 7, 'two rows and a final line break');

  r = await run(['soa', 'ls', '--org', org, '-o', 'json']);
  const records = JSON.parse(r.stdout);
  assert.deepEqual(Object.keys(records[0]), ['id', 'name', 'createdAt', 'updatedAt']);
  assert.match(records[0].createdAt, /^\d{4}-\d\d-\d\dT/);

  r = await run(['soa', 'list', '--org', org, '-L', '1']);
  assert.equal(r.stderr, '\nShowing 1 of 2 statements of applicability\n');
  assert.deepEqual(requests().at(-1).body.variables, { id: org, first: 1 });

  r = await run(['soa', 'list', '--help']);
  assert.match(r.stdout, /-L, --limit int {16}Maximum number of items to list \(default 30\)\n/);
  assert.match(r.stdout, /--order-by string {10}Order by field \(NAME, CREATED_AT\)\n/);
});

test('soa list settles the organization, the order and the limit', async (t) => {
  const { run, home, platform, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n        organization: ${org}\n`);
  let r = await run(['soa', 'list', '--order-by', 'NAME', '--order-direction', 'ASC', '-o', 'json'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(JSON.parse(r.stdout).map((s) => s.name), ['ISO 27001 SoA 2024', 'SOC 2 scope 2024']);
  assert.deepEqual(requests().at(-1).body.variables, { id: org, first: 30, orderBy: { field: 'NAME', direction: 'ASC' } });
  r = await run(['soa', 'list', '--order-direction', 'ASC', '-o', 'json'], { signIn: false });
  assert.deepEqual(requests().at(-1).body.variables, { id: org, first: 30 });
  // The direction is the server's to judge.
  r = await run(['soa', 'list', '--order-by', 'CREATED_AT', '--order-direction', 'UP'], { signIn: false });
  assert.equal(r.status, 1);
  assert.deepEqual(requests().at(-1).body.variables.orderBy, { field: 'CREATED_AT', direction: 'UP' });

  const before = requests().length;
  r = await run(['soa', 'list', '-L', '0'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, 'No statements of applicability found.\n');
  assert.equal(requests().length, before, 'a limit of 0 sends nothing');
});

test('soa create sends all three fields as given and prints the new record', async (t) => {
  const { run, fixtures, lastRequest, requests } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['soa', 'create', '--org', org, '--name', 'ISO 27001 SoA', '--owner', fixtures.profiles.priya]);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /^Created statement of applicability \S+ \(ISO 27001 SoA\)\n$/);
  assert.deepEqual(lastRequest().body.variables, { input: { organizationId: org, name: 'ISO 27001 SoA', ownerId: fixtures.profiles.priya } });

  r = await run(['soa', 'create', '--org', org, '--name', '', '--owner', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /^Created statement of applicability \S+ \(\)\n$/);
  assert.deepEqual(lastRequest().body.variables, { input: { organizationId: org, name: '', ownerId: '' } });

  const before = requests().length;
  await expectFailures(run, [
    [['soa', 'create'], 'required flag(s) "name", "owner" not set', { signIn: false }],
    [['soa', 'create', '--name', 'X'], 'required flag(s) "owner" not set', { signIn: false }],
    [['soa', 'create', '--name', 'X', '--owner', 'P'], "not logged in; run 'vrn auth login' first", { signIn: false }],
    [['soa', 'create', '--name', 'X', '--owner', 'P'], "organization is required; pass --org or set a default with 'vrn auth login'"],
  ]);
  assert.equal(requests().length, before);
});

test('soa create and update take the owner as an e-mail address or @me', async (t) => {
  const { run, fixtures, lastRequest, requests, home, platform } = context(t);
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n        organization: ${fixtures.organizationId}\n`);
  let r = await run(['soa', 'create', '--name', 'SoA 2027', '--owner', '@me'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables.input, { organizationId: fixtures.organizationId, name: 'SoA 2027', ownerId: fixtures.profiles.dana });
  r = await run(['soa', 'update', fixtures.soas.iso, '--owner', 'lena.vogt@privacy-advisors.example'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables.input, { id: fixtures.soas.iso, ownerId: fixtures.profiles.lena });
  const before = requests().length;
  r = await run(['soa', 'create', '--name', 'SoA 2028', '--owner', 'nobody@northwind.example'], { signIn: false });
  assert.equal(r.stderr, `Error: no one in organization ${fixtures.organizationId} has the e-mail address "nobody@northwind.example"\n`);
  assert.equal(requests().length, before + 1, 'the look-up only, no write');
});

test('soa view prints the detail sheet, with the owner only when it has a name', async (t) => {
  const { run, fixtures, platform } = context(t);
  const time = '\\w{3} \\d\\d, \\d{4} \\d\\d:\\d\\d UTC';
  const iso = fixtures.soas.iso;
  let r = await run(['soa', 'view', iso]);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, new RegExp(`^ISO 27001 SoA 2024\n\nID: {19}${iso}\nOwner: {16}Dana Whitfield \\(${fixtures.profiles.dana}\\)\n\nCreated: {14}${time}\nUpdated: {14}${time}\n$`));

  const soc2 = fixtures.soas.soc2;
  r = await run(['soa', 'view', soc2]);
  assert.match(r.stdout, new RegExp(`^SOC 2 scope 2024\n\nID: {19}${soc2}\n\nCreated: {14}${time}\nUpdated: {14}${time}\n$`));

  r = await run(['soa', 'view', soc2, '-o', 'json']);
  const record = platform.store.get(soc2);
  assert.equal(r.stdout, `${JSON.stringify({
    __typename: 'StateOfApplicability', id: soc2, name: 'SOC 2 scope 2024', owner: { id: '', fullName: '' },
    createdAt: record.createdAt, updatedAt: record.updatedAt,
  }, null, 2)}\n`);

  await expectFailures(run, [
    [['soa', 'view'], 'accepts 1 arg(s), received 0'],
    [['soa', 'view', iso, '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table'],
    [['soa', 'view', UNKNOWN], `statement of applicability ${UNKNOWN} not found`],
    [['soa', 'view', fixtures.organizationId], 'expected StateOfApplicability node, got Organization'],
  ]);
});

test('soa update sends only the flags given, an empty owner as null', async (t) => {
  const { run, fixtures, lastRequest, requests, platform } = context(t);
  const id = fixtures.soas.iso;
  let r = await run(['soa', 'update', id, '--owner', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Updated statement of applicability ${id} (ISO 27001 SoA 2024)\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { id, ownerId: null } });
  assert.equal(platform.store.get(id).ownerId, null);

  r = await run(['soa', 'update', id, '--name', '', '--owner', fixtures.profiles.lena]);
  assert.equal(r.stdout, `Updated statement of applicability ${id} ()\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { id, name: '', ownerId: fixtures.profiles.lena } });

  const before = requests().length;
  await expectFailures(run, [
    [['soa', 'update', id], "not logged in; run 'vrn auth login' first", { signIn: false }],
    [['soa', 'update', id], 'at least one field must be specified for update'],
    [['soa', 'update'], 'accepts 1 arg(s), received 0'],
  ]);
  assert.equal(requests().length, before);
});

test('soa delete needs confirmation before anything else, then deletes', async (t) => {
  const { run, fixtures, lastRequest, platform } = context(t);
  const id = fixtures.soas.iso;
  await expectFailures(run, [
    [['soa', 'delete', id], 'cannot delete statement of applicability: confirmation required, use --yes to confirm', { signIn: false }],
  ]);
  const r = await run(['soa', 'delete', id, '-y']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Deleted statement of applicability ${id}\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { stateOfApplicabilityId: id } });
  assert.ok(lastRequest().body.query.startsWith('\nmutation($input: DeleteStateOfApplicabilityInput!) {\n  deleteStateOfApplicability(input: $input) {\n'));
  assert.equal(platform.store.get(id), undefined);
});

test('statement list shows the control and the decision of each statement', async (t) => {
  const { run, fixtures, requests } = context(t);
  const iso = fixtures.soas.iso;
  let r = await run(['soa', 'statement', 'list', iso, '--order-by', 'CONTROL_SECTION_TITLE', '--order-direction', 'ASC']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  assert.deepEqual(requests().at(-1).body.variables, { id: iso, first: 30, orderBy: { field: 'CONTROL_SECTION_TITLE', direction: 'ASC' } });
  const rows = r.stdout.split('\n').filter((line) => line.startsWith('│')).map((line) => line.split('│').slice(1, -1).map((c) => c.trim()));
  assert.deepEqual(rows[0], ['ID', 'SECTION', 'CONTROL', 'APPLICABLE', 'JUSTIFICATION']);
  assert.deepEqual(rows[1], [fixtures.statements.policies, 'A.5.1', 'Policies for information security', 'Yes', 'Required by the information security policy']);
  assert.ok(rows.some((row) => row.join('|') === `${fixtures.statements.physicalMonitoring}|A.7.4|Physical security monitoring|No|No physical offices; all staff work remotely`));
  assert.ok(rows.some((row) => row.join('|') === `${fixtures.statements.backup}|A.8.13|Information backup|Yes|`), 'no justification shows empty');

  r = await run(['soa', 'statement', 'ls', iso, '-o', 'json']);
  const records = JSON.parse(r.stdout);
  assert.equal(records.length, 9);
  const backup = records.find((s) => s.id === fixtures.statements.backup);
  assert.deepEqual(backup, {
    id: fixtures.statements.backup, applicability: true, justification: '',
    control: { id: fixtures.controls.backup, sectionTitle: 'A.8.13', name: 'Information backup' },
  });

  r = await run(['soa', 'statement', 'list', iso, '-L', '2']);
  assert.equal(r.stderr, '\nShowing 2 of 9 statements\n');
  r = await run(['soa', 'statement', 'list', fixtures.soas.soc2]);
  assert.equal(r.stdout, 'No applicability statements found.\n');
  r = await run(['soa', 'statement', 'list', '--help']);
  assert.match(r.stdout, /-L, --limit int {16}Maximum number of statements to list \(default 30\)\n/);
  assert.match(r.stdout, /\n  vrn soa statement list <soa-id> \[flags\]\n/);

  await expectFailures(run, [
    [['soa', 'statement', 'list'], 'accepts 1 arg(s), received 0'],
    [['soa', 'statement', 'list', iso, '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table'],
    [['soa', 'statement', 'list', iso, '--order-by', 'control_section_title'], 'invalid --order-by value "control_section_title": valid values are CREATED_AT, CONTROL_SECTION_TITLE'],
    [['soa', 'statement', 'list', UNKNOWN], `cannot parse response: statement of applicability ${UNKNOWN} not found`],
    [['soa', 'statement', 'list', fixtures.organizationId], 'cannot parse response: expected StateOfApplicability node, got Organization'],
  ]);
});

test('statement add checks the decision before the configuration, then sends it', async (t) => {
  const { run, fixtures, lastRequest, requests } = context(t);
  const soa = fixtures.soas.soc2;
  const control = fixtures.controls.policies;
  let r = await run(['soa', 'statement', 'add', '--soa', soa, '--control', control, '--not-applicable']);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /^Added statement \S+: control A\.5\.1 \(Policies for information security\) marked as not applicable\n$/);
  assert.deepEqual(lastRequest().body.variables, { input: { stateOfApplicabilityId: soa, controlId: control, applicability: false } });

  r = await run(['soa', 'statement', 'add', '--soa', soa, '--control', control, '--applicable', '--justification', 'Not in scope']);
  assert.match(r.stdout, /^Added statement \S+: control A\.5\.1 \(Policies for information security\) marked as applicable\n$/);
  assert.deepEqual(lastRequest().body.variables, {
    input: { stateOfApplicabilityId: soa, controlId: control, applicability: true, justification: 'Not in scope' },
  });

  // A negated flag still states the decision, as for update.
  const decisions = [
    [['--not-applicable=false'], true],
    [['--applicable=false'], false],
    [['--applicable', '--not-applicable=false'], true],
  ];
  for (const [flags, applicability] of decisions) {
    r = await run(['soa', 'statement', 'add', '--soa', soa, '--control', control, ...flags]);
    assert.equal(r.status, 0, `${flags.join(' ')}: ${r.stderr}`);
    assert.equal(lastRequest().body.variables.input.applicability, applicability, flags.join(' '));
  }

  const before = requests().length;
  const base = ['soa', 'statement', 'add', '--soa', soa, '--control', control];
  await expectFailures(run, [
    [['soa', 'statement', 'add'], 'required flag(s) "control", "soa" not set', { signIn: false }],
    [['soa', 'statement', 'add', '--soa', soa, '--control', control, 'extra'], 'unknown command "extra" for "vrn soa statement add"', { signIn: false }],
    [[...base, '--applicable', '--not-applicable'], 'cannot set both --applicable and --not-applicable', { signIn: false }],
    [[...base, '--applicable=false', '--not-applicable=false'], 'cannot set both --applicable and --not-applicable', { signIn: false }],
    [base, 'either --applicable or --not-applicable is required', { signIn: false }],
    [[...base, '--applicable'], "not logged in; run 'vrn auth login' first", { signIn: false }],
  ]);
  assert.equal(requests().length, before);
  await expectFailures(run, [
    [['soa', 'statement', 'add', '--soa', UNKNOWN, '--control', control, '--applicable'], `GraphQL error: statement of applicability ${UNKNOWN} not found`],
  ]);
});

test('statement update sends the decision and the justification only when given', async (t) => {
  const { run, fixtures, lastRequest, requests } = context(t);
  const id = fixtures.statements.policies;
  const cases = [
    [['--justification', ''], { justification: '' }, 'applicable'],
    [['--not-applicable'], { applicability: false }, 'not applicable'],
    [['--applicable', '--justification', 'Back in scope'], { applicability: true, justification: 'Back in scope' }, 'applicable'],
    // A negated flag still states the decision: --not-applicable=false means the control applies.
    [['--not-applicable=false', '--justification', 'x'], { applicability: true, justification: 'x' }, 'applicable'],
    [['--applicable=false'], { applicability: false }, 'not applicable'],
    [['--not-applicable=false'], { applicability: true }, 'applicable'],
    [['--applicable', '--not-applicable=false'], { applicability: true }, 'applicable'],
  ];
  for (const [flags, sent, wording] of cases) {
    const r = await run(['soa', 'statement', 'update', id, ...flags]);
    assert.equal(r.status, 0, r.stderr);
    assert.equal(r.stdout, `Updated statement ${id}: control A.5.1 (Policies for information security) marked as ${wording}\n`, flags.join(' '));
    assert.deepEqual(lastRequest().body.variables, { input: { applicabilityStatementId: id, ...sent } }, flags.join(' '));
  }

  const before = requests().length;
  await expectFailures(run, [
    [['soa', 'statement', 'update', id, '--applicable', '--not-applicable'], 'cannot set both --applicable and --not-applicable', { signIn: false }],
    [['soa', 'statement', 'update', id], 'at least one of --applicable, --not-applicable, or --justification is required', { signIn: false }],
    [['soa', 'statement', 'update', id, '--applicable=false', '--not-applicable=false'], 'cannot set both --applicable and --not-applicable', { signIn: false }],
    [['soa', 'statement', 'update', id, '--applicable'], "not logged in; run 'vrn auth login' first", { signIn: false }],
  ]);
  assert.equal(requests().length, before);
});

test('statement remove needs confirmation, then removes', async (t) => {
  const { run, fixtures, lastRequest, platform } = context(t);
  const id = fixtures.statements.backup;
  await expectFailures(run, [
    [['soa', 'statement', 'remove', id], 'cannot remove statement: confirmation required, use --yes to confirm', { signIn: false }],
    [['soa', 'statement', 'remove', id, '--no-interactive'], 'cannot remove statement: confirmation required, use --yes to confirm'],
  ]);
  const r = await run(['soa', 'statement', 'remove', id, '--yes']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Removed applicability statement ${id}\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { applicabilityStatementId: id } });
  assert.ok(lastRequest().body.query.startsWith('\nmutation($input: DeleteApplicabilityStatementInput!) {\n  deleteApplicabilityStatement(input: $input) {\n'));
  assert.equal(platform.store.get(id), undefined);
});

// The prompts need a terminal on standard input and output: vrn runs in a
// tmux pane, its result is read off the screen, and its standard error and
// exit status go to files.
test.describe('at a terminal', () => {
  const terminal = useTmux(test);

  const start = (ctx, args) => terminal.startVrn(ctx, args, { env: { TZ: 'UTC', TERM: 'xterm-256color' }, stderr: true });

  test('statement add asks the decision, then a multi-line justification for not applicable', async (t) => {
    const ctx = context(t);
    const soa = ctx.fixtures.soas.soc2;
    const control = ctx.fixtures.controls.cloud;
    const pane = start(ctx, ['soa', 'statement', 'add', '--soa', soa, '--control', control]);
    await pane.waitForScreen('Is this control applicable?');
    await pane.waitForScreen('> Applicable');
    assert.match(pane.screen(), /Not applicable/);
    pane.keys('Down');
    await pane.waitForScreen('> Not applicable');
    pane.keys('Enter');
    await pane.waitForScreen('Justification for not applicable');
    pane.type('Runs on premises');
    pane.keys('Enter');
    pane.type('No cloud services');
    await pane.waitForScreen('No cloud services');
    pane.keys('Escape', 'Enter');
    const { status, stderr } = await pane.result();
    const screen = pane.screen();
    assert.equal(status, 0, stderr);
    assert.equal(stderr, '');
    assert.match(screen, /^Is this control applicable\? Not applicable$/m);
    assert.match(screen, /^Added statement \S+: control A\.5\.23 \(Information security for use of cloud services\) marked as not applicable$/m);
    assert.deepEqual(ctx.lastRequest().body.variables, {
      input: { stateOfApplicabilityId: soa, controlId: control, applicability: false, justification: 'Runs on premises\nNo cloud services' },
    });
    pane.close();
  });

  test('choosing applicable asks nothing more; an empty justification is sent as none', async (t) => {
    const ctx = context(t);
    const soa = ctx.fixtures.soas.soc2;
    const control = ctx.fixtures.controls.roles;
    let pane = start(ctx, ['soa', 'statement', 'add', '--soa', soa, '--control', control]);
    await pane.waitForScreen('> Applicable');
    pane.keys('Enter');
    let result = await pane.result();
    assert.equal(result.status, 0, result.stderr);
    assert.doesNotMatch(pane.screen(), /Justification/);
    assert.match(pane.screen(), /marked as applicable$/m);
    assert.deepEqual(ctx.lastRequest().body.variables, { input: { stateOfApplicabilityId: soa, controlId: control, applicability: true } });
    pane.close();

    pane = start(ctx, ['soa', 'statement', 'add', '--soa', soa, '--control', control, '--not-applicable']);
    await pane.waitForScreen('Justification for not applicable');
    assert.doesNotMatch(pane.screen(), /Is this control applicable/);
    pane.keys('C-d');
    result = await pane.result();
    assert.equal(result.status, 0, result.stderr);
    assert.deepEqual(ctx.lastRequest().body.variables, { input: { stateOfApplicabilityId: soa, controlId: control, applicability: false } });
    pane.close();

    // A justification on the command line is not asked again.
    pane = start(ctx, ['soa', 'statement', 'add', '--soa', soa, '--control', control, '--not-applicable', '--justification', 'Given']);
    result = await pane.result();
    assert.equal(result.status, 0, result.stderr);
    assert.doesNotMatch(pane.screen(), /Justification for not applicable/);
    assert.equal(ctx.lastRequest().body.variables.input.justification, 'Given');
    pane.close();
  });

  test('an aborted choice sends nothing', async (t) => {
    const ctx = context(t);
    const pane = start(ctx, ['soa', 'statement', 'add', '--soa', ctx.fixtures.soas.soc2, '--control', ctx.fixtures.controls.roles]);
    await pane.waitForScreen('> Applicable');
    pane.keys('C-c');
    const { status, stderr } = await pane.result();
    assert.equal(status, 1);
    assert.equal(stderr, 'Error: user aborted\n');
    assert.equal(ctx.requests().length, 0);
    pane.close();
  });

  test('confirmations: no ends quietly, yes removes', async (t) => {
    const ctx = context(t);
    const soa = ctx.fixtures.soas.iso;
    let pane = start(ctx, ['soa', 'delete', soa]);
    await pane.waitForScreen(`Delete statement of applicability ${soa}?`);
    pane.keys('Enter');
    let result = await pane.result();
    assert.equal(result.status, 0, result.stderr);
    assert.equal(result.stderr, '');
    assert.doesNotMatch(pane.screen(), /Deleted/);
    assert.equal(ctx.requests().length, 0);
    pane.close();

    const statement = ctx.fixtures.statements.cloud;
    pane = start(ctx, ['soa', 'statement', 'remove', statement]);
    await pane.waitForScreen(`Remove applicability statement ${statement}?`);
    pane.keys('y', 'Enter');
    result = await pane.result();
    assert.equal(result.status, 0, result.stderr);
    assert.match(pane.screen(), new RegExp(`^Removed applicability statement ${statement}$`, 'm'));
    assert.deepEqual(ctx.lastRequest().body.variables, { input: { applicabilityStatementId: statement } });
    pane.close();
  });

  test('soa create asks for nothing, even at a terminal', async (t) => {
    const ctx = context(t);
    const pane = start(ctx, ['soa', 'create', '--owner', ctx.fixtures.profiles.dana]);
    const { status, stderr } = await pane.result();
    assert.equal(status, 1);
    assert.equal(stderr, 'Error: required flag(s) "name" not set\n');
    assert.equal(ctx.requests().length, 0);
    pane.close();
  });
});
