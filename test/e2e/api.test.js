'use strict';
// `vrn api` and the GraphQL client's behaviour on the wire, against the
// local platform.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

test('a query prints the body re-indented, members and numbers as received', async (t) => {
  const { run, lastRequest } = context(t);
  const r = await run(['api', '{ viewer { id email } }']);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /^\{\n  "data": \{\n    "viewer": \{\n      "id": "\S+",\n      "email": "\S+"\n    \}\n  \}\n\}\n$/);
  const request = lastRequest();
  assert.equal(request.path, '/api/console/v1/graphql');
  assert.deepEqual(Object.keys(request.body), ['query']);
  assert.match(request.headers['authorization'], /^Bearer \S+$/);
  assert.equal(request.headers['content-type'], 'application/json');
  assert.match(request.headers['user-agent'], /^Varnu\/\S+ \(vrn(; commit=[0-9a-f]{7}(-dirty)?)?(; built=\S+)?\) gcc\/\S+$/);
});

test('fields become variables: JSON where the text is JSON, text otherwise', async (t) => {
  const { run, lastRequest } = context(t);
  const query = '{ viewer { id } }';
  const r = await run(['api', query, '-f', 'first=10', '-f', 'name=Test', '-f', 'ok=true', '-f', 's="10"',
    '-f', 'list=[1,2]', '-f', 'a=b=c', '-f', 'e=', '-f', 'n=null', '-f', 'x=1', '-f', 'x=2', '-f', 'o= {"k": 1.0} ',
    '-f', 'comma=a,b']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, {
    first: 10, name: 'Test', ok: true, s: '10', list: [1, 2], a: 'b=c', e: '', n: null, x: 2, o: { k: 1 }, comma: 'a,b',
  });
  assert.ok(lastRequest().rawBody.includes('"o":{"k":1}'), 'a number is sent in its shortest form');
});

test('the query comes from standard input when piped or given as -', async (t) => {
  const { run, lastRequest } = context(t);
  let r = await run(['api'], { input: '{ viewer { id } }\n' });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(lastRequest().body.query, '{ viewer { id } }\n');
  r = await run(['api', '-'], { input: 'query { viewer { id } }' });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(lastRequest().body.query, 'query { viewer { id } }');
});

test('the connect schema is reached on its own path', async (t) => {
  const { run, lastRequest } = context(t);
  const r = await run(['api', '--schema', 'connect', 'query { viewer { id email } }']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(lastRequest().path, '/api/connect/v1/graphql');
});

test('failures of the command', async (t) => {
  const { run, requests } = context(t);
  const cases = [
    [['api', 'a', 'b'], 'accepts at most 1 arg(s), received 2', {}],
    [['api', '--schema', 'Console', '{ viewer { id } }'], 'unknown schema "Console": expected console or connect', {}],
    [['api', ''], 'query is required', {}],
    [['api'], 'query is required', { input: '' }],
    [['api', '{ viewer { id } }', '-f', 'novalue'], 'invalid field format "novalue": expected key=value', {}],
    [['api'], "not logged in; run 'vrn auth login' first", { signIn: false, input: '{ viewer { id } }' }],
  ];
  for (const [args, message, options] of cases) {
    const r = await run(args, options);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(requests().length, 0);
});

test('the body is printed as it came, and the status says whether the answer was clean', async (t) => {
  const { run, platform, fixtures } = context(t);
  const viewer = ['api', '{ viewer { id } }'];
  const input = JSON.stringify({
    organizationId: fixtures.organizationId, name: 'Test', category: 'Operational', treatment: 'ACCEPTED',
    inherentLikelihood: 9, inherentImpact: 3,
  });
  const createRisk = ['api', 'mutation($input: CreateRiskInput!) { createRisk(input: $input) { riskEdge { node { id } } } }',
    '-f', `input=${input}`];
  // [name, fault, args, status, stdout (text, or a pattern), stderr]
  const cases = [
    ['success', null, viewer, 0, /^\{\n  "data": \{\n    "viewer": \{\n      "id": "\S+"\n    \}\n  \}\n\}\n$/, ''],
    ['a mutation the service refuses', null, createRisk, 1, /^\{\n  "errors": \[\n.*\n  "data": \{\n    "createRisk": null\n  \}\n\}\n$/s,
      'Error: GraphQL error: inherentLikelihood must be between 1 and 5, got 9\n'],
    ['errors beside data', { errors: [{ message: 'A' }, { message: 'B' }] }, viewer, 1,
      /^\{\n  "data": \{\n    "viewer": .*\n  "errors": \[\n    \{\n      "message": "A"\n    \},\n    \{\n      "message": "B"\n    \}\n  \]\n\}\n$/s,
      'Error: GraphQL error: A; B\n'],
    ['errors without data', { status: 200, body: { errors: [{ message: 'no "viewer" today' }] } }, viewer, 1,
      '{\n  "errors": [\n    {\n      "message": "no \\"viewer\\" today"\n    }\n  ]\n}\n',
      'Error: GraphQL error: no "viewer" today\n'],
    ['an HTML page with status 200', { html: '<html><body>Bad Gateway</body></html>' }, viewer, 1,
      '<html><body>Bad Gateway</body></html>',
      "Error: cannot parse response: invalid character '<' looking for beginning of value\n"],
    ['JSON that is no GraphQL answer', { status: 200, body: [1, 2] }, viewer, 1, '[\n  1,\n  2\n]\n',
      'Error: cannot parse response: expected an object for the response, got array\n'],
  ];
  for (const [name, fault, args, status, stdout, stderr] of cases) {
    if (fault) platform.inject(fault);
    const r = await run(args);
    assert.equal(r.status, status, `${name}: ${r.stderr}`);
    if (typeof stdout === 'string') assert.equal(r.stdout, stdout, name);
    else assert.match(r.stdout, stdout, name);
    assert.equal(r.stderr, stderr, name);
  }
});

test('an answer nested too deep is refused before anything is printed', async (t) => {
  const { run, platform, fixtures } = context(t);
  const deep = '['.repeat(100000) + ']'.repeat(100000);
  const cases = [
    [['api', '{ viewer { id } }'], deep, 'cannot parse response: JSON nested deeper than 1000 levels'],
    [['api', '{ viewer { id } }'], `{"data":{"viewer":${deep}}}`, 'cannot parse response: JSON nested deeper than 1000 levels'],
    [['risk', 'list', '--org', fixtures.organizationId], `{"data":{"node":${deep}}}`,
      'cannot parse GraphQL response: JSON nested deeper than 1000 levels'],
  ];
  for (const [args, body, message] of cases) {
    platform.inject({ status: 200, body });
    const r = await run(args);
    assert.equal(r.signal, null, args.join(' '));
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '', args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }
});

test('the client reports every kind of HTTP failure', async (t) => {
  const { run, platform, home, fixtures } = context(t);
  const view = ['framework', 'view', fixtures.frameworks.iso27001];
  const cases = [
    [{ status: 401 }, view, "authentication failed (HTTP 401): token may be invalid or expired, try 'vrn auth login'"],
    [{ status: 403 }, view, 'access denied (HTTP 403): you do not have permission to perform this action'],
    [{ status: 500, body: 'oops' }, ['api', '{ viewer { id } }'], 'HTTP 500: oops'],
    [{ status: 204 }, ['api', '{ viewer { id } }'], 'HTTP 204: '],
    [{ errors: [{ message: 'A' }, { message: 'B' }] }, view, 'GraphQL error: A; B'],
  ];
  for (const [fault, args, message] of cases) {
    platform.inject(fault);
    const r = await run(args);
    assert.equal(r.status, 1, JSON.stringify(fault));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  platform.inject({ html: true });
  let r = await run(view);
  assert.match(r.stderr, /^Error: cannot parse GraphQL response: /);
  platform.inject({ html: true });
  r = await run(['api', '{ viewer { id } }']);
  assert.equal(r.status, 1, 'vrn api prints a body that is not JSON as it came, and fails');
  assert.match(r.stdout, /^<!DOCTYPE html>|^<html/i);

  // The time limit comes from the configuration.
  home.writeConfig('http_timeout: 300ms\nhosts: {}\n');
  platform.inject({ delayMs: 3000 });
  r = await run(view);
  assert.match(r.stderr, /^Error: cannot send HTTP request: .*[Tt]imeout|timed out/);
});

test('a redirect to another host never carries the token', async (t) => {
  const { run, platform } = context(t);
  platform.inject({ redirect: { status: 307, to: 'second' } });
  const r = await run(['api', '{ viewer { id } }']);
  const arrived = platform.requests.filter((q) => q.listener === 'second');
  assert.equal(arrived.length, 1);
  assert.equal(arrived[0].headers['authorization'], undefined);
  assert.equal(r.stderr, "Error: authentication failed (HTTP 401): token may be invalid or expired, try 'vrn auth login'\n");
});

test('a list of many pages travels over one connection', async (t) => {
  const { run, platform, fixtures, requests } = context(t);
  platform.maxPageSize = 1;
  const r = await run(['framework', 'list', '--org', fixtures.organizationId, '-o', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(JSON.parse(r.stdout).length, 3);
  const pages = requests();
  assert.deepEqual(pages.map((q) => q.body.variables.first), [30, 29, 28]);
  assert.equal(new Set(pages.map((q) => q.connection)).size, 1);
});

// --jq, --paginate and --slurp over the organization's 18 audit-log entries.
const auditLog = 'query($org: ID!, $first: Int, $after: CursorKey) { node(id: $org) { ... on Organization { '
  + 'auditLogEntries(first: $first, after: $after) { edges { node { id } } pageInfo { hasNextPage endCursor } } } } }';
const cursor = (index) => Buffer.from(`cursor:${index}`, 'utf8').toString('base64url');
// The documents that plain --paginate prints one after the other, each re-indented.
const printedPages = (stdout) => (stdout === '' ? [] : stdout.split(/^(?=\{$)/m).map((text) => JSON.parse(text)));
const indented = (value) => `${JSON.stringify(value, null, 2)}\n`;
const entryIds = (page) => page.data.node.auditLogEntries.edges.map((edge) => edge.node.id);
// An answer in place of the platform's, with the given page info.
const answer = (pageInfo, edges = [{ node: { id: 'x' } }]) => ({
  status: 200, body: { data: { node: { auditLogEntries: { edges, pageInfo } } } },
});

test('--jq filters the answer as jq -r does, and only a clean answer', async (t) => {
  const { run, platform, requests } = context(t);
  const viewer = ['api', '{ viewer { id email } }'];
  const r = await run([...viewer, '--jq', '.data.viewer | .email, {id}']);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /^[^"\s]+@[^"\s]+\n\{"id":"\S+"\}\n$/);
  // [name, fault, filter, stderr]
  const cases = [
    ['a filter that fails when run', null, '.data.viewer.email, (.data.viewer.email + 1)',
      /^Error: jq: string \(".+\) and number \(1\) cannot be added\n$/],
    ['GraphQL errors', { errors: [{ message: 'A' }] }, '.data', /^Error: GraphQL error: A\n$/],
    ['an HTML page', { html: '<html>Bad Gateway</html>' }, '.',
      /^Error: cannot parse response: invalid character '<' looking for beginning of value\n$/],
  ];
  for (const [name, fault, filter, stderr] of cases) {
    if (fault) platform.inject(fault);
    const failed = await run([...viewer, '--jq', filter]);
    assert.equal(failed.status, 1, name);
    assert.equal(failed.stdout, '', name);
    assert.match(failed.stderr, stderr, name);
  }
  assert.equal(requests().length, 1 + cases.length);
});

test('--paginate fetches every page and prints each, --slurp prints them as one array', async (t) => {
  const { run, fixtures, requests } = context(t);
  const args = ['api', '--paginate', auditLog, '-f', `org=${fixtures.organizationId}`, '-f', 'first=5'];
  const r = await run(args);
  assert.equal(r.status, 0, r.stderr);
  const pages = printedPages(r.stdout);
  assert.equal(r.stdout, pages.map(indented).join(''));
  assert.deepEqual(pages.map(entryIds).flat(), fixtures.auditLogEntryIds);
  assert.deepEqual(requests().map((q) => q.body.variables), [
    { org: fixtures.organizationId, first: 5 },
    { org: fixtures.organizationId, first: 5, after: cursor(4) },
    { org: fixtures.organizationId, first: 5, after: cursor(9) },
    { org: fixtures.organizationId, first: 5, after: cursor(14) },
  ]);

  // [flags, stdout]
  const cases = [
    [['--slurp'], indented(pages)],
    [['--jq', '.data.node.auditLogEntries.edges[].node.id'], fixtures.auditLogEntryIds.map((id) => `${id}\n`).join('')],
    [['--slurp', '--jq', 'map(.data.node.auditLogEntries.edges | length)'], '[5,5,5,3]\n'],
  ];
  for (const [flags, stdout] of cases) {
    const s = await run([...args, ...flags]);
    assert.equal(s.status, 0, `${flags}: ${s.stderr}`);
    assert.equal(s.stdout, stdout, flags.join(' '));
  }
});

test('--paginate stops where the record lists stop', async (t) => {
  const { run, platform, fixtures, requests } = context(t);
  const args = ['api', '--paginate', auditLog, '-f', `org=${fixtures.organizationId}`, '-f', 'first=5'];
  // [name, faults, more flags, after values sent, pages printed]
  const cases = [
    ['a page without edges', [{ ignoreFirst: 5 }, answer({ hasNextPage: true, endCursor: cursor(99) }, [])], [],
      [undefined, cursor(4)], 2],
    ['a page without an end cursor', [answer({ hasNextPage: true, endCursor: null })], [], [undefined], 1],
    ['a page ending where it was asked to start', [{ ignoreFirst: 5 }, answer({ hasNextPage: true, endCursor: cursor(4) })],
      [], [undefined, cursor(4)], 1],
    ['the first cursor given with -f', [], ['-f', `after=${cursor(14)}`], [cursor(14)], 1],
    // Any cursor met before ends the walk, not only the one just sent.
    ['cursors that alternate A, B, A',
      [answer({ hasNextPage: true, endCursor: 'A' }), answer({ hasNextPage: true, endCursor: 'B' }),
        answer({ hasNextPage: true, endCursor: 'A' })], [], [undefined, 'A', 'B'], 2],
    ['back to the cursor given with -f', [answer({ hasNextPage: true, endCursor: 'B' }), answer({ hasNextPage: true, endCursor: 'A' })],
      ['-f', 'after=A'], ['A', 'B'], 1],
  ];
  for (const [name, faults, flags, afters, printed] of cases) {
    const sentBefore = requests().length;
    if (faults.length) platform.inject(faults);
    const r = await run([...args, ...flags]);
    assert.equal(r.status, 0, `${name}: ${r.stderr}`);
    assert.deepEqual(requests().slice(sentBefore).map((q) => q.body.variables.after), afters, name);
    assert.equal(printedPages(r.stdout).length, printed, name);
  }
});

test('a later page that fails: plain pages printed stay, filtered and slurped output is withheld', async (t) => {
  const { run, platform, fixtures } = context(t);
  const args = ['api', '--paginate', auditLog, '-f', `org=${fixtures.organizationId}`, '-f', 'first=5'];
  const shortPage = '.data.node.auditLogEntries.edges | if length < 5 then error("a short page") else length end';
  // [name, faults, flags, pages printed, stderr]
  const cases = [
    ['GraphQL errors', [{ ignoreFirst: 5 }, { errors: [{ message: 'A' }] }], [], 2, 'Error: GraphQL error: A\n'],
    ['HTTP 500', [{ ignoreFirst: 5 }, { status: 500, body: 'oops' }], [], 1, 'Error: HTTP 500: oops\n'],
    ['GraphQL errors, slurped', [{ ignoreFirst: 5 }, { errors: [{ message: 'A' }] }], ['--slurp'], 0,
      'Error: GraphQL error: A\n'],
    ['HTTP 500, filtered', [{ ignoreFirst: 5 }, { status: 500, body: 'oops' }], ['--jq', '.'], 0, 'Error: HTTP 500: oops\n'],
    ['the filter failing on the last page', [], ['--jq', shortPage], 0, 'Error: jq: a short page\n'],
  ];
  for (const [name, faults, flags, printed, stderr] of cases) {
    if (faults.length) platform.inject(faults);
    const r = await run([...args, ...flags]);
    assert.equal(r.status, 1, name);
    assert.equal(r.stderr, stderr, name);
    assert.equal(printedPages(r.stdout).length, printed, name);
  }
});

test('a filter that halts ends the walk: pages after it are not asked for', async (t) => {
  const { run, fixtures, requests } = context(t);
  const args = ['api', '--paginate', auditLog, '-f', `org=${fixtures.organizationId}`, '-f', 'first=5'];
  const firstIds = `${fixtures.auditLogEntryIds[0]}\n${fixtures.auditLogEntryIds[5]}\n`;
  const onSecondPage = `.data.node.auditLogEntries | .edges[0].node.id, (select(.pageInfo.endCursor == "${cursor(9)}") | `;
  // [how it halts, status, stderr]
  const cases = [
    ['halt)', 0, ''],
    ['"enough\\n" | halt_error(4))', 4, 'enough\n'],
  ];
  for (const [halt, status, stderr] of cases) {
    const sentBefore = requests().length;
    const r = await run([...args, '--jq', onSecondPage + halt]);
    assert.equal(r.status, status, `${halt}: ${r.stderr}`);
    assert.equal(r.stdout, firstIds, halt);
    assert.equal(r.stderr, stderr, halt);
    assert.equal(requests().length - sentBefore, 2, halt);
  }
});

test('--jq, --paginate and --slurp refuse what cannot work', async (t) => {
  const { run, fixtures, requests } = context(t);
  const org = ['-f', `org=${fixtures.organizationId}`];
  const noPageInfo = 'query($org: ID!, $after: CursorKey) { node(id: $org) { ... on Organization { '
    + 'auditLogEntries(after: $after) { totalCount } } } }';
  const twoConnections = 'query($org: ID!, $after: CursorKey) { node(id: $org) { ... on Organization { '
    + 'a: auditLogEntries(after: $after) { pageInfo { hasNextPage endCursor } } '
    + 'b: auditLogEntries { pageInfo { hasNextPage endCursor } } } } }';
  // [args, stderr, requests sent]
  const cases = [
    [['api', '--jq', '.data |', '{ viewer { id } }'], /^Error: invalid jq filter: syntax error, /, 0],
    [['api', '--slurp', '{ viewer { id } }'], /^Error: the --slurp flag requires --paginate\n$/, 0],
    [['api', '--paginate', '{ viewer { id } }'], /^Error: the query must declare \$after to be paginated\n$/, 0],
    [['api', '--paginate', 'query($first: Int) { viewer { id } } # ($after: CursorKey)'],
      /^Error: the query must declare \$after to be paginated\n$/, 0],
    [['api', '--paginate', noPageInfo, ...org], /^Error: cannot paginate: no object in the answer holds pageInfo\n$/, 1],
    [['api', '--paginate', twoConnections, ...org],
      /^Error: cannot paginate: 2 objects in the answer hold pageInfo; select it on one connection only\n$/, 1],
  ];
  for (const [args, stderr, sent] of cases) {
    const sentBefore = requests().length;
    const r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '', args.join(' '));
    assert.match(r.stderr, stderr, args.join(' '));
    assert.equal(requests().length - sentBefore, sent, args.join(' '));
  }
});

test('--paginate and --slurp complete as flags', async (t) => {
  const { run } = context(t);
  // [word, flags offered]
  const cases = [
    ['--p', ['--paginate']],
    ['--s', ['--schema', '--slurp']],
  ];
  for (const [word, flags] of cases) {
    const r = await run(['__complete', 'api', word]);
    assert.equal(r.status, 0, r.stderr);
    const values = r.stdout.split('\n').slice(0, -2).map((line) => line.split('\t')[0]);
    assert.deepEqual(values, flags, word);
  }
});
