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
