'use strict';
// The HTTP face of the endpoints: bearer tokens (401, 403), how requests
// that are not valid GraphQL are answered and counted, and the request log.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { startPlatform } = require('..');
const { graphql, send, PATHS } = require('../client');

let platform;
test.before(async () => {
  platform = await startPlatform({ seed: 'demo', tokens: { auditor: { token: 'auditor-token', readOnly: true } } });
});
test.after(() => platform.stop());
test.beforeEach(() => platform.reset());

const raw = (options) => send(platform.url, { ca: fs.readFileSync(platform.caFile), ...options });

test('a missing, empty, unknown or non-bearer token gets 401', async () => {
  const body = JSON.stringify({ query: '{ viewer { id } }' });
  for (const authorization of [undefined, 'Bearer ', 'Bearer nope', `Basic ${platform.tokens.full}`, platform.tokens.full]) {
    const headers = authorization === undefined ? {} : { authorization };
    const response = await raw({ path: PATHS.console, headers, body });
    assert.equal(response.status, 401, String(authorization));
  }
});

test('a read-only token may query but gets 403 on mutations, which then change nothing', async () => {
  const id = platform.fixtures.risks.gdpr;
  for (const token of [platform.tokens.readonly, 'auditor-token']) {
    assert.equal((await graphql(platform, '{ viewer { id } }', undefined, { token })).status, 200);
    const response = await graphql(platform, 'mutation($input: DeleteRiskInput!) { deleteRisk(input: $input) { deletedRiskId } }', { input: { riskId: id } }, { token });
    assert.equal(response.status, 403);
  }
  assert.ok(platform.store.get(id));
});

test('syntax and validation errors come back with status 200 and are counted', async () => {
  const cases = [
    ['{ viewer { idd } }', /Cannot query field "idd" on type "Viewer"/],
    ['query { viewer { id ', /Syntax Error/],
    ['query($id: ID!) { node(id: $id) { ... on Risk { score } } }', /Cannot query field "score"/],
    ['query($first: Int) { viewer { organization { risks(first: $first, orderBy: { field: SCORE, direction: ASC }) { totalCount } } } }', /SCORE/],
  ];
  for (const [query, message] of cases) {
    const response = await graphql(platform, query, {});
    assert.equal(response.status, 200);
    assert.match(response.json.errors[0].message, message);
    assert.equal(response.json.data, undefined);
  }
  assert.equal(platform.validationErrors, cases.length);
  assert.deepEqual(platform.validationFailures.map((failure) => failure.query), cases.map(([query]) => query));
});

test('a body that is not a GraphQL request gets 400 and is counted; other methods and paths are not', async () => {
  const headers = { authorization: `Bearer ${platform.tokens.full}` };
  const cases = [
    [{ path: PATHS.console, headers, body: 'query { viewer { id } }' }, 400, 1],
    [{ path: PATHS.console, headers, body: '{"variables":{}}' }, 400, 1],
    [{ path: PATHS.console, headers, body: '{"query":"{ viewer { id } }","variables":[1]}' }, 400, 1],
    [{ method: 'GET', path: PATHS.console, headers }, 405, 0],
    [{ path: '/api/console/v2/graphql', headers, body: '{}' }, 404, 0],
  ];
  for (const [request, status, counted] of cases) {
    const before = platform.validationErrors;
    const response = await raw(request);
    assert.equal(response.status, status, JSON.stringify(request));
    assert.equal(platform.validationErrors - before, counted, JSON.stringify(request));
  }
});

test('the request log holds method, path, headers and the parsed body of each request', async () => {
  const variables = { id: platform.fixtures.risks.gdpr };
  await graphql(platform, 'query($id: ID!) { node(id: $id) { id } }', variables, { headers: { 'user-agent': 'Varnu/dev (vrn)' } });
  await graphql(platform, 'query { viewer { id } }', undefined, { schema: 'connect' });
  assert.equal(platform.requests.length, 2);
  const [first, second] = platform.requests;
  assert.deepEqual(
    [first.listener, first.method, first.path, first.schema, first.status, first.operationType, first.rootFields],
    ['main', 'POST', PATHS.console, 'console', 200, 'query', ['node']],
  );
  assert.equal(first.headers.authorization, `Bearer ${platform.tokens.full}`);
  assert.equal(first.headers['user-agent'], 'Varnu/dev (vrn)');
  assert.equal(first.headers['content-type'], 'application/json');
  assert.deepEqual(first.body, { query: 'query($id: ID!) { node(id: $id) { id } }', variables });
  assert.equal(first.rawHeaders.filter((name) => name.toLowerCase() === 'authorization').length, 1);
  assert.deepEqual([second.schema, second.body.variables], ['connect', undefined]);
});
