'use strict';
// Injected faults: each replaces or alters the next response(s) only, and
// the requests they answer are still logged and checked.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { startPlatform } = require('..');
const { graphql, send, PATHS } = require('../client');

let platform;
test.before(async () => {
  platform = await startPlatform({ seed: 'demo' });
});
test.after(() => platform.stop());
test.beforeEach(() => platform.reset());

const VIEWER = '{ viewer { id } }';
const EVENTS = `query($id: ID!, $first: Int, $after: CursorKey) { node(id: $id) { ... on WebhookSubscription {
  events(first: $first, after: $after) { totalCount edges { node { id } } pageInfo { hasNextPage endCursor } } } } }`;

test('replacing faults answer once in place of the platform', async () => {
  const cases = [
    [{ status: 500, body: 'oops' }, 500, 'text/plain; charset=utf-8', 'oops'],
    [{ status: 204 }, 204, 'text/plain; charset=utf-8', ''],
    [{ status: 200, body: { data: null, errors: [{ message: 'boom' }] } }, 200, 'application/json; charset=utf-8', '{"data":null,"errors":[{"message":"boom"}]}'],
    [{ status: 401, body: 'expired' }, 401, 'text/plain; charset=utf-8', 'expired'],
    [{ status: 503, body: '{}', headers: { 'content-type': 'application/json', 'retry-after': '5' } }, 503, 'application/json', '{}'],
  ];
  for (const [fault, status, contentType, text] of cases) {
    platform.inject(fault);
    const response = await graphql(platform, VIEWER);
    assert.deepEqual([response.status, response.headers['content-type'], response.text], [status, contentType, text], JSON.stringify(fault));
    assert.equal((await graphql(platform, VIEWER)).status, 200, 'the fault was used up');
  }
  assert.equal(platform.requests.length, cases.length * 2);
});

test('an HTML page with status 200', async () => {
  platform.inject({ html: true });
  const response = await graphql(platform, VIEWER);
  assert.equal(response.status, 200);
  assert.match(response.headers['content-type'], /^text\/html/);
  assert.match(response.text, /^<!DOCTYPE html>/);
});

test('GraphQL errors beside the data', async () => {
  platform.inject({ errors: [{ message: 'A' }, { message: 'B' }] });
  const response = await graphql(platform, VIEWER);
  assert.equal(response.json.data.viewer.id, platform.fixtures.viewerUserId);
  assert.deepEqual(response.json.errors, [{ message: 'A' }, { message: 'B' }]);
});

test('page faults: no edges with a next page, and a page that ignores first', async () => {
  const id = platform.fixtures.webhooks.meetings;
  platform.inject({ emptyPageWithNext: true, times: 2 });
  for (let i = 0; i < 2; i++) {
    const { events } = (await graphql(platform, EVENTS, { id, first: 5 })).json.data.node;
    assert.deepEqual([events.edges.length, events.pageInfo.hasNextPage, typeof events.pageInfo.endCursor, events.totalCount], [0, true, 'string', 45]);
  }
  platform.inject({ ignoreFirst: 10 });
  const { events } = (await graphql(platform, EVENTS, { id, first: 5 })).json.data.node;
  assert.deepEqual([events.edges.length, events.pageInfo.hasNextPage], [10, true]);
  assert.equal((await graphql(platform, EVENTS, { id, first: 5 })).json.data.node.events.edges.length, 5);
});

test('a redirect to the second listener, which logs what arrives there', async () => {
  platform.inject({ redirect: { status: 307, to: 'second' } });
  const response = await graphql(platform, VIEWER);
  assert.equal(response.status, 307);
  assert.equal(response.headers.location, `${platform.second.url}${PATHS.console}`);
  // Follow it as a client that drops the token for another host would.
  const followed = await send(response.headers.location, {
    path: PATHS.console,
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ query: VIEWER }),
    ca: fs.readFileSync(platform.caFile),
  });
  assert.equal(followed.status, 401);
  const arrived = platform.requests.filter((entry) => entry.listener === 'second');
  assert.equal(arrived.length, 1);
  assert.equal(arrived[0].headers.authorization, undefined);
  assert.equal(platform.second.connections, 1);
});

test('redirect targets: another path, another host name, an explicit location', async () => {
  const cases = [
    [{ status: 302, path: PATHS.connect }, 302, `${platform.url}${PATHS.connect}`],
    [{ status: 301, to: 'second', hostname: 'localhost' }, 301, `https://localhost:${platform.second.port}${PATHS.console}`],
    [{ location: '/elsewhere' }, 307, '/elsewhere'],
  ];
  for (const [redirect, status, location] of cases) {
    platform.inject({ redirect });
    const response = await graphql(platform, VIEWER);
    assert.deepEqual([response.status, response.headers.location], [status, location]);
  }
});

test('a delay still answers normally; destroy closes the connection without an answer', async () => {
  platform.inject({ delayMs: 50 });
  assert.equal((await graphql(platform, VIEWER)).status, 200);
  platform.inject({ destroy: true });
  await assert.rejects(graphql(platform, VIEWER), /socket hang up|ECONNRESET/);
  assert.equal(platform.pendingFaults, 0);
});

test('faults match by path and count by times; faulted requests are still validated', async () => {
  platform.inject([{ path: PATHS.connect, status: 503, times: 2 }, { status: 500 }]);
  assert.equal((await graphql(platform, VIEWER, undefined, { schema: 'connect' })).status, 503);
  assert.equal((await graphql(platform, VIEWER)).status, 500);
  assert.equal((await graphql(platform, '{ viewer { nope } }', undefined, { schema: 'connect' })).status, 503);
  assert.equal((await graphql(platform, VIEWER, undefined, { schema: 'connect' })).status, 200);
  assert.equal(platform.validationErrors, 1);
});

test('fault descriptions are checked', () => {
  assert.throws(() => platform.inject({ stauts: 500 }), /unknown fault member "stauts"/);
  assert.throws(() => platform.inject({ status: 500, times: 0 }), /times/);
  assert.equal(platform.pendingFaults, 0);
});

test('stop cuts a pending delay short', async () => {
  const own = await startPlatform({ seed: 'empty' });
  own.inject({ delayMs: 600_000 });
  const answer = graphql(own, VIEWER).catch((error) => error.code);
  while (own.requests.length === 0) await new Promise((resolve) => setImmediate(resolve));
  await own.stop();
  assert.equal(await answer, 'ECONNRESET');
});
