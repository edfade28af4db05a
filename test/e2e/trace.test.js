'use strict';
// VARNU_DEBUG: the trace of every request on standard error, with the token
// masked wherever it would appear.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');

// Distinctive, so that any trace of it is found.
const TOKEN = 'trace-token-5f0c9a1e';
const context = usePlatform(test, { tokens: { traced: TOKEN } });

const summaryLine = (host, status) =>
  new RegExp(`^\\* POST https://${host.replace(/\./g, '\\.')}/api/console/v1/graphql ${status} \\(\\d+ bytes, \\d+\\.\\d ms\\)$`);

test('the full trace shows both sides with the token masked and nowhere else', async (t) => {
  const { platform, run, lastRequest } = context(t);
  // The answer carries the token in a header and in the body, and the
  // request in the document.
  platform.inject({ status: 200, headers: { 'x-echo': TOKEN }, body: { data: { viewer: { id: TOKEN } } } });
  const r = await run(['api', `query { viewer { id } } # ${TOKEN}`], { env: { VARNU_TOKEN: TOKEN, VARNU_DEBUG: 'api' } });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(lastRequest().headers.authorization, `Bearer ${TOKEN}`);
  assert.ok(!r.stderr.includes(TOKEN), r.stderr);
  const lines = r.stderr.split('\n');
  for (const line of ['> POST /api/console/v1/graphql HTTP/1.1', `> Host: ${platform.host}`,
    '> Authorization: Bearer ****', '> Content-Type: application/json', '  "query": "query { viewer { id } } # ****"',
    '< HTTP/1.1 200 OK', '< x-echo: ****', '      "id": "****"']) {
    assert.ok(lines.includes(line), `${line}\n${r.stderr}`);
  }
  assert.match(lines.at(-2), summaryLine(platform.host, 200));
  assert.equal(lines.at(-1), '');
  // The result itself is untouched.
  assert.match(r.stdout, new RegExp(`"id": "${TOKEN}"`));
});

test('the summary gives one line per request', async (t) => {
  const { platform, fixtures, run, requests } = context(t);
  platform.maxPageSize = 5;
  const r = await run(['audit-log', 'list', '--org', fixtures.organizationId, '-L', '12'], { env: { VARNU_TOKEN: TOKEN, VARNU_DEBUG: '1' } });
  assert.equal(r.status, 0, r.stderr);
  const lines = r.stderr.split('\n').filter((l) => l.startsWith('* '));
  assert.equal(requests().length, 3);
  assert.equal(lines.length, 3, r.stderr);
  for (const line of lines) assert.match(line, summaryLine(platform.host, 200));
  assert.ok(!r.stderr.includes(TOKEN), r.stderr);
});

test('a failed request is traced with its status, and controls from the platform are shown visibly', async (t) => {
  const { platform, run } = context(t);
  platform.inject({ status: 502, body: `bad\x1b[2Jgateway ${TOKEN}` });
  const r = await run(['api', 'query { viewer { id } }'], { env: { VARNU_TOKEN: TOKEN, VARNU_DEBUG: 'api' } });
  assert.equal(r.status, 1);
  assert.ok(r.stderr.includes('\nbad^[[2Jgateway ****\n'), r.stderr);
  assert.ok(r.stderr.split('\n').some((l) => summaryLine(platform.host, 502).test(l)), r.stderr);
  assert.ok(!r.stderr.includes('\x1b'), r.stderr);

  const refused = await run(['api', 'query { viewer { id } }'], { env: { VARNU_HOST: '127.0.0.1:1', VARNU_DEBUG: '1' } });
  assert.equal(refused.status, 1);
  assert.match(refused.stderr, /^\* POST https:\/\/127\.0\.0\.1:1\/api\/console\/v1\/graphql failed: cannot send HTTP request: .* \(\d+\.\d ms\)\nError: cannot send HTTP request: /);
});

test('without VARNU_DEBUG, or with it empty, 0 or false, nothing is traced', async (t) => {
  const { run } = context(t);
  for (const env of [{}, { VARNU_DEBUG: '' }, { VARNU_DEBUG: '0' }, { VARNU_DEBUG: 'false' }]) {
    const r = await run(['api', 'query { viewer { id } }'], { env });
    assert.equal(r.status, 0, JSON.stringify(env));
    assert.equal(r.stderr, '', JSON.stringify(env));
  }
});
