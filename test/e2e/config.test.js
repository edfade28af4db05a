'use strict';
// `vrn config get/set/list` against a configuration file in a temporary HOME.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawn, execFileSync } = require('node:child_process');
const { VRN, vrn, tempHome, baseEnv } = require('./lib/harness');

function setup(t) {
  const home = tempHome();
  t.after(home.cleanup);
  const run = (args, options = {}) => vrn(args, { home: home.home, ...options });
  return { home, run };
}

test('list with no file prints every key empty and creates nothing', async (t) => {
  const { home, run } = setup(t);
  for (const verb of ['list', 'ls']) {
    const r = await run(['config', verb]);
    assert.equal(r.status, 0);
    assert.equal(r.stdout, 'editor=\nbrowser=\npager=\nprompt=\nhttp_timeout=\n');
    assert.equal(r.stderr, '');
  }
  assert.equal(fs.existsSync(home.configDir), false);
});

test('set stores the value as typed, reports on stderr, and get reads it back', async (t) => {
  const { home, run } = setup(t);
  let r = await run(['config', 'set', 'http_timeout', '1m30s']);
  assert.equal(r.status, 0);
  assert.equal(r.stdout, '');
  assert.equal(r.stderr, 'Set http_timeout to 1m30s\n');
  r = await run(['config', 'set', 'editor', 'vim']);
  assert.equal(r.status, 0);
  assert.equal(home.readConfig(), 'editor: vim\nhttp_timeout: 1m30s\nhosts: {}\n');
  assert.equal((fs.statSync(home.configPath).mode & 0o777), 0o600);
  assert.equal((fs.statSync(home.configDir).mode & 0o777), 0o700);
  r = await run(['config', 'get', 'http_timeout']);
  assert.equal(r.stdout, '1m30s\n');
  r = await run(['config', 'get', 'pager']);
  assert.equal(r.stdout, '\n');
  // An empty value is stored as empty, which the file leaves out.
  r = await run(['config', 'set', 'editor', '']);
  assert.equal(r.status, 0);
  assert.equal(home.readConfig(), 'http_timeout: 1m30s\nhosts: {}\n');
});

test('set keeps hosts and unknown keys, and leaves a wider file owner-only', async (t) => {
  const { home, run } = setup(t);
  home.writeConfig('colour: blue\nhosts:\n    b.example.com:\n        token: tb\n        organization: ""\n    https://A.example.com/path:\n        token: ta\n        organization: org1\nactive_host: b.example.com/\n');
  fs.chmodSync(home.configPath, 0o644);
  const r = await run(['config', 'set', 'prompt', 'disabled']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(home.readConfig(), [
    'prompt: disabled',
    'active_host: b.example.com',
    'hosts:',
    '    A.example.com:',
    '        token: ta',
    '        organization: org1',
    '    b.example.com:',
    '        token: tb',
    '        organization: ""',
    'colour: blue',
    '',
  ].join('\n'));
  assert.equal((fs.statSync(home.configPath).mode & 0o777), 0o600);
});

test('unknown keys, also inside host entries, survive set, login and logout', async (t) => {
  const { home, run } = setup(t);
  home.writeConfig([
    '# a comment is not kept',
    'future:',
    '  theme: {name: dark, sizes: [1, 2]}',
    '  enabled: "yes"',
    'hosts:',
    '  a.example.com:',
    '    token: ta',
    '    user: alice',
    '  b.example.com:',
    '    token: tb',
    '    user: bob',
    '',
  ].join('\n'));
  let r = await run(['config', 'set', 'editor', 'vim']);
  assert.equal(r.status, 0, r.stderr);
  // Signing in again replaces the host's entry, under another spelling.
  r = await run(['auth', 'login', '--hostname', 'https://a.example.com/', '--token', 'new', '--insecure-storage']);
  assert.equal(r.status, 0, r.stderr);
  r = await run(['auth', 'logout', '--hostname', 'b.example.com']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(home.readConfig(), [
    'editor: vim',
    'active_host: a.example.com',
    'hosts:',
    '    a.example.com:',
    '        token: new',
    '        organization: ""',
    '        user: alice',
    'future:',
    '    theme: {name: dark, sizes: [1, 2]}',
    '    enabled: "yes"',
    '',
  ].join('\n'));
});

test('a broken file is reported with its path and the line', async (t) => {
  const { home, run } = setup(t);
  home.writeConfig('editor: vim\nhosts: {}\npager: a: b\n');
  const r = await run(['config', 'get', 'editor']);
  assert.equal(r.status, 1);
  assert.equal(r.stderr, `Error: cannot parse config file: ${home.configPath}: line 3, column 9: illegal map value\n`);
});

// The null device under a private name, so that a faulty save could not
// replace the real one; without the right to make it, the real one, which
// an unprivileged process cannot replace.
function nullDevice(dir) {
  const device = path.join(dir, 'null');
  try {
    execFileSync('mknod', [device, 'c', '1', '3'], { stdio: 'ignore' });
    return device;
  } catch {
    return process.getuid() === 0 ? null : '/dev/null';
  }
}

test('a link to a character device is written through and kept', async (t) => {
  const { home, run } = setup(t);
  const device = nullDevice(home.home);
  if (!device) return t.skip('cannot make a device node');
  fs.mkdirSync(home.configDir, { recursive: true });
  fs.symlinkSync(device, home.configPath);
  let r = await run(['config', 'set', 'editor', 'vim']);
  assert.equal(r.status, 0, r.stderr);
  assert.ok(fs.lstatSync(home.configPath).isSymbolicLink());
  assert.equal(fs.readlinkSync(home.configPath), device);
  assert.ok(fs.lstatSync(device).isCharacterDevice());
  assert.deepEqual(fs.readdirSync(home.configDir).sort(), ['config.yaml', 'config.yaml.lock']);
  r = await run(['config', 'get', 'editor']);
  assert.equal(r.stdout, '\n');
});

test('a link to a pipe: loads without a writer, saves to the reader, fails without one', async (t) => {
  const { home, run } = setup(t);
  const pipe = path.join(home.home, 'pipe');
  execFileSync('mkfifo', [pipe]);
  fs.mkdirSync(home.configDir, { recursive: true });
  fs.symlinkSync(pipe, home.configPath);
  let r = await run(['config', 'list']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, 'editor=\nbrowser=\npager=\nprompt=\nhttp_timeout=\n');

  const reader = fs.openSync(pipe, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
  r = await run(['config', 'set', 'editor', 'vim']);
  assert.equal(r.status, 0, r.stderr);
  const buffer = Buffer.alloc(256);
  const got = fs.readSync(reader, buffer);
  fs.closeSync(reader);
  assert.equal(buffer.subarray(0, got).toString(), 'editor: vim\nhosts: {}\n');

  r = await run(['config', 'set', 'editor', 'vim']);
  assert.equal(r.status, 1);
  assert.equal(r.stderr, `Error: cannot write config file: open ${pipe}: no such device or address\n`);
  assert.ok(fs.lstatSync(pipe).isFIFO());
  assert.ok(fs.lstatSync(home.configPath).isSymbolicLink());
});

test('a save removes the temporary files that a killed save left', async (t) => {
  const { home, run } = setup(t);
  home.writeConfig('hosts: {}\n');
  fs.writeFileSync(path.join(home.configDir, '.config.yaml.tmp-Ab12Cd'), 'hosts: {h: {token: leaked}}\n');
  fs.writeFileSync(path.join(home.configDir, '.config.yaml.tmp-mine'), 'not a save of vrn\n');
  const r = await run(['config', 'set', 'editor', 'vim']);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(fs.readdirSync(home.configDir).sort(), ['.config.yaml.tmp-mine', 'config.yaml', 'config.yaml.lock']);
});

test('failures: argument counts, keys, values, and a broken file before a wrong key', async (t) => {
  const { home, run } = setup(t);
  const cases = [
    [['config', 'get'], 'accepts 1 arg(s), received 0'],
    [['config', 'set', 'editor'], 'accepts 2 arg(s), received 1'],
    [['config', 'list', 'x'], 'unknown command "x" for "vrn config list"'],
    [['config', 'get', 'token'], 'unknown configuration key: token'],
    [['config', 'set', 'token', 'abc'], 'unknown configuration key: token'],
    [['config', 'set', 'prompt', 'off'], "valid values for prompt are 'enabled' or 'disabled'"],
    [['config', 'set', 'prompt', 'Enabled'], "valid values for prompt are 'enabled' or 'disabled'"],
    [['config', 'set', 'http_timeout', 'abc'], 'invalid duration for http_timeout: time: invalid duration "abc"'],
  ];
  home.writeConfig('editor: nano\nhosts: {}\n');
  const before = home.readConfig();
  for (const [args, message] of cases) {
    const r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(home.readConfig(), before);

  home.writeConfig('editor: [not, text]\n');
  const r = await run(['config', 'get', 'token']);
  assert.equal(r.status, 1);
  assert.match(r.stderr, /^Error: cannot parse config file: /);
  // The argument count is checked before the file is read.
  const count = await run(['config', 'get']);
  assert.equal(count.stderr, 'Error: accepts 1 arg(s), received 0\n');
});

test('XDG_CONFIG_HOME chooses the directory, and a symbolic link is kept', async (t) => {
  const { home, run } = setup(t);
  const xdg = path.join(home.home, 'xdg');
  let r = await run(['config', 'set', 'pager', 'less'], { env: { XDG_CONFIG_HOME: xdg } });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(fs.readFileSync(path.join(xdg, 'vrn', 'config.yaml'), 'utf8'), 'pager: less\nhosts: {}\n');

  const real = path.join(home.home, 'dotfiles', 'vrn.yaml');
  fs.mkdirSync(path.dirname(real), { recursive: true });
  fs.writeFileSync(real, 'editor: vi\nhosts: {}\n');
  fs.mkdirSync(home.configDir, { recursive: true });
  fs.symlinkSync(real, home.configPath);
  r = await run(['config', 'set', 'editor', 'emacs']);
  assert.equal(r.status, 0, r.stderr);
  assert.ok(fs.lstatSync(home.configPath).isSymbolicLink());
  assert.equal(fs.readFileSync(real, 'utf8'), 'editor: emacs\nhosts: {}\n');
});

test('twenty concurrent sets all land', async (t) => {
  const { home, run } = setup(t);
  home.writeConfig('hosts:\n' + Array.from({ length: 20 }, (_, i) => `    h${String(i).padStart(2, '0')}.example.com:\n        token: t\n        organization: ""\n`).join(''));
  const keys = ['editor', 'browser', 'pager', 'http_timeout'];
  const runs = Array.from({ length: 20 }, (_, i) => {
    const key = keys[i % keys.length];
    const value = key === 'http_timeout' ? `${i}s` : `value${i}`;
    return run(['config', 'set', key, value]).then((r) => ({ r, key, value, i }));
  });
  const results = await Promise.all(runs);
  for (const { r } of results) assert.equal(r.status, 0, r.stderr);
  // Every run saved a file holding the other runs' hosts; the last writer of
  // each key is one of the runs that set it.
  const text = home.readConfig();
  for (let i = 0; i < 20; i++) assert.ok(text.includes(`h${String(i).padStart(2, '0')}.example.com:`));
  const list = await run(['config', 'list']);
  assert.equal(list.status, 0);
  for (const key of keys) {
    const line = list.stdout.split('\n').find((l) => l.startsWith(`${key}=`));
    assert.ok(results.some((x) => x.key === key && line === `${key}=${x.value}`), line);
  }
});

test('concurrent sets of different keys keep every change', async (t) => {
  const { home, run } = setup(t);
  // Each run changes a different host-independent key in turn: five keys,
  // four rounds; after each round every key of that round must be present.
  for (let round = 0; round < 4; round++) {
    const values = { editor: `e${round}`, browser: `b${round}`, pager: `p${round}`, prompt: round % 2 ? 'enabled' : 'disabled', http_timeout: `${round + 1}s` };
    const results = await Promise.all(Object.entries(values).map(([k, v]) => run(['config', 'set', k, v])));
    for (const r of results) assert.equal(r.status, 0, r.stderr);
    const list = await run(['config', 'list']);
    assert.equal(list.stdout, Object.entries(values).map(([k, v]) => `${k}=${v}\n`).join(''));
  }
});

test('two configuration folders linked to one file lose nothing to each other', async (t) => {
  const { home, run } = setup(t);
  const real = path.join(home.home, 'dotfiles', 'vrn.yaml');
  fs.mkdirSync(path.dirname(real), { recursive: true });
  const folders = ['one', 'two'].map((name) => path.join(home.home, name));
  for (const folder of folders) {
    fs.mkdirSync(path.join(folder, 'vrn'), { recursive: true });
    fs.symlinkSync(real, path.join(folder, 'vrn', 'config.yaml'));
  }
  const inFolder = (i, args) => run(args, { env: { XDG_CONFIG_HOME: folders[i % 2] } });
  const hosts = [];
  for (let round = 0; round < 4; round++) {
    const values = { editor: `e${round}`, browser: `b${round}`, pager: `p${round}`, prompt: round % 2 ? 'enabled' : 'disabled', http_timeout: `${round + 1}s` };
    const sets = Object.entries(values).map(([k, v], i) => inFolder(i + round, ['config', 'set', k, v]));
    const logins = Array.from({ length: 6 }, (_, i) => {
      hosts.push(`h${round}-${i}.example.com`);
      return inFolder(i, ['auth', 'login', '--hostname', hosts.at(-1), '--token', 't', '--insecure-storage']);
    });
    for (const r of await Promise.all([...sets, ...logins])) assert.equal(r.status, 0, r.stderr);
    const list = await inFolder(round, ['config', 'list']);
    assert.equal(list.stdout, Object.entries(values).map(([k, v]) => `${k}=${v}\n`).join(''), `round ${round}`);
  }
  const text = fs.readFileSync(real, 'utf8');
  for (const host of hosts) assert.ok(text.includes(`    ${host}:\n`), `${host} kept:\n${text}`);
  // One lock, beside the file; no temporary file left behind.
  assert.deepEqual(fs.readdirSync(path.dirname(real)).sort(), ['vrn.yaml', 'vrn.yaml.lock']);
  for (const folder of folders) assert.deepEqual(fs.readdirSync(path.join(folder, 'vrn')), ['config.yaml']);
});

test('a run killed while saving never leaves a partial file', async (t) => {
  const { home, run } = setup(t);
  home.writeConfig('editor: start\nhosts: {}\n');
  const big = 'x'.repeat(100000);
  for (let i = 0; i < 30; i++) {
    const child = spawn(VRN, ['config', 'set', 'editor', big + i], { env: baseEnv(home.home), stdio: 'ignore' });
    await new Promise((resolve) => setTimeout(resolve, i % 7));
    child.kill('SIGKILL');
    await new Promise((resolve) => child.on('close', resolve));
    const text = home.readConfig();
    assert.ok(text === 'editor: start\nhosts: {}\n' || /^editor: x+\d+\nhosts: \{\}\n$/.test(text), `partial file after run ${i}`);
  }
  const r = await run(['config', 'get', 'editor']);
  assert.equal(r.status, 0);
  // Whatever temporary files the killed runs left, the next save removes.
  assert.equal((await run(['config', 'set', 'editor', 'end'])).status, 0);
  assert.deepEqual(fs.readdirSync(home.configDir).sort(), ['config.yaml', 'config.yaml.lock']);
});
