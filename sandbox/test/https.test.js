'use strict';
// Serving: HTTPS with the generated certificate (trusted through `ca`, for
// both names it carries), its cache, plain HTTP on request, and the
// command-line server with its control API.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');
const readline = require('node:readline');
const { startPlatform } = require('..');
const { send, graphql, PATHS } = require('../client');

const VIEWER = JSON.stringify({ query: '{ viewer { email } }' });

function tempDir(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vrn-sandbox-test-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

test('HTTPS is verified with the generated certificate as CA, for 127.0.0.1 and localhost', async (t) => {
  const platform = await startPlatform({ seed: 'empty', certDir: tempDir(t) });
  t.after(() => platform.stop());
  assert.match(platform.url, /^https:\/\/127\.0\.0\.1:\d+$/);
  assert.equal(platform.host, `127.0.0.1:${platform.port}`);
  const ca = fs.readFileSync(platform.caFile);
  const headers = { authorization: `Bearer ${platform.tokens.full}`, 'content-type': 'application/json' };
  for (const base of [platform.url, `https://localhost:${platform.port}`]) {
    const response = await send(base, { path: PATHS.console, headers, body: VIEWER, ca });
    assert.equal(response.json.data.viewer.email, 'dana.whitfield@northwind.example', base);
  }
  await assert.rejects(send(platform.url, { path: PATHS.console, headers, body: VIEWER }), (error) => /self[- ]signed/i.test(error.code + error.message));
});

test('the certificate is generated once per directory and reused', async (t) => {
  const dir = tempDir(t);
  const first = await startPlatform({ seed: 'empty', certDir: dir });
  const pem = fs.readFileSync(first.caFile, 'utf8');
  await first.stop();
  const second = await startPlatform({ seed: 'empty', certDir: dir });
  t.after(() => second.stop());
  assert.equal(second.caFile, first.caFile);
  assert.equal(fs.readFileSync(second.caFile, 'utf8'), pem);
  assert.match(pem, /^-----BEGIN CERTIFICATE-----/);
});

test('plain HTTP on request', async (t) => {
  const platform = await startPlatform({ seed: 'empty', http: true });
  t.after(() => platform.stop());
  assert.match(platform.url, /^http:\/\/127\.0\.0\.1:\d+$/);
  assert.equal(platform.caFile, null);
  assert.equal((await graphql(platform, '{ viewer { id } }')).status, 200);
});

function startServer(t, args) {
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'server.js'), ...args], { stdio: ['ignore', 'pipe', 'inherit'] });
  t.after(() => {
    if (child.exitCode === null) child.kill('SIGKILL');
  });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const firstLine = new Promise((resolve, reject) => {
    readline.createInterface({ input: child.stdout }).once('line', resolve);
    child.on('exit', () => reject(new Error('server exited before printing its address')));
  });
  firstLine.catch(() => {});
  return { child, exited, firstLine };
}

test('the command-line server prints one JSON line, serves the control API and stops on SIGTERM', async (t) => {
  const { child, exited, firstLine } = startServer(t, ['--port', '0', '--seed', 'empty', '--cert-dir', tempDir(t), '--token', 'ci=ci-token', '--readonly-token', 'viewer=viewer-token']);
  const info = JSON.parse(await firstLine);
  assert.match(info.url, /^https:\/\/127\.0\.0\.1:\d+$/);
  assert.equal(info.host, info.url.slice('https://'.length));
  assert.ok(fs.existsSync(info.caFile));
  assert.equal(info.tokens.ci, 'ci-token');
  assert.equal(info.tokens.viewer, 'viewer-token');

  const ca = fs.readFileSync(info.caFile);
  const control = (method, action, body) => send(info.url, { method, path: `/__control/${action}`, body: body && JSON.stringify(body), ca });
  assert.equal((await control('POST', 'inject', { status: 418, body: 'teapot' })).json.pendingFaults, 1);
  const faulted = await send(info.url, { path: PATHS.console, headers: { authorization: 'Bearer ci-token' }, body: VIEWER, ca });
  assert.deepEqual([faulted.status, faulted.text], [418, 'teapot']);
  const readOnly = await send(info.url, { path: PATHS.console, headers: { authorization: 'Bearer viewer-token' }, body: JSON.stringify({ query: 'mutation($input: DeleteRiskInput!) { deleteRisk(input: $input) { deletedRiskId } }', variables: { input: { riskId: 'x' } } }), ca });
  assert.equal(readOnly.status, 403);

  const state = (await control('GET', 'state')).json;
  assert.deepEqual([state.requests, state.validationErrors, state.pendingFaults], [2, 0, 0]);
  assert.equal((await control('GET', 'requests')).json[0].headers.authorization, 'Bearer ci-token');
  assert.equal((await control('POST', 'seed', { name: 'demo' })).json.fixtures.profiles.dana, state.fixtures.viewerProfileId);
  assert.equal((await control('POST', 'reset')).status, 200);
  assert.equal((await control('GET', 'state')).json.requests, 0);
  assert.equal((await control('POST', 'configure', { maxPageSize: 7 })).json.maxPageSize, 7);
  assert.equal((await control('POST', 'nonsense')).status, 404);

  child.kill('SIGTERM');
  assert.deepEqual(await exited, { code: 0, signal: null });
});

test('the command-line server refuses unknown arguments', async (t) => {
  const { exited } = startServer(t, ['--prot', '0']);
  assert.equal((await exited).code, 2);
});
