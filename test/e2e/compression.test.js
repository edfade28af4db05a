'use strict';
// Answers travel compressed: vrn offers every coding its libcurl knows, the
// platform compresses what is worth it, and what vrn prints is the same.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

test('a list comes compressed and prints whole', async (t) => {
  const { platform, fixtures, run, requests } = context(t);
  const r = await run(['audit-log', 'list', '--org', fixtures.organizationId, '-o', 'json'], { env: { VARNU_DEBUG: 'api' } });
  assert.equal(r.status, 0, r.stderr);
  const offered = requests()[0].headers['accept-encoding'] ?? '';
  assert.match(offered, /\bgzip\b/);
  assert.match(r.stderr, /^< content-encoding: (br|gzip|deflate)$/m);
  const printed = JSON.parse(r.stdout).map((entry) => entry.id);
  const stored = platform.store.all('AuditLogEntry').filter((e) => e.organizationId === fixtures.organizationId).map((e) => e.id);
  assert.deepEqual(printed.sort(), stored.sort());
});

test('an injected answer is compressed too and read as it was meant', async (t) => {
  const { platform, run } = context(t);
  const id = 'x'.repeat(4096);
  platform.inject({ status: 200, body: { data: { viewer: { id } } } });
  const r = await run(['api', '{ viewer { id } }', '--jq', '.data.viewer.id'], { env: { VARNU_DEBUG: 'api' } });
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stderr, /^< content-encoding: /m);
  const out = r.stdout.split('\n');
  assert.ok(out.includes(id), r.stdout.slice(0, 200));
});
