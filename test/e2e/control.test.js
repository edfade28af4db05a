'use strict';
// `vrn control` against the local platform: controls hang from a framework
// given with --framework, and the implementation state is a boolean flag.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

test('list prints the controls of a framework as a table or JSON', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const framework = fixtures.frameworks.iso27001;
  let r = await run(['control', 'list', '--framework', framework, '--order-by', 'SECTION_TITLE', '--order-direction', 'ASC']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  const lines = r.stdout.split('\n');
  assert.match(lines[1], /^│ ID +│ SECTION +│ NAME +│ BEST PRACTICE │$/);
  assert.match(r.stdout, new RegExp(`│ ${fixtures.controls.policies} +│ A\\.5\\.1 +│ Policies for information security +│ Yes +│`));
  assert.match(r.stdout, new RegExp(`│ ${fixtures.controls.cloud} +│ A\\.5\\.23 +│ Information security for use of cloud services +│ No +│`));
  assert.deepEqual(lastRequest().body.variables, { id: framework, first: 30, orderBy: { field: 'SECTION_TITLE', direction: 'ASC' } });

  r = await run(['control', 'ls', '--framework', framework, '-L', '2', '--order-by', 'CREATED_AT', '--order-direction', 'ASC', '-o', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  assert.deepEqual(JSON.parse(r.stdout), [
    { id: fixtures.controls.policies, sectionTitle: 'A.5.1', name: 'Policies for information security',
      description: 'Management approves and publishes the information security policy.', bestPractice: true },
    { id: fixtures.controls.roles, sectionTitle: 'A.5.2', name: 'Information security roles and responsibilities',
      description: null, bestPractice: true },
  ]);

  r = await run(['control', 'list', '--framework', framework, '-L', '2']);
  assert.equal(r.stderr, '\nShowing 2 of 9 controls\n');
});

test('list sends a filter only when it has text', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const framework = fixtures.frameworks.iso27001;
  let r = await run(['control', 'list', '--framework', framework, '-q', 'access']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { id: framework, first: 30, filter: { query: 'access' } });
  assert.match(r.stdout, /Access control/);
  assert.doesNotMatch(r.stdout, /Use of cryptography/);

  r = await run(['control', 'list', '--framework', framework, '--filter', '']);
  assert.deepEqual(lastRequest().body.variables, { id: framework, first: 30 });

  r = await run(['control', 'list', '--framework', framework, '-q', 'nothing like this']);
  assert.equal(r.stdout, 'No controls found.\n');
});

test('create derives the implementation state and sends a justification only with it', async (t) => {
  const { run, fixtures, lastRequest, platform } = context(t);
  const frameworkId = fixtures.frameworks.gdpr;
  const base = ['control', 'create', '--framework', frameworkId, '--section-title', 'Art. 35', '--name', 'Impact assessment'];
  const required = { frameworkId, sectionTitle: 'Art. 35', name: 'Impact assessment' };
  const cases = [
    [[], { bestPractice: false, implemented: 'IMPLEMENTED' }],
    [['--not-implemented-justification', 'Not needed'], { bestPractice: false, implemented: 'IMPLEMENTED' }],
    [['--not-implemented', '--not-implemented-justification', ''], { bestPractice: false, implemented: 'NOT_IMPLEMENTED' }],
    [['--not-implemented', '--not-implemented-justification', 'No high-risk processing', '--best-practice', '--description', 'DPIA'],
      { bestPractice: true, implemented: 'NOT_IMPLEMENTED', notImplementedJustification: 'No high-risk processing', description: 'DPIA' }],
  ];
  for (const [more, sent] of cases) {
    const r = await run([...base, ...more]);
    assert.equal(r.status, 0, r.stderr);
    const id = platform.store.all('Control').at(-1).id;
    assert.equal(r.stdout, `Created control ${id} (Impact assessment)\n`);
    assert.deepEqual(lastRequest().body.variables, { input: { ...required, ...sent } }, more.join(' '));
  }
  assert.ok(lastRequest().body.query.startsWith('\nmutation($input: CreateControlInput!) {\n  createControl(input: $input) {\n    controlEdge {\n'));

  // A required flag given empty goes as empty text.
  let r = await run(['control', 'create', '--framework', frameworkId, '--section-title', '', '--name', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables.input, { frameworkId, sectionTitle: '', name: '', bestPractice: false, implemented: 'IMPLEMENTED' });

  const before = platform.requests.length;
  for (const [args, message, options] of [
    [[...base, 'extra'], 'unknown command "extra" for "vrn control create"', {}],
    [['control', 'create', '--section-title', 'A'], 'required flag(s) "framework", "name" not set', {}],
    [['control', 'create'], 'required flag(s) "framework", "name", "section-title" not set', {}],
    [base, "not logged in; run 'vrn auth login' first", { signIn: false }],
  ]) {
    r = await run(args, options);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(platform.requests.length, before);
});

test('view prints the detail sheet with the framework, or the node as JSON', async (t) => {
  const { run, fixtures } = context(t);
  const roles = fixtures.controls.roles;
  const frameworkId = fixtures.frameworks.iso27001;
  // Without a description, Best Practice follows the framework directly.
  let r = await run(['control', 'view', roles]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    'Information security roles and responsibilities',
    '',
    `ID:                   ${roles}`,
    'Section:              A.5.2',
    `Framework:            ISO/IEC 27001:2022 (${frameworkId})`,
    'Best Practice:        Yes',
    'Implementation:       Implemented',
    '',
    'Created:              Jan 09, 2024 09:02 UTC',
    'Updated:              Jan 09, 2024 09:02 UTC',
    '',
  ].join('\n'));

  r = await run(['control', 'view', fixtures.controls.monitoring]);
  assert.equal(r.stdout.split('\n').slice(5, 7).join('\n'), [
    'Description:          Alerts on anomalous activity are triaged within one business day.',
    'Best Practice:        No',
  ].join('\n'));

  // A control that is not implemented says why.
  r = await run(['control', 'view', fixtures.controls.physicalMonitoring]);
  assert.equal(r.stdout.split('\n').slice(5, 9).join('\n'), [
    'Best Practice:        No',
    'Implementation:       Not implemented',
    'Justification:        No offices: all staff work remotely',
    '',
  ].join('\n'));

  r = await run(['control', 'view', roles, '-o', 'json']);
  assert.deepEqual(JSON.parse(r.stdout), {
    __typename: 'Control', id: roles, sectionTitle: 'A.5.2', name: 'Information security roles and responsibilities',
    description: null, bestPractice: true, implemented: 'IMPLEMENTED', notImplementedJustification: null,
    framework: { id: frameworkId, name: 'ISO/IEC 27001:2022' },
    createdAt: '2024-01-09T09:02:00Z', updatedAt: '2024-01-09T09:02:00Z',
  });

  const cases = [
    [['control', 'view', roles, 'more'], 'accepts 1 arg(s), received 2'],
    [['control', 'view', 'bm9wZTox'], 'control bm9wZTox not found'],
    [['control', 'view', frameworkId], 'expected Control node, got Framework'],
  ];
  for (const [args, message] of cases) {
    r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
});

test('update sends the flags given, the implementation state as its value', async (t) => {
  const { run, fixtures, lastRequest, requests, platform } = context(t);
  const id = fixtures.controls.physicalMonitoring;
  const cases = [
    [['--not-implemented=false'], { implemented: 'IMPLEMENTED' }],
    [['--not-implemented'], { implemented: 'NOT_IMPLEMENTED' }],
    [['--not-implemented-justification', ''], { notImplementedJustification: null }],
    [['--best-practice=false'], { bestPractice: false }],
    [['--description', ''], { description: null }],
    [['--name', '', '--section-title', 'A.7.4.1'], { name: '', sectionTitle: 'A.7.4.1' }],
    [['--name', 'Monitoring', '--description', 'Cameras', '--best-practice', '--not-implemented-justification', 'Remote'],
      { name: 'Monitoring', description: 'Cameras', bestPractice: true, notImplementedJustification: 'Remote' }],
  ];
  for (const [flags, sent] of cases) {
    const r = await run(['control', 'update', id, ...flags]);
    assert.equal(r.status, 0, r.stderr);
    assert.equal(r.stdout, `Updated control ${id} (${platform.store.get(id).name})\n`);
    assert.deepEqual(lastRequest().body.variables, { input: { id, ...sent } }, flags.join(' '));
  }
  assert.equal(platform.store.get(id).implemented, 'NOT_IMPLEMENTED');

  const before = requests().length;
  for (const [options, message] of [
    [{ signIn: false }, "not logged in; run 'vrn auth login' first"],
    [{}, 'at least one field must be specified for update'],
  ]) {
    const r = await run(['control', 'update', id], options);
    assert.equal(r.status, 1);
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(requests().length, before);
});

test('delete needs confirmation before anything else, then deletes', async (t) => {
  const { run, fixtures, lastRequest, platform } = context(t);
  const id = fixtures.controls.changeManagement;
  let r = await run(['control', 'delete', id], { signIn: false });
  assert.equal(r.status, 1);
  assert.equal(r.stderr, 'Error: cannot delete control: confirmation required, use --yes to confirm\n');
  r = await run(['control', 'delete', id, '-y']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Deleted control ${id}\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { controlId: id } });
  assert.equal(platform.store.get(id), undefined);
  r = await run(['control', 'delete'], { signIn: false });
  assert.equal(r.stderr, 'Error: accepts 1 arg(s), received 0\n');
});
