'use strict';
// Compressed answers (by the request's Accept-Encoding) and the simulated
// slow link of the benchmarks.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const https = require('node:https');
const zlib = require('node:zlib');
const { startPlatform } = require('..');
const { send, PATHS } = require('../client');
const { Readable, Writable } = require('node:stream');
const { pipeline } = require('node:stream/promises');
const { negotiate, MIN_COMPRESSED_BYTES, BOMB_DECODED_BYTES } = require('../encoding');

let platform;
test.before(async () => {
  platform = await startPlatform({ seed: 'demo' });
});
test.after(() => platform.stop());
test.beforeEach(() => platform.reset());

const EVENTS = `query($id: ID!) { node(id: $id) { ... on WebhookSubscription {
  events(first: 100) { edges { node { id } } } } } }`;
const DECODE = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, deflate: zlib.inflateSync, identity: (raw) => raw };

// A POST whose answer is kept as bytes: { status, headers, raw, text } with
// the text decoded (when read) from the coding the answer names.
function post(body, acceptEncoding) {
  const headers = { 'content-type': 'application/json', authorization: `Bearer ${platform.tokens.full}` };
  if (acceptEncoding !== undefined) headers['accept-encoding'] = acceptEncoding;
  return new Promise((resolve, reject) => {
    const req = https.request(new URL(PATHS.console, platform.url), { method: 'POST', headers, ca: fs.readFileSync(platform.caFile) }, (res) => {
      const chunks = [];
      res.on('data', (chunk) => chunks.push(chunk));
      res.on('end', () => {
        const raw = Buffer.concat(chunks);
        const coding = res.headers['content-encoding'];
        resolve({
          status: res.statusCode,
          headers: res.headers,
          raw,
          get text() {
            return (coding ? DECODE[coding](raw) : raw).toString('utf8');
          },
        });
      });
    });
    req.on('error', reject);
    req.end(body);
  });
}

test('the coding is the client\'s preferred one among br, gzip and deflate', () => {
  const cases = [
    ['deflate, gzip, br, zstd', 'br'],
    ['gzip', 'gzip'],
    ['deflate', 'deflate'],
    ['gzip;q=0.5, deflate', 'deflate'],
    ['br;q=0, GZIP', 'gzip'],
    ['*', 'br'],
    ['*, br;q=0', 'gzip'],
    ['gzip;q=0', null],
    ['identity', null],
    ['zstd', null],
    ['', null],
    [undefined, null],
  ];
  for (const [header, want] of cases) assert.equal(negotiate(header), want, String(header));
});

test('a large answer is compressed when asked and decodes to the same text', async () => {
  const body = JSON.stringify({ query: EVENTS, variables: { id: platform.fixtures.webhooks.meetings } });
  const plain = await post(body);
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.ok(Buffer.byteLength(plain.text) >= MIN_COMPRESSED_BYTES, 'the answer is large enough to compress');
  for (const [asked, coding] of [['gzip', 'gzip'], ['deflate', 'deflate'], ['br', 'br'], ['identity', undefined]]) {
    const answer = await post(body, asked);
    assert.equal(answer.headers['content-encoding'], coding, asked);
    assert.ok(Number(answer.headers['content-length']) < Buffer.byteLength(plain.text) || !coding, asked);
    assert.equal(answer.text, plain.text, asked);
  }
});

test('small answers go as they are; faults are compressed unless they name a coding', async () => {
  const viewer = JSON.stringify({ query: '{ viewer { id } }' });
  assert.equal((await post(viewer, 'gzip')).headers['content-encoding'], undefined);

  const large = 'x'.repeat(2 * MIN_COMPRESSED_BYTES);
  platform.inject({ status: 500, body: large });
  const fault = await post(viewer, 'gzip');
  assert.deepEqual([fault.status, fault.headers['content-encoding'], fault.text], [500, 'gzip', large]);

  platform.inject({ status: 500, body: large, headers: { 'content-encoding': 'identity' } });
  const named = await post(viewer, 'gzip');
  assert.deepEqual([named.headers['content-encoding'], named.text], ['identity', large]);
});

test('a bomb is small on the wire and decodes to just over 256 MiB of JSON', async () => {
  const viewer = JSON.stringify({ query: '{ viewer { id } }' });
  const decoders = { gzip: zlib.createGunzip, deflate: zlib.createInflate, br: zlib.createBrotliDecompress };
  for (const [coding, decoder] of Object.entries(decoders)) {
    platform.inject({ bomb: coding });
    const answer = await post(viewer, 'identity');
    assert.deepEqual([answer.status, answer.headers['content-encoding']], [200, coding]);
    assert.ok(answer.raw.length < 300 * 1024, `${coding}: ${answer.raw.length} bytes`);
    // Counted as it is decoded, never held whole.
    let size = 0;
    let text = '';
    const counter = new Writable({
      write(chunk, encoding, done) {
        if (size === 0) text = chunk.toString('utf8');
        size += chunk.length;
        done();
      },
    });
    await pipeline(Readable.from([answer.raw]), decoder(), counter);
    assert.equal(size, BOMB_DECODED_BYTES, coding);
    assert.ok(size > 256 * 2 ** 20, coding);
    assert.deepEqual(JSON.parse(text), { data: { viewer: { id: 'bomb' } } }, coding);
  }
});

test('the slow link: a delay per answer plus its bytes at the bandwidth', async () => {
  const cases = [
    [{ linkDelayMs: 0, linkMbitPerSecond: 0 }, 100_000, 0],
    [{ linkDelayMs: 20, linkMbitPerSecond: 0 }, 100_000, 20],
    [{ linkDelayMs: 0, linkMbitPerSecond: 10 }, 12_500, 10],
    [{ linkDelayMs: 20, linkMbitPerSecond: 10 }, 1_250, 21],
  ];
  for (const [settings, bytes, ms] of cases) {
    const answer = await send(platform.url, { path: '/__control/configure', body: JSON.stringify(settings), ca: fs.readFileSync(platform.caFile) });
    assert.deepEqual([answer.json.linkDelayMs, answer.json.linkMbitPerSecond], [settings.linkDelayMs, settings.linkMbitPerSecond]);
    assert.equal(platform.linkTime(bytes), ms, JSON.stringify(settings));
  }
  platform.reset();
  assert.equal(platform.linkTime(1_000_000), 0, 'reset restores the link of the options');
});
