'use strict';
// `vrn org` (the viewer's organizations, on the connect endpoint) and
// `vrn context` (an organization's five Markdown sections) against the local
// platform.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform, signedInEnv } = require('./lib/platform');
const { runInTerminal } = require('./lib/terminal');

const context = usePlatform(test);

const NOT_LOGGED_IN = "not logged in; run 'vrn auth login' first";
const NO_ORGANIZATION = 'organization ID is required: pass --org or run `vrn auth login`';

// A configuration signed in to the platform, with or without a stored organization.
function storeHost(home, platform, organization) {
  const stored = organization ? `        organization: ${organization}\n` : '';
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n${stored}`);
}

test('org list shows each active organization with the role in it', async (t) => {
  const { run, fixtures, requests } = context(t);
  const { northwind, globex, umbrella } = fixtures.organizations;
  const r = await run(['org', 'list']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, '');
  // The organization's ID, not the profile's; Umbrella gives no role, and the
  // inactive Initech profile is filtered out by the server.
  assert.equal(r.stdout, [
    '┌──────────────────────┬─────────────────────┬───────┐',
    '│ ID                   │ NAME                │ ROLE  │',
    '├──────────────────────┼─────────────────────┼───────┤',
    `│ ${northwind}  │ Northwind Analytics │ OWNER │`,
    `│ ${globex} │ Globex Labs         │ ADMIN │`,
    `│ ${umbrella} │ Umbrella Research   │       │`,
    '└──────────────────────┴─────────────────────┴───────┘',
    '',
  ].join('\n'));
  const [request] = requests();
  assert.equal(request.path, '/api/connect/v1/graphql');
  assert.deepEqual(request.body.variables, { first: 30, filter: { state: 'ACTIVE' } });
  assert.ok(request.body.query.startsWith(
    '\nquery($first: Int, $after: CursorKey, $orderBy: ProfileOrder, $filter: ProfileFilter) {\n  viewer {\n'));
});

test('org list as JSON keeps the profile records, null membership included', async (t) => {
  const { run, fixtures } = context(t);
  const r = await run(['org', 'ls', '--output', 'json']);
  assert.equal(r.status, 0, r.stderr);
  const profiles = JSON.parse(r.stdout);
  assert.deepEqual(profiles.map((p) => Object.keys(p)), Array(3).fill(['id', 'state', 'organization', 'membership']));
  assert.deepEqual(profiles[2], {
    id: profiles[2].id,
    state: 'ACTIVE',
    organization: { id: fixtures.organizations.umbrella, name: 'Umbrella Research' },
    membership: null,
  });
  assert.notEqual(profiles[2].id, fixtures.organizations.umbrella);
});

test('org list pages with the filter on every request and ignores a stored organization', async (t) => {
  const { run, home, platform, fixtures, requests } = context(t);
  storeHost(home, platform, fixtures.organizations.globex);
  platform.maxPageSize = 1;
  let r = await run(['org', 'list', '-o', 'json'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(JSON.parse(r.stdout).length, 3);
  const sent = requests().map((request) => request.body.variables);
  assert.equal(sent.length, 3);
  assert.deepEqual(sent[0], { first: 30, filter: { state: 'ACTIVE' } });
  for (const [index, variables] of sent.entries()) {
    assert.deepEqual(variables.filter, { state: 'ACTIVE' });
    assert.equal(variables.first, 30 - index);
    assert.ok(!('orderBy' in variables) && !('id' in variables));
  }

  r = await run(['org', 'list', '-L', '2'], { signIn: false });
  assert.equal(r.stderr, '\nShowing 2 of 3 organizations\n');

  const before = requests().length;
  r = await run(['org', 'list', '--limit', '0'], { signIn: false });
  assert.equal(r.status, 0);
  assert.equal(r.stdout, 'No organizations found.\n');
  assert.equal(requests().length, before);
});

test('org list failures', async (t) => {
  const { run, requests } = context(t);
  const cases = [
    [['org', 'list', 'extra'], 'unknown command "extra" for "vrn org list"', { signIn: false }],
    [['org', 'list', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', { signIn: false }],
    [['org', 'list'], NOT_LOGGED_IN, { signIn: false }],
  ];
  for (const [args, message, options] of cases) {
    const r = await run(args, options);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(requests().length, 0);
});

const NORTHWIND_SECTIONS = (empty) => [
  'Product',
  'Northwind builds a self-service **analytics platform** for mid-sized retailers.',
  '',
  'Architecture',
  empty,
  '',
  'Team',
  empty,
  '',
  'Processes',
  'Changes ship through reviewed pull requests and a staged rollout.',
  '',
  'Customers',
  'About 400 retailers in Europe, mostly in Germany and the Netherlands.',
  '',
  '',
].join('\n');

test('context get prints the five sections, null and empty ones as (empty)', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['context', 'get', '--org', org]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, NORTHWIND_SECTIONS('(empty)'));
  assert.deepEqual(lastRequest().body.variables, { id: org });

  r = await run(['context', 'get', '--org', org, '-o', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `${JSON.stringify({
    product: 'Northwind builds a self-service **analytics platform** for mid-sized retailers.',
    architecture: null,
    team: '',
    processes: 'Changes ship through reviewed pull requests and a staged rollout.',
    customers: 'About 400 retailers in Europe, mostly in Germany and the Netherlands.',
  }, null, 2)}\n`);
});

test('context get as one CSV or TSV row of its sections, and --json of the sections named', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['context', 'get', '--org', org, '-o', 'csv']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    'product,architecture,team,processes,customers',
    'Northwind builds a self-service **analytics platform** for mid-sized retailers.,,,' +
      'Changes ship through reviewed pull requests and a staged rollout.,' +
      '"About 400 retailers in Europe, mostly in Germany and the Netherlands."',
    '',
  ].join('\r\n'));

  // Without a context, the sections are empty cells.
  r = await run(['context', 'get', '--org', fixtures.organizations.globex, '-o', 'tsv', '--fields', 'team,product']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, 'team\tproduct\n\t\n');

  r = await run(['context', 'get', '--org', org, '--json', 'customers,team']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `${JSON.stringify({
    team: '',
    customers: 'About 400 retailers in Europe, mostly in Germany and the Netherlands.',
  }, null, 2)}\n`);
  assert.match(lastRequest().body.query, /context \{\n\s+team\n\s+customers\n\s+\}/);
});

test('context get on a terminal: bold titles, (empty) in colour 242 without padding', async (t) => {
  const { home, platform, fixtures } = context(t);
  const r = await runInTerminal(['context', 'get', '--org', fixtures.organizationId], {
    home: home.home,
    env: signedInEnv(platform),
  });
  assert.equal(r.status, 0, r.stdout);
  const bold = (text) => `\x1b[1m${text}\x1b[0m`;
  const expected = NORTHWIND_SECTIONS('\x1b[38;5;242m(empty)\x1b[0m')
    .replace(/^(Product|Architecture|Team|Processes|Customers)$/gm, (title) => bold(title));
  assert.equal(r.stdout, expected);
});

test('context get without a context, or of another node, shows empty sections and null', async (t) => {
  const { run, fixtures } = context(t);
  const empty = ['Product', 'Architecture', 'Team', 'Processes', 'Customers'].map((s) => `${s}\n(empty)\n\n`).join('');
  // Globex has no context; a framework is no organization, so its node
  // carries no context at all.
  for (const id of [fixtures.organizations.globex, fixtures.frameworks.iso27001]) {
    let r = await run(['context', 'get', '--org', id]);
    assert.equal(r.status, 0, r.stderr);
    assert.equal(r.stdout, empty);
    r = await run(['context', 'get', '--org', id, '-o', 'json']);
    assert.equal(r.status, 0, r.stderr);
    assert.equal(r.stdout, 'null\n');
  }
});

test('context get takes the stored organization and fails in the order of its checks', async (t) => {
  const { run, home, platform, fixtures, requests, lastRequest } = context(t);
  storeHost(home, platform, fixtures.organizationId);
  let r = await run(['context', 'get', '-o', 'json'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { id: fixtures.organizationId });

  storeHost(home, platform, null);
  const cases = [
    [['context', 'get', 'extra'], 'unknown command "extra" for "vrn context get"'],
    [['context', 'get', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table'],
    [['context', 'get'], NO_ORGANIZATION],
    [['context', 'get', '--org', 'bm9wZTox'], 'organization bm9wZTox not found'],
  ];
  const before = requests().length;
  for (const [args, message] of cases) {
    r = await run(args, { signIn: false });
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(requests().length, before + 1, 'only the unknown organization reached the platform');

  home.writeConfig('hosts: {}\n');
  r = await run(['context', 'get'], { signIn: false });
  assert.equal(r.stderr, `Error: ${NOT_LOGGED_IN}\n`, 'a missing sign-in comes before the organization');
});

test('context update sends only the sections given, an empty one as the empty text', async (t) => {
  const { run, fixtures, lastRequest, platform } = context(t);
  const org = fixtures.organizationId;
  let r = await run(['context', 'update', '--org', org, '--team', '']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Updated context for organization ${org}\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { organizationId: org, team: '' } });
  assert.ok(lastRequest().body.query.startsWith(
    '\nmutation($input: UpdateOrganizationContextInput!) {\n  updateOrganizationContext(input: $input) {\n'));

  const markdown = '# Team\n\n* Platform: 4 engineers\n* Security: 2';
  r = await run(['context', 'update', '--org', org, '--customers', 'Retailers', '--architecture', markdown]);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables.input, { organizationId: org, architecture: markdown, customers: 'Retailers' });
  const stored = platform.store.get(org).context;
  assert.equal(stored.architecture, markdown);
  assert.equal(stored.product, 'Northwind builds a self-service **analytics platform** for mid-sized retailers.');

  // An organization without a context gets one.
  const globex = fixtures.organizations.globex;
  r = await run(['context', 'update', '--org', globex, '--product', 'Labs']);
  assert.equal(r.stdout, `Updated context for organization ${globex}\n`);
  r = await run(['context', 'get', '--org', globex, '-o', 'json']);
  assert.deepEqual(JSON.parse(r.stdout), { product: 'Labs', architecture: null, team: null, processes: null, customers: null });
});

test('context update checks sign-in, then the organization, then the sections', async (t) => {
  const { run, home, platform, fixtures, requests, lastRequest } = context(t);
  const sections = 'at least one section flag is required (--product, --architecture, --team, --processes, --customers)';
  const cases = [
    [['context', 'update', 'extra'], 'unknown command "extra" for "vrn context update"', 'hosts: {}\n'],
    [['context', 'update', '--team', 'x'], NOT_LOGGED_IN, 'hosts: {}\n'],
    [['context', 'update'], NO_ORGANIZATION, null],
    [['context', 'update', '--org', fixtures.organizationId], sections, null],
  ];
  for (const [args, message, config] of cases) {
    if (config) home.writeConfig(config);
    else storeHost(home, platform, null);
    const r = await run(args, { signIn: false });
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(requests().length, 0);

  storeHost(home, platform, fixtures.organizationId);
  const r = await run(['context', 'update', '--processes', 'Weekly releases'], { signIn: false });
  assert.equal(r.stdout, `Updated context for organization ${fixtures.organizationId}\n`);
  assert.deepEqual(lastRequest().body.variables, { input: { organizationId: fixtures.organizationId, processes: 'Weekly releases' } });

  platform.inject({ errors: [{ message: 'organization is locked' }] });
  const failed = await run(['context', 'update', '--org', fixtures.organizationId, '--team', 'x']);
  assert.equal(failed.status, 1);
  assert.equal(failed.stderr, 'Error: GraphQL error: organization is locked\n');
});
