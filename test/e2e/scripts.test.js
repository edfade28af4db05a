'use strict';
// The scripts behind `make platform` and `make demo`, run as a user runs
// them: the commands they print can be pasted into a shell and work there,
// Ctrl+C stops the platform, and nothing is left behind.

const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { VRN, baseEnv, run, tempHome } = require('./lib/harness');
const { defaultCertDir } = require('../../sandbox/certificate');

const source = path.resolve(__dirname, '../..');

// A folder for one test, removed after it.
function tempDir(t, prefix) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

// The build folder under a name the shell must have quoted, as a link.
function quotedBuild(t) {
  const build = path.join(tempDir(t, 'vrn-scripts-'), "it's a build");
  fs.symlinkSync(path.dirname(VRN), build);
  return build;
}

// Runs a script in its own process group, as a terminal runs a command, with
// its own TMPDIR; the platform's certificate stays in the shared cache.
function startScript(t, script, args, env = {}) {
  const scratch = tempDir(t, 'vrn-scripts-tmp-');
  const child = spawn('bash', [path.join(source, 'scripts', script), ...args], {
    detached: true,
    stdio: ['ignore', 'pipe', 'pipe'],
    env: { ...baseEnv(os.homedir()), TMPDIR: scratch, VRN_SANDBOX_CERT_DIR: defaultCertDir(), ...env },
  });
  let stdout = '';
  let stderr = '';
  const waiters = [];
  child.stdout.on('data', (d) => {
    stdout += d;
    for (const w of waiters) if (w.pattern.test(stdout)) w.resolve(stdout);
  });
  child.stderr.on('data', (d) => (stderr += d));
  const exited = new Promise((resolve) => child.on('close', (status, signal) => resolve({ status, signal, stdout, stderr })));
  t.after(() => {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {}
  });
  return {
    child,
    scratch,
    exited,
    // Standard output once it matches, or a failure when the script ends first.
    output(pattern) {
      if (pattern.test(stdout)) return Promise.resolve(stdout);
      return Promise.race([
        new Promise((resolve) => waiters.push({ pattern, resolve })),
        exited.then((r) => assert.fail(`ended before ${pattern}: status ${r.status}\n${r.stdout}${r.stderr}`)),
      ]);
    },
  };
}

// Whether any process of the group is left.
function groupAlive(pid) {
  try {
    process.kill(-pid, 0);
    return true;
  } catch (error) {
    assert.equal(error.code, 'ESRCH');
    return false;
  }
}

test('make platform: the printed lines sign in and list risks in another shell; Ctrl+C stops it', async (t) => {
  const script = startScript(t, 'platform.sh', [quotedBuild(t)], { PORT: '0' });
  const printed = await script.output(/^Press Ctrl\+C here to stop it\.$/m);
  const host = printed.match(/^The local platform runs at (127\.0\.0\.1:\d+) with the demo data\.$/m)[1];
  const lines = printed.split('\n').filter((line) => line.startsWith('  '));
  assert.match(lines.join('\n'), /'\\''s a build'/);

  const home = tempHome();
  t.after(() => home.cleanup());
  const shell = await run('bash', ['-c', lines.join('\n')], { home: home.home });
  assert.equal(shell.status, 0, shell.stderr);
  assert.match(shell.stderr, new RegExp(`^Logged in to ${host}$`, 'm'));
  assert.match(shell.stdout, /^│ \S+ +│ Customer data breach +│ Security +│ MITIGATED +│ 20 +│ 10 +│$/m);
  assert.match(home.readConfig(), /organization: T3Jn/);

  process.kill(-script.child.pid, 'SIGINT');
  const r = await script.exited;
  assert.deepEqual([r.status, r.signal], [0, null], r.stderr);
  assert.equal(r.stderr, '');
  assert.equal(groupAlive(script.child.pid), false);
  assert.deepEqual(fs.readdirSync(script.scratch), []);
});

test('make platform with PORT taken fails with the reason and leaves nothing behind', async (t) => {
  const taken = net.createServer();
  await new Promise((resolve) => taken.listen(0, '127.0.0.1', resolve));
  t.after(() => taken.close());
  const port = String(taken.address().port);

  const script = startScript(t, 'platform.sh', [path.dirname(VRN)], { PORT: port });
  const r = await script.exited;
  assert.equal(r.status, 1);
  assert.equal(r.stdout, '');
  assert.match(r.stderr, new RegExp(`EADDRINUSE.*127\\.0\\.0\\.1:${port}`));
  assert.equal(groupAlive(script.child.pid), false);
  assert.deepEqual(fs.readdirSync(script.scratch), []);
});

test('make demo shows each command as it can be pasted, sign-in included, and runs to its end', async (t) => {
  const script = startScript(t, 'demo.sh', [quotedBuild(t)]);
  const r = await script.exited;
  assert.equal(r.status, 0, r.stdout + r.stderr);
  const shown = r.stdout.split('\n').filter((line) => line.startsWith('$ ')).map((line) => line.slice(2));
  const org = r.stdout.match(/^\$ vrn api .* --jq \.data\.viewer\.organization\.id\n(\S+)$/m)[1];
  const id = r.stdout.match(/^\$ vrn framework create .*\n(\S+)$/m)[1];
  for (const wanted of [
    /^printf %s vrn-sandbox-full-access-token \| vrn auth login --hostname 127\.0\.0\.1:\d+ --with-token --insecure-storage$/,
    new RegExp(`^vrn framework create --org ${org} --name 'PCI DSS 4\\.0' --description 'Payment card industry' -o json --jq \\.id$`),
    new RegExp(`^vrn framework update ${id} --description ''$`),
    new RegExp(`^vrn api 'mutation\\(\\$input: .*' -f 'input=\\{"frameworkId":"${id}"\\}'$`),
  ]) {
    assert.ok(shown.some((line) => wanted.test(line)), `${wanted}\n${shown.join('\n')}`);
  }
  assert.match(r.stderr, /^Logged in to 127\.0\.0\.1:\d+$/m);
  assert.equal(groupAlive(script.child.pid), false);
  assert.deepEqual(fs.readdirSync(script.scratch), []);
});
