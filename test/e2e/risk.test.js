'use strict';
// `vrn risk` against the local platform: the register's list, view, create
// (with its prompts, driven in a real terminal through tmux), update and
// delete.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');
const { useTmux } = require('./lib/tmux');

const context = usePlatform(test);

const ORG_REQUIRED = "organization is required; pass --org or set a default with 'vrn auth login'";

test('list prints the register as a table, as JSON, and notes what was left out', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['risk', 'list', '--org', org, '--order-by', 'NAME', '--order-direction', 'ASC']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  const lines = r.stdout.split('\n');
  assert.match(lines[1], /^│ ID +│ NAME +│ CATEGORY +│ TREATMENT +│ INHERENT │ RESIDUAL │$/);
  const cloud = fixtures.risks.cloudOutage;
  assert.match(r.stdout, new RegExp(`│ ${cloud} +│ Cloud provider outage +│ Operational +│ TRANSFERRED +│ 12 +│ 6 +│`));
  assert.deepEqual(lastRequest().body.variables, { id: org, first: 30, orderBy: { field: 'NAME', direction: 'ASC' } });

  r = await run(['risk', 'ls', '--org', org, '-L', '2', '--order-by', 'INHERENT_RISK_SCORE', '-o', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  const records = JSON.parse(r.stdout);
  assert.deepEqual(records[0], {
    id: fixtures.risks.dataBreach, name: 'Customer data breach', category: 'Security', treatment: 'MITIGATED',
    inherentRiskScore: 20, residualRiskScore: 10,
  });
  assert.equal(records.length, 2);

  r = await run(['risk', 'list', '--org', org, '-L', '3']);
  assert.equal(r.stderr, '\nShowing 3 of 7 risks\n');
});

test('list sends a filter only when it has text', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['risk', 'list', '--org', org, '-q', 'breach']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { id: org, first: 30, filter: { query: 'breach' } });
  assert.match(r.stdout, /Customer data breach/);
  assert.doesNotMatch(r.stdout, /Cloud provider outage/);

  r = await run(['risk', 'list', '--org', org, '--filter', '']);
  assert.deepEqual(lastRequest().body.variables, { id: org, first: 30 });

  r = await run(['risk', 'list', '--org', org, '--filter', 'no such risk anywhere']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, 'No risks found.\n');
});

test('list takes the stored organization and fails in the order of its checks', async (t) => {
  const { run, home, platform, fixtures, requests } = context(t);
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n        organization: ${fixtures.organizationId}\n`);
  let r = await run(['risk', 'list', '-o', 'json'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(requests().at(-1).body.variables.id, fixtures.organizationId);

  home.writeConfig('hosts: {}\n');
  const before = requests().length;
  const cases = [
    [['risk', 'list', 'extra'], 'unknown command "extra" for "vrn risk list"', { signIn: false }],
    [['risk', 'list', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', { signIn: false }],
    [['risk', 'list'], "not logged in; run 'vrn auth login' first", { signIn: false }],
    [['risk', 'list', '--order-by', 'NOPE'], ORG_REQUIRED, {}],
    [['risk', 'list', '--org', 'x', '--order-by', 'SCORE'],
      'invalid --order-by value "SCORE": valid values are CREATED_AT, NAME, CATEGORY, TREATMENT, INHERENT_RISK_SCORE, RESIDUAL_RISK_SCORE', {}],
    [['risk', 'list', '--org', 'bm9wZTox'], 'cannot parse response: organization bm9wZTox not found', {}],
    [['risk', 'list', '--org', fixtures.risks.gdpr], 'cannot parse response: expected Organization node, got Risk', {}],
  ];
  for (const [args, message, options] of cases) {
    r = await run(args, options);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }
  assert.equal(requests().length, before + 2, 'only the last two cases reached the platform');
});

test('create sends the required values, the optional ones given, and prints the new risk', async (t) => {
  const { run, fixtures, lastRequest, platform } = context(t);
  const org = fixtures.organizationId;
  const base = ['risk', 'create', '--org', org, '--name', 'Data breach', '--category', 'Security', '--treatment', 'MITIGATED',
    '--inherent-likelihood', '3', '--inherent-impact', '4'];
  // The extra word is taken and left unused.
  let r = await run([...base, 'stray-word']);
  assert.equal(r.status, 0, r.stderr);
  const created = platform.store.all('Risk').find((risk) => risk.name === 'Data breach');
  assert.equal(r.stdout, `Created risk ${created.id} (Data breach)\n`);
  assert.deepEqual(lastRequest().body.variables, {
    input: { organizationId: org, name: 'Data breach', category: 'Security', treatment: 'MITIGATED', inherentLikelihood: 3, inherentImpact: 4 },
  });
  assert.ok(lastRequest().body.query.startsWith('\nmutation($input: CreateRiskInput!) {\n  createRisk(input: $input) {\n    riskEdge {\n'));

  r = await run([...base, '--residual-likelihood', '2', '--residual-impact', '1', '--description', 'D', '--note', 'N',
    '--owner', fixtures.profiles.priya]);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables.input, {
    organizationId: org, name: 'Data breach', category: 'Security', treatment: 'MITIGATED', inherentLikelihood: 3, inherentImpact: 4,
    description: 'D', note: 'N', ownerId: fixtures.profiles.priya, residualLikelihood: 2, residualImpact: 1,
  });

  // Empty optional texts are left out.
  r = await run([...base, '--description', '', '--note', '', '--owner', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(Object.keys(lastRequest().body.variables.input).sort(),
    ['category', 'inherentImpact', 'inherentLikelihood', 'name', 'organizationId', 'treatment']);
});

test('create sends ratings and treatments unchanged for the platform to judge', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const args = (treatment, ...more) => ['risk', 'create', '--org', fixtures.organizationId, '--name', 'N', '--category', 'C',
    '--treatment', treatment, '--inherent-likelihood', '3', '--inherent-impact', '4', ...more];
  const cases = [
    [args('MITIGATED', '--residual-impact', '0'), { residualImpact: 0 }, 'residualImpact must be between 1 and 5, got 0'],
    [['risk', 'create', '--org', fixtures.organizationId, '--name', 'N', '--category', 'C', '--treatment', 'ACCEPTED',
      '--inherent-likelihood', '0', '--inherent-impact', '4'], { treatment: 'ACCEPTED', inherentLikelihood: 0 },
    'inherentLikelihood must be between 1 and 5, got 0'],
    [args('mitigated'), { treatment: 'mitigated' }, null],
  ];
  for (const [argv, sent, message] of cases) {
    const r = await run(argv);
    assert.equal(r.status, 1, argv.join(' '));
    assert.equal(r.stdout, '');
    if (message) assert.equal(r.stderr, `Error: GraphQL error: ${message}\n`);
    else assert.match(r.stderr, /^Error: GraphQL error: .*"mitigated"/);
    const input = lastRequest().body.variables.input;
    for (const [key, value] of Object.entries(sent)) assert.equal(input[key], value, key);
  }
});

test('view prints the detail sheet with scores, leaving out what is empty', async (t) => {
  const { run, fixtures } = context(t);
  const cloud = fixtures.risks.cloudOutage;
  let r = await run(['risk', 'view', cloud]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    'Cloud provider outage',
    '',
    `ID:                   ${cloud}`,
    'Category:             Operational',
    'Treatment:            TRANSFERRED',
    `Owner:                Marcus Oyelaran (${fixtures.profiles.marcus})`,
    '',
    'Inherent Risk Score:  12 (likelihood: 3, impact: 4)',
    'Residual Risk Score:  6 (likelihood: 2, impact: 3)',
    '',
    'Created:              Jan 10, 2024 09:30 UTC',
    'Updated:              Jan 10, 2024 09:30 UTC',
    '',
  ].join('\n'));

  // Without an owner the line is left out, as an empty description is.
  r = await run(['risk', 'view', fixtures.risks.keyPerson]);
  assert.equal(r.stdout.split('\n').slice(4, 8).join('\n'), [
    'Treatment:            ACCEPTED',
    'Description:          Only one engineer can operate the data pipeline.',
    'Note:                 Hiring planned for Q3',
    '',
  ].join('\n'));

  r = await run(['risk', 'view', cloud, '-o', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(JSON.parse(r.stdout), {
    __typename: 'Risk', id: cloud, name: 'Cloud provider outage', description: null, category: 'Operational',
    treatment: 'TRANSFERRED', note: '', inherentLikelihood: 3, inherentImpact: 4, inherentRiskScore: 12,
    residualLikelihood: 2, residualImpact: 3, residualRiskScore: 6,
    owner: { id: fixtures.profiles.marcus, fullName: 'Marcus Oyelaran' },
    createdAt: '2024-01-10T09:30:00Z', updatedAt: '2024-01-10T09:30:00Z',
  });
  r = await run(['risk', 'view', fixtures.risks.keyPerson, '-o', 'json']);
  assert.equal(JSON.parse(r.stdout).owner, null);

  const cases = [
    [['risk', 'view'], 'accepts 1 arg(s), received 0'],
    [['risk', 'view', cloud, '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table'],
    [['risk', 'view', 'bm9wZTox'], 'risk bm9wZTox not found'],
    [['risk', 'view', fixtures.organizationId], 'expected Risk node, got Organization'],
  ];
  for (const [args, message] of cases) {
    r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
});

test('update sends only the flags given; an empty owner is null, an empty note is empty', async (t) => {
  const { run, fixtures, lastRequest, requests, platform } = context(t);
  const id = fixtures.risks.dataBreach;
  let r = await run(['risk', 'update', id, '--owner', '', '--note', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Updated risk ${id} (Customer data breach)\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { id, ownerId: null, note: '' } });
  assert.equal(platform.store.get(id).ownerId, null);

  r = await run(['risk', 'update', id, '--name', 'Breach', '--category', 'Privacy', '--treatment', 'ACCEPTED',
    '--inherent-likelihood', '1', '--inherent-impact', '2', '--residual-likelihood', '1', '--residual-impact', '1',
    '--description', 'New', '--owner', fixtures.profiles.marcus]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Updated risk ${id} (Breach)\n`);
  assert.deepEqual(lastRequest().body.variables.input, {
    id, name: 'Breach', category: 'Privacy', treatment: 'ACCEPTED', inherentLikelihood: 1, inherentImpact: 2,
    residualLikelihood: 1, residualImpact: 1, description: 'New', ownerId: fixtures.profiles.marcus,
  });

  const before = requests().length;
  const cases = [
    [['risk', 'update'], 'accepts 1 arg(s), received 0', {}],
    [['risk', 'update', id], "not logged in; run 'vrn auth login' first", { signIn: false }],
    [['risk', 'update', id], 'at least one field must be specified for update', {}],
  ];
  for (const [args, message, options] of cases) {
    r = await run(args, options);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(requests().length, before);
});

test('the owner is a profile ID, an e-mail address or @me, looked up in the organization before the write', async (t) => {
  const { run, home, platform, fixtures, requests } = context(t);
  const id = fixtures.risks.dataBreach;
  const org = fixtures.organizationId;
  const writeConfig = (organization) => home.writeConfig(
    `hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n        organization: "${organization}"\n`);
  writeConfig(org);
  const isLookup = (request) => request.body.query.includes('profiles(first: $first, after: $after)');
  const create = ['risk', 'create', '--name', 'N', '--category', 'C', '--treatment', 'ACCEPTED',
    '--inherent-likelihood', '1', '--inherent-impact', '1'];
  const cases = [
    // [arguments, the profile sent, whether it was looked up]
    [['risk', 'update', id, '--owner', '@me'], fixtures.profiles.dana, true],
    [['risk', 'update', id, '--owner', 'MARCUS.oyelaran@northwind.example'], fixtures.profiles.marcus, true],
    [['risk', 'update', id, '--owner', fixtures.profiles.priya], fixtures.profiles.priya, false],
    [[...create, '--owner', 'priya.raman@northwind.example'], fixtures.profiles.priya, true],
  ];
  for (const [args, profile, looked] of cases) {
    const before = requests().length;
    const r = await run(args, { signIn: false });
    assert.equal(r.status, 0, r.stderr);
    const sent = requests().slice(before);
    assert.deepEqual(sent.map(isLookup), looked ? [true, false] : [false], args.join(' '));
    if (looked) assert.deepEqual(sent[0].body.variables, { id: org, first: 100 });
    assert.equal(sent.at(-1).body.variables.input.ownerId, profile, args.join(' '));
  }
  assert.equal(platform.store.get(id).ownerId, fixtures.profiles.priya);

  const before = requests().length;
  let r = await run(['risk', 'update', id, '--owner', 'nobody@northwind.example'], { signIn: false });
  assert.equal(r.status, 1);
  assert.equal(r.stderr, `Error: no one in organization ${org} has the e-mail address "nobody@northwind.example"\n`);
  assert.deepEqual(requests().slice(before).map(isLookup), [true], 'the look-up only, no write');
  assert.equal(platform.store.get(id).ownerId, fixtures.profiles.priya);

  // An organization the viewer has no profile in.
  const lonely = platform.store.insert('Organization', { name: 'Lonely', context: null, createdAt: '2024-01-01T00:00:00Z' }).id;
  r = await run([...create, '--org', lonely, '--owner', '@me'], { signIn: false });
  assert.equal(r.stderr, `Error: you have no profile in organization ${lonely}\n`);

  writeConfig('');
  r = await run(['risk', 'update', id, '--owner', '@me'], { signIn: false });
  assert.equal(r.stderr,
    `Error: cannot look up "@me" without an organization; set a default with 'vrn auth login' or give a profile ID\n`);
  assert.equal(requests().length, before + 2);
});

test('delete without a terminal needs --yes, then deletes', async (t) => {
  const { run, fixtures, lastRequest, platform } = context(t);
  const id = fixtures.risks.vendorLockIn;
  let r = await run(['risk', 'delete', id], { signIn: false });
  assert.equal(r.status, 1);
  assert.equal(r.stderr, 'Error: cannot delete risk: confirmation required, use --yes to confirm\n');
  r = await run(['risk', 'delete', id, '--yes']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Deleted risk ${id}\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { riskId: id } });
  assert.ok(lastRequest().body.query.startsWith('\nmutation($input: DeleteRiskInput!) {\n  deleteRisk(input: $input) {\n    deletedRiskId\n'));
  assert.equal(platform.store.get(id), undefined);
});

test('the treatment and order flags offer their values to completion', async (t) => {
  const { run } = context(t);
  const cases = [
    [['risk', 'create', '--treatment', ''], ['MITIGATED', 'ACCEPTED', 'AVOIDED', 'TRANSFERRED']],
    [['risk', 'update', 'R1', '--treatment', ''], ['MITIGATED', 'ACCEPTED', 'AVOIDED', 'TRANSFERRED']],
    [['risk', 'list', '--order-by', ''], ['CREATED_AT', 'NAME', 'CATEGORY', 'TREATMENT', 'INHERENT_RISK_SCORE', 'RESIDUAL_RISK_SCORE']],
  ];
  for (const [words, values] of cases) {
    const r = await run(['__complete', ...words], { signIn: false });
    assert.equal(r.status, 0, r.stderr);
    assert.deepEqual(r.stdout.split('\n').slice(0, values.length), values, words.join(' '));
  }
});

// A real terminal: tmux runs vrn with the platform's address in its
// environment; the test types into it and reads the screen back.
test.describe('at a terminal', () => {
  const terminal = useTmux(test);

  const start = (ctx, args) => terminal.startVrn(ctx, args, { env: { TERM: 'screen', TZ: 'UTC' } });

  test('create with --name asks only for the category and the treatment', async (t) => {
    const ctx = context(t);
    const pane = start(ctx, ['risk', 'create', '--org', ctx.fixtures.organizationId, '--name', 'Phishing',
      '--inherent-likelihood', '4', '--inherent-impact', '3']);
    await pane.waitForScreen('Risk category');
    assert.doesNotMatch(pane.screen(), /Risk name/);
    pane.type('Security');
    await pane.waitForScreen('> Security');
    pane.keys('Enter');
    await pane.waitForScreen('> Mitigated');
    pane.keys('Down');
    await pane.waitForScreen('> Accepted');
    pane.keys('Down');
    await pane.waitForScreen('> Avoided');
    pane.keys('Enter');
    assert.equal((await pane.result()).status, 0);
    const screen = pane.screen();
    assert.match(screen, /^Risk category: Security$/m);
    assert.match(screen, /^Risk treatment: Avoided$/m);
    const created = ctx.platform.store.all('Risk').find((risk) => risk.name === 'Phishing');
    assert.match(screen, new RegExp(`^Created risk ${created.id} \\(Phishing\\)$`, 'm'));
    assert.deepEqual(ctx.lastRequest().body.variables.input, {
      organizationId: ctx.fixtures.organizationId, name: 'Phishing', category: 'Security', treatment: 'AVOIDED',
      inherentLikelihood: 4, inherentImpact: 3,
    });
    pane.close();
  });

  test('create asks for every missing value in turn; Ctrl+C aborts it', async (t) => {
    const ctx = context(t);
    const pane = start(ctx, ['risk', 'create', '--org', ctx.fixtures.organizationId, '--treatment', 'ACCEPTED',
      '--inherent-likelihood', '2', '--inherent-impact', '2']);
    await pane.waitForScreen('Risk name');
    pane.type('Insider threat');
    pane.keys('Enter');
    await pane.waitForScreen('Risk category');
    pane.keys('C-c');
    assert.equal((await pane.result()).status, 1);
    await pane.waitForScreen('Error: user aborted');
    assert.doesNotMatch(pane.screen(), /Risk treatment/);
    assert.equal(ctx.requests().length, 0);
    pane.close();
  });

  test('create without the ratings fails before any prompt', async (t) => {
    const ctx = context(t);
    const pane = start(ctx, ['risk', 'create', '--org', ctx.fixtures.organizationId, '--inherent-impact', '2']);
    assert.equal((await pane.result()).status, 1);
    assert.match(pane.screen(), /^Error: required flag\(s\) "inherent-likelihood" not set$/m);
    assert.doesNotMatch(pane.screen(), /Risk name/);
    pane.close();
  });

  test('delete asks first; answering no ends silently with status 0', async (t) => {
    const ctx = context(t);
    const id = ctx.fixtures.risks.keyPerson;
    const pane = start(ctx, ['risk', 'delete', id]);
    await pane.waitForScreen(`Delete risk ${id}?`);
    pane.keys('Enter');
    assert.equal((await pane.result()).status, 0);
    assert.equal(pane.screen().trim(), `Delete risk ${id}? No`);
    assert.equal(ctx.requests().length, 0);
    assert.ok(ctx.platform.store.get(id));
    pane.close();

    const again = start(ctx, ['risk', 'delete', id]);
    await again.waitForScreen(`Delete risk ${id}?`);
    again.keys('y', 'Enter');
    assert.equal((await again.result()).status, 0);
    assert.match(again.screen(), new RegExp(`^Deleted risk ${id}$`, 'm'));
    assert.equal(ctx.platform.store.get(id), undefined);
    again.close();
  });
});
