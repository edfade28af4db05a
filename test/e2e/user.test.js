'use strict';
// `vrn user` against the local platform: the people of an organization.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform, signedInEnv } = require('./lib/platform');
const { runInTerminal } = require('./lib/terminal');

const context = usePlatform(test);

const label = (text) => text.padEnd(22);

test('user list prints the profiles, missing kind and position as empty cells', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['user', 'list', '--org', org]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  const lines = r.stdout.split('\n');
  assert.equal(lines[1], '│ ID             │ NAME               │ EMAIL                                   │ STATE  │ KIND            │ POSITION                 │');
  assert.equal(lines.length, 7 + 5, 'seven people, borders, header and final line break');
  assert.equal(lines.at(-3),
    `│ ${fixtures.profiles.kai} │ Kai Nakamura       │ kai.nakamura@northwind.example          │ ACTIVE │                 │                          │`);
  assert.deepEqual(lastRequest().body.variables, { id: org, first: 30 });

  r = await run(['user', 'ls', '--org', org, '-o', 'json']);
  assert.equal(r.status, 0, r.stderr);
  const users = JSON.parse(r.stdout);
  assert.deepEqual(users.at(-1), {
    id: fixtures.profiles.kai, fullName: 'Kai Nakamura', emailAddress: 'kai.nakamura@northwind.example',
    state: 'ACTIVE', kind: null, position: null,
  });

  r = await run(['user', 'list', '--org', org, '-L', '2']);
  assert.equal(r.stderr, '\nShowing 2 of 7 users\n');
});

test('user list sends --active as a filter on every page, and the order', async (t) => {
  const { run, home, platform, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n        organization: ${org}\n`);
  platform.maxPageSize = 4;
  let r = await run(['user', 'list', '--active', '--order-by', 'KIND', '--order-direction', 'ASC', '-o', 'json'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  const names = JSON.parse(r.stdout).map((user) => user.fullName);
  assert.ok(!names.includes('Tomás Ferreira'), 'the ended contract is left out');
  assert.equal(names.length, 6);
  const sent = requests().map((request) => request.body.variables);
  assert.equal(sent.length, 2);
  assert.deepEqual(sent[0], {
    id: org, first: 30, orderBy: { field: 'KIND', direction: 'ASC' }, filter: { excludeContractEnded: true },
  });
  assert.deepEqual(sent[1].filter, { excludeContractEnded: true });

  const before = requests().length;
  r = await run(['user', 'list', '--order-direction', 'ASC', '-o', 'json'], { signIn: false });
  assert.deepEqual(requests()[before].body.variables, { id: org, first: 30 }, 'no filter and no orderBy');
});

test('a zero limit asks nothing of the platform', async (t) => {
  const { run, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['user', 'list', '--org', org, '-L', '0']);
  assert.equal(r.stdout, 'No users found.\n');
  r = await run(['user', 'list', '--org', org, '-L', '0', '-o', 'json']);
  assert.equal(r.stdout, '[]\n');
  assert.equal(requests().length, 0);
});

test('user view prints the sheet with the additional e-mail addresses and contract dates', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const id = fixtures.profiles.priya;
  const r = await run(['user', 'view', id]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    'Priya Raman',
    '',
    `${label('ID:')}${id}`,
    `${label('Email:')}priya.raman@northwind.example`,
    `${label('State:')}ACTIVE`,
    `${label('Kind:')}EMPLOYEE`,
    `${label('Position:')}Security Engineer`,
    '',
    'Additional Emails',
    '  priya@northwind-analytics.example',
    '  security@northwind.example',
    '',
    `${label('Contract Start:')}2022-02-14`,
    `${label('Created:')}Jan 08, 2024 09:11 UTC`,
    `${label('Updated:')}Jan 08, 2024 09:11 UTC`,
    '',
  ].join('\n'));
  assert.deepEqual(lastRequest().body.variables, { id });
});

test('user view leaves out what a profile lacks, but shows an empty contract date', async (t) => {
  const { run, fixtures, platform } = context(t);
  const id = fixtures.profiles.kai;
  let r = await run(['user', 'view', id]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    'Kai Nakamura',
    '',
    `${label('ID:')}${id}`,
    `${label('Email:')}kai.nakamura@northwind.example`,
    `${label('State:')}ACTIVE`,
    '',
    `${label('Created:')}Jan 08, 2024 09:15 UTC`,
    `${label('Updated:')}Jan 08, 2024 09:15 UTC`,
    '',
  ].join('\n'));

  platform.store.update(id, { position: '', contractStartDate: '', contractEndDate: '2030-01-31' });
  r = await run(['user', 'view', id]);
  assert.equal(r.status, 0, r.stderr);
  assert.ok(!r.stdout.includes('Position:'), 'an empty position prints no line');
  assert.ok(r.stdout.includes(`\n\n${label('Contract Start:')}\n${label('Contract End:')}2030-01-31\n${label('Created:')}`));
});

test('user view as JSON, and its failures', async (t) => {
  const { run, fixtures } = context(t);
  let r = await run(['user', 'view', fixtures.profiles.kai, '--output', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(JSON.parse(r.stdout), {
    __typename: 'Profile',
    id: fixtures.profiles.kai,
    fullName: 'Kai Nakamura',
    emailAddress: 'kai.nakamura@northwind.example',
    state: 'ACTIVE',
    additionalEmailAddresses: [],
    kind: null,
    position: null,
    contractStartDate: null,
    contractEndDate: null,
    createdAt: '2024-01-08T09:15:00Z',
    updatedAt: '2024-01-08T09:15:00Z',
  });
  assert.deepEqual(Object.keys(JSON.parse(r.stdout)), [
    '__typename', 'id', 'fullName', 'emailAddress', 'state', 'additionalEmailAddresses', 'kind', 'position',
    'contractStartDate', 'contractEndDate', 'createdAt', 'updatedAt',
  ]);

  const cases = [
    [['user', 'view'], 'accepts 1 arg(s), received 0'],
    [['user', 'view', 'a', 'b'], 'accepts 1 arg(s), received 2'],
    [['user', 'view', 'x', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table'],
    [['user', 'view', 'bm9wZTox'], 'user bm9wZTox not found'],
    [['user', 'view', fixtures.organizationId], 'expected Profile node, got Organization'],
  ];
  for (const [args, message] of cases) {
    r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
});

test('user view on a terminal: the title and the Additional Emails heading are bold', async (t) => {
  const { home, platform, fixtures } = context(t);
  const r = await runInTerminal(['user', 'view', fixtures.profiles.priya], {
    home: home.home,
    env: signedInEnv(platform),
  });
  assert.equal(r.status, 0, r.stdout);
  assert.ok(r.stdout.startsWith(`\x1b[1mPriya Raman\x1b[0m\n\n\x1b[38;5;242mID:\x1b[0m${' '.repeat(19)}${fixtures.profiles.priya}\n`), r.stdout);
  assert.ok(r.stdout.includes('\n\n\x1b[1mAdditional Emails\x1b[0m\n  priya@northwind-analytics.example\n'), r.stdout);
});
