'use strict';
// `vrn browse` (and `vrn open`): the console address, and the browser it
// starts. A fake browser stands in for a real one: it records the arguments
// it was given and where its standard streams lead.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { vrn, tempHome } = require('./lib/harness');

const FAKE_BROWSER = `#!/bin/sh
# Arguments NUL-separated, then the targets of standard input, output and
# error, one per line; the file appears whole.
printf '%s\\0' "$@" > "$RECORD.tmp"
streams=$(for fd in 0 1 2; do readlink "/proc/$$/fd/$fd" || echo unknown; done)
echo "$streams" > "$RECORD.fds"
echo $$ > "$RECORD.pid"
mv "$RECORD.tmp" "$RECORD"
[ -z "$LINGER" ] || exec sleep "$LINGER"
`;

function setup(t, { browser = 'fake-browser', org = 'org-1' } = {}) {
  const home = tempHome();
  t.after(home.cleanup);
  const bin = path.join(home.home, 'bin');
  fs.mkdirSync(bin);
  for (const name of ['fake-browser', 'xdg-open', 'open']) {
    fs.writeFileSync(path.join(bin, name), FAKE_BROWSER, { mode: 0o755 });
  }
  const lines = [];
  if (browser) lines.push(`browser: ${JSON.stringify(browser.replace('fake-browser', path.join(bin, 'fake-browser')))}`);
  lines.push('active_host: h.example.com', 'hosts:', '    h.example.com:', '        token: tok',
    `        organization: ${JSON.stringify(org)}`, '');
  home.writeConfig(lines.join('\n'));
  let runs = 0;
  // Runs vrn; `started()` then waits for the browser of that run and gives
  // what it recorded.
  const run = async (args, { env = {}, path: searchPath = `${bin}:${process.env.PATH}` } = {}) => {
    const record = path.join(home.home, `record-${++runs}`);
    const r = await vrn(args, { home: home.home, env: { PATH: searchPath, RECORD: record, ...env } });
    r.record = record;
    r.started = () => waitForRecord(record);
    return r;
  };
  return { home, bin, run };
}

async function waitForRecord(record) {
  const deadline = Date.now() + 15000;
  while (!fs.existsSync(record)) {
    assert.ok(Date.now() < deadline, `no browser was started (${record})`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  return {
    args: fs.readFileSync(record, 'utf8').split('\0').slice(0, -1),
    streams: fs.readFileSync(`${record}.fds`, 'utf8').trim().split('\n'),
    pid: Number(fs.readFileSync(`${record}.pid`, 'utf8')),
  };
}

test('--no-browser prints the console address', async (t) => {
  const { run } = setup(t);
  const cases = [
    [['browse', '--no-browser'], {}, 'https://h.example.com/organizations/org-1'],
    [['open', '-n'], {}, 'https://h.example.com/organizations/org-1'],
    [['browse', '-n', '--org', 'org-2'], {}, 'https://h.example.com/organizations/org-2'],
    [['browse', '-n'], { VARNU_HOST: 'http://Other.example.com:8443/' }, 'https://Other.example.com:8443'],
    [['browse', '-n', '--org', 'a/b c?d'], { VARNU_HOST: 'other.example.com' }, 'https://other.example.com/organizations/a/b c?d'],
  ];
  for (const [args, env, address] of cases) {
    const r = await run(args, { env });
    assert.equal(r.status, 0, r.stderr);
    assert.equal(r.stdout, `${address}\n`, args.join(' '));
    assert.equal(r.stderr, '');
  }
});

test('without an organization the address is the host alone', async (t) => {
  const { run } = setup(t, { org: '' });
  const r = await run(['browse']);
  assert.equal(r.stdout, '');
  assert.deepEqual((await r.started()).args, ['https://h.example.com']);
});

test('nothing signed in fails before any browser', async (t) => {
  const home = tempHome();
  t.after(home.cleanup);
  const r = await vrn(['browse'], { home: home.home });
  assert.equal(r.status, 1);
  assert.equal(r.stderr, "Error: not logged in; run 'vrn auth login' first\n");
});

test('the configured browser gets the exact address as one argument', async (t) => {
  const { home, run } = setup(t, { browser: 'fake-browser --new-window' });
  const org = `o'r g"$(touch pwned)\`touch pwned\`;touch pwned;$HOME\\*`;
  const r = await run(['browse', '--org', org]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, '');
  assert.equal(r.stderr, '');
  const browser = await r.started();
  assert.deepEqual(browser.args, ['--new-window', `https://h.example.com/organizations/${org}`]);
  assert.equal(fs.existsSync(path.join(home.home, 'pwned')), false);
  if (fs.existsSync('/proc/self/fd')) assert.deepEqual(browser.streams, ['/dev/null', '/dev/null', '/dev/null']);
});

test('without a configured browser the system opener gets the address', async (t) => {
  const { run } = setup(t, { browser: '' });
  const r = await run(['browse']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, '');
  assert.deepEqual((await r.started()).args, ['https://h.example.com/organizations/org-1']);
});

test('vrn returns while the browser runs on', async (t) => {
  const { run } = setup(t);
  const r = await run(['browse'], { env: { LINGER: '300' } });
  assert.equal(r.status, 0, r.stderr);
  const { pid } = await r.started();
  process.kill(pid);
});

test('forced non-interactive mode prints the address and starts no browser', async (t) => {
  const { run } = setup(t);
  const forced = [];
  for (const [args, env] of [[['browse'], { VARNU_NO_INTERACTIVE: '1' }], [['browse', '--no-interactive'], {}],
    [['browse'], { CI: 'true' }], [['browse', '-n'], {}]]) {
    const r = await run(args, { env });
    assert.equal(r.stdout, 'https://h.example.com/organizations/org-1\n', JSON.stringify(env));
    forced.push(r.record);
  }
  // A browser started by a later run has been seen, and none by those above.
  await (await run(['browse'])).started();
  for (const record of forced) assert.equal(fs.existsSync(`${record}.pid`), false, record);
});

test('a browser that cannot be started: the shell fails alone, or the address is printed', async (t) => {
  let { run } = setup(t, { browser: 'no-such-browser-here' });
  let r = await run(['browse']);
  assert.equal(r.status, 0);
  assert.equal(r.stdout, '');
  assert.equal(r.stderr, '');

  ({ run } = setup(t, { browser: '' }));
  const empty = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'vrn-no-opener-'));
  t.after(() => fs.rmSync(empty, { recursive: true, force: true }));
  r = await run(['browse'], { path: empty });
  assert.equal(r.status, 0);
  assert.equal(r.stdout, 'https://h.example.com/organizations/org-1\n');
  assert.equal(r.stderr, '');
});
