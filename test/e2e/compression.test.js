'use strict';
// Answers travel compressed: vrn offers every coding its libcurl knows, the
// platform compresses what is worth it, and what vrn prints is the same.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform, signedInEnv } = require('./lib/platform');
const { VRN, run: runProgram, vrn } = require('./lib/harness');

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

// Answers have a decoded-size limit: a small compressed answer that decodes
// to more is not read past it, whatever the coding, and a completion takes
// far less.
const MiB = 2 ** 20;
const TOO_LARGE = 'Error: cannot read HTTP response: the answer is larger than 256 MiB\n';

test('a compression bomb fails with the limit, in vrn api and in the record commands', async (t) => {
  const { platform, fixtures, run } = context(t);
  // [fault, args]
  const cases = [
    [{ bomb: 'gzip' }, ['api', '{ viewer { id } }']],
    [{ bomb: 'br' }, ['api', '{ viewer { id } }']],
    [{ bomb: 'deflate', status: 500 }, ['api', '{ viewer { id } }']],
    [{ bomb: 'br' }, ['risk', 'list', '--org', fixtures.organizationId, '-o', 'json']],
  ];
  for (const [fault, args] of cases) {
    platform.inject(fault);
    const r = await run(args);
    const name = `${JSON.stringify(fault)} ${args.join(' ')}`;
    assert.deepEqual([r.status, r.signal, r.stdout, r.stderr], [1, null, '', TOO_LARGE], name);
  }
});

test('memory that runs out while an answer is read ends with a message, not an abort', async (t) => {
  const { platform, home } = context(t);
  platform.inject({ bomb: 'gzip' });
  // Room for a request (vrn needs about 32 MiB of address space), not for
  // the bomb's 256 MiB.
  const r = await runProgram('prlimit', [`--as=${128 * MiB}`, VRN, 'api', '{ viewer { id } }'], {
    home: home.home,
    env: signedInEnv(platform),
  });
  assert.deepEqual([r.status, r.signal, r.stdout, r.stderr], [1, null, '', 'Error: cannot read HTTP response: out of memory\n']);
});

test('a completion offers nothing for an answer larger than 1 MiB decoded', async (t) => {
  const { platform, fixtures, home } = context(t);
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n` +
    `        organization: ${fixtures.organizationId}\n`);
  // A list of risks whose answer is exactly `bytes` long.
  const answer = (bytes) => {
    const edges = Array.from({ length: 100 }, (_, i) => ({ node: { id: `RSK-${i}`, name: `Risk ${i}`, notes: '' } }));
    const body = { data: { node: { risks: { edges } } } };
    edges[0].node.notes = 'x'.repeat(bytes - JSON.stringify(body).length);
    assert.equal(JSON.stringify(body).length, bytes);
    return { status: 200, body };
  };
  const complete = async () => {
    const r = await vrn(['__complete', 'risk', 'view', ''], { home: home.home, env: { SSL_CERT_FILE: platform.caFile } });
    assert.equal(r.status, 0, r.stderr);
    assert.equal(r.stderr, '');
    return r.stdout.split('\n').filter((line) => line.startsWith('RSK-')).length;
  };
  // A bomb also comes in compressed far below the limit.
  const cases = [[answer(MiB), 100], [answer(MiB + 1), 0], [{ bomb: 'br' }, 0]];
  for (const [fault, offered] of cases) {
    platform.inject(fault);
    assert.equal(await complete(), offered, JSON.stringify(fault).slice(0, 40));
  }
  assert.equal(platform.requests.length, cases.length);
});
