'use strict';
// Tokens in the system keyring: scripts/with-keyring.sh gives this file a
// private session bus with a Secret Service of its own, and vrn is pointed
// at it. The token is then checked where it lands (keyring item, file) and
// where it is used (the bearer credential the local platform receives).
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn, spawnSync, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);
const WITH_KEYRING = path.resolve(__dirname, '../../scripts/with-keyring.sh');
let keyring;

// Keeps a with-keyring.sh session open for the file's tests: its command
// writes out its environment and waits for its standard input to close.
test.before(async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vrn-keyring-env-'));
  const envFile = path.join(dir, 'env');
  const child = spawn(WITH_KEYRING, ['sh', '-c', 'env > "$0.tmp" && mv "$0.tmp" "$0" && exec cat > /dev/null', envFile],
    { stdio: ['pipe', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const ended = new Promise((resolve) => child.on('exit', resolve));
  let exited = false;
  ended.then(() => { exited = true; });
  const deadline = Date.now() + 60000;
  while (!fs.existsSync(envFile)) {
    assert.ok(!exited, `with-keyring.sh ended before its command started:\n${stderr}`);
    assert.ok(Date.now() < deadline, `with-keyring.sh did not start:\n${stderr}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  const env = Object.fromEntries(fs.readFileSync(envFile, 'utf8').split('\n')
    .filter((line) => line.includes('=')).map((line) => [line.slice(0, line.indexOf('=')), line.slice(line.indexOf('=') + 1)]));
  fs.rmSync(dir, { recursive: true, force: true });
  assert.ok(env.DBUS_SESSION_BUS_ADDRESS, 'with-keyring.sh gave no session bus');
  keyring = { child, ended, env: { DBUS_SESSION_BUS_ADDRESS: env.DBUS_SESSION_BUS_ADDRESS } };
});

test.after(async () => {
  if (!keyring) return;
  keyring.child.stdin.end();
  await keyring.ended;
});

// The keyring's token for host, or null when it holds none.
function keyringToken(host) {
  try {
    return execFileSync('secret-tool', ['lookup', 'service', 'vrn', 'host', host],
      { env: { PATH: process.env.PATH, ...keyring.env }, encoding: 'utf8' });
  } catch (error) {
    if (error.status === 1) return null;
    throw error;
  }
}

// The file as the store writes it, with quotes left out: the YAML writer
// quotes some host names with a port and not others.
const unquoted = (text) => text.replace(/"([^"\n]*)"/g, '$1');

function hostsText(active, hosts) {
  const lines = active ? [`active_host: ${active}`] : [];
  if (Object.keys(hosts).length === 0) return [...lines, 'hosts: {}', ''].join('\n');
  lines.push('hosts:');
  const byName = ([a], [b]) => (a < b ? -1 : a > b ? 1 : 0);
  for (const [name, [token, org]] of Object.entries(hosts).sort(byName)) {
    lines.push(`    ${name}:`, `        token: ${token || '""'}`, `        organization: ${org || '""'}`);
  }
  return unquoted([...lines, ''].join('\n'));
}

function setup(t) {
  const ctx = context(t);
  // The keyring outlives each test: a failed one leaves no item behind.
  t.after(() => spawnSync('secret-tool', ['clear', 'service', 'vrn', 'host', ctx.platform.host],
    { env: { PATH: process.env.PATH, ...keyring.env } }));
  const run = (args, options = {}) => ctx.run(args, { signIn: false, ...options, env: { ...keyring.env, ...options.env } });
  // Whether a request with the stored credentials reaches the platform
  // signed in with token.
  const signedInWith = async (token) => {
    const r = await run(['api', '{ viewer { id } }']);
    assert.equal(r.status, 0, r.stderr);
    assert.equal(ctx.lastRequest().headers.authorization, `Bearer ${token}`);
  };
  return { ...ctx, run, signedInWith };
}

test('login stores the token in the keyring, the entry with an empty token; logout removes both', async (t) => {
  const { platform, home, run, signedInWith } = setup(t);
  const token = platform.tokens.full;
  let r = await run(['auth', 'login', '--with-token', '--hostname', platform.host, '--org', 'org-k'], { input: `${token}\n` });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, `Logged in to ${platform.host}\n`);
  assert.equal(unquoted(home.readConfig()), hostsText(platform.host, { [platform.host]: ['', 'org-k'] }));
  assert.equal(keyringToken(platform.host), token);

  r = await run(['auth', 'status']);
  assert.equal(r.stdout, `${platform.host} (active)\n  Token: set\n  Organization: org-k\n`);
  assert.ok(!r.stdout.includes(token));
  await signedInWith(token);

  r = await run(['auth', 'logout']);
  assert.equal(r.stderr, `Logged out of ${platform.host}\n`);
  assert.equal(keyringToken(platform.host), null);
  assert.equal(unquoted(home.readConfig()), hostsText('', {}));
});

test('a file with the token in it keeps working; a later login moves the token to the keyring', async (t) => {
  const { platform, home, run, signedInWith } = setup(t);
  const token = platform.tokens.full;
  home.writeConfig(hostsText(platform.host, { [platform.host]: [token, ''] }));
  await signedInWith(token);
  let r = await run(['auth', 'status']);
  assert.equal(r.stdout, `${platform.host} (active)\n  Token: set\n`);
  assert.equal(keyringToken(platform.host), null);

  // Typed with a scheme: the item is kept under the bare host name, which
  // the entry has after the next load, and the old entry with its token is
  // gone from the file.
  const typed = `https://${platform.host}/`;
  r = await run(['auth', 'login', '--hostname', typed, '--token', token]);
  assert.equal(r.stderr, `Logged in to ${typed}\n`);
  assert.equal(unquoted(home.readConfig()), hostsText(typed, { [typed]: ['', ''] }));
  assert.equal(keyringToken(platform.host), token);
  await signedInWith(token);

  r = await run(['auth', 'logout', '--hostname', platform.host]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(keyringToken(platform.host), null);
});

test('--insecure-storage keeps the token in the file and leaves the keyring alone', async (t) => {
  const { platform, home, run, signedInWith } = setup(t);
  const token = platform.tokens.full;
  const r = await run(['auth', 'login', '--hostname', platform.host, '--token', token, '--insecure-storage']);
  assert.equal(r.stderr, `Logged in to ${platform.host}\n`);
  assert.equal(unquoted(home.readConfig()), hostsText(platform.host, { [platform.host]: [token, ''] }));
  assert.equal(keyringToken(platform.host), null);
  await signedInWith(token);
});

test('status counts a token in either place as set', async (t) => {
  const { home, run } = setup(t);
  let r = await run(['auth', 'login', '--hostname', 'kept.example.com', '--token', 'tok-kept']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(keyringToken('kept.example.com'), 'tok-kept');
  const text = home.readConfig().replace('hosts:\n', [
    'hosts:',
    '    file.example.com:',
    '        token: tok-file',
    '        organization: ""',
    '    none.example.com:',
    '        token: ""',
    '        organization: ""',
    '',
  ].join('\n'));
  home.writeConfig(text);
  r = await run(['auth', 'status']);
  assert.equal(r.stdout, [
    'file.example.com', '  Token: set',
    'kept.example.com (active)', '  Token: set',
    'none.example.com', '  Token: not set', '',
  ].join('\n'));
  assert.doesNotMatch(r.stdout, /tok-/);
  r = await run(['auth', 'logout', '--hostname', 'kept.example.com']);
  assert.equal(keyringToken('kept.example.com'), null);
});

test('switch leaves a token in the keyring where it is', async (t) => {
  const { platform, home, run, signedInWith } = setup(t);
  const token = platform.tokens.full;
  let r = await run(['auth', 'login', '--hostname', platform.host, '--token', token, '--org', 'org-k']);
  assert.equal(r.status, 0, r.stderr);
  r = await run(['auth', 'login', '--hostname', 'other.example.com', '--token', 'tok-o', '--insecure-storage']);
  assert.equal(r.status, 0, r.stderr);
  r = await run(['auth', 'switch', '--hostname', platform.host, '--org', 'org-2']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(unquoted(home.readConfig()), hostsText(platform.host, {
    [platform.host]: ['', 'org-2'], 'other.example.com': ['tok-o', ''],
  }));
  assert.equal(keyringToken(platform.host), token);
  await signedInWith(token);
});
