'use strict';
// VARNU_DEBUG: the trace of every request on standard error, with the token
// masked wherever it would appear.
const test = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const net = require('node:net');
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

// A proxy for HTTPS: it tunnels every CONNECT to where it asks, answering
// with a cookie of its own, and keeps the Proxy-Authorization each carried.
async function startProxy(t) {
  const seen = [];
  const proxy = http.createServer((req, res) => res.writeHead(405).end());
  proxy.on('connect', (req, socket, head) => {
    seen.push(req.headers['proxy-authorization']);
    const [host, port] = req.url.split(':');
    const upstream = net.connect(Number(port), host, () => {
      socket.write('HTTP/1.1 200 Connection Established\r\nSet-Cookie: proxy-session=c00kie-5ec\r\n\r\n');
      upstream.write(head);
      upstream.pipe(socket);
      socket.pipe(upstream);
    });
    upstream.on('error', () => socket.destroy());
    socket.on('error', () => upstream.destroy());
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  t.after(() => new Promise((resolve) => proxy.close(resolve)));
  return { port: proxy.address().port, seen };
}

test('through a proxy with a password, the trace shows no credential of any kind', async (t) => {
  const { platform, run, lastRequest } = context(t);
  const proxy = await startProxy(t);
  const password = 'S3cretPW';
  const basic = Buffer.from(`alice:${password}`).toString('base64');
  const proxyUrl = `http://alice:${password}@127.0.0.1:${proxy.port}`;
  // What must not show: the password, the Basic value, the token (echoed
  // in the answer's body) and both cookies.
  const secrets = [password, basic, TOKEN, 'c00kie-5ec', 's3ss10n'];
  for (const variable of ['HTTPS_PROXY', 'https_proxy', 'ALL_PROXY']) {
    platform.inject({ status: 200, headers: { 'set-cookie': 'session=s3ss10n; HttpOnly' }, body: { data: { viewer: { id: TOKEN } } } });
    const r = await run(['api', '{ viewer { id } }'], { env: { VARNU_TOKEN: TOKEN, VARNU_DEBUG: 'api', [variable]: proxyUrl } });
    assert.equal(r.status, 0, `${variable}: ${r.stderr}`);
    assert.equal(proxy.seen.at(-1), `Basic ${basic}`, variable);
    assert.equal(lastRequest().headers.authorization, `Bearer ${TOKEN}`, variable);
    const lines = r.stderr.split('\n');
    for (const line of ['> Proxy-Authorization: Basic ****', '< Set-Cookie: ****', '< set-cookie: ****', '      "id": "****"']) {
      assert.ok(lines.includes(line), `${variable}: ${line}\n${r.stderr}`);
    }
    for (const secret of secrets) assert.ok(!r.stderr.includes(secret), `${variable}: ${secret}\n${r.stderr}`);
  }

  // A proxy that cannot be reached: the failure is traced, still without them.
  const failed = await run(['api', '{ viewer { id } }'], { env: { VARNU_DEBUG: 'api', HTTPS_PROXY: `http://alice:${password}@127.0.0.1:1` } });
  assert.equal(failed.status, 1);
  assert.match(failed.stderr, /failed: cannot send HTTP request: /);
  for (const secret of secrets) assert.ok(!failed.stderr.includes(secret), `${secret}\n${failed.stderr}`);
});

test('a redirect to a URL with a user and a password is traced with them masked', async (t) => {
  const { platform, run } = context(t);
  const location = `https://mallory:Pa55word@127.0.0.1:${platform.second.port}/api/console/v1/graphql`;
  platform.inject({ redirect: { status: 307, location } });
  const r = await run(['api', '{ viewer { id } }'], { env: { VARNU_TOKEN: TOKEN, VARNU_DEBUG: 'api' } });
  assert.ok(r.stderr.split('\n').includes(`< location: https://****@127.0.0.1:${platform.second.port}/api/console/v1/graphql`), r.stderr);
  for (const secret of ['mallory', 'Pa55word', TOKEN, Buffer.from('mallory:Pa55word').toString('base64')]) {
    assert.ok(!r.stderr.includes(secret), `${secret}\n${r.stderr}`);
  }
});
