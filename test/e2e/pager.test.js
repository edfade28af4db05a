'use strict';
// Lists, sheets and help through a pager at a terminal, and the progress line
// on standard error while vrn waits for the platform.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { VRN } = require('./lib/harness');
const { usePlatform, signedInEnv } = require('./lib/platform');
const { useTmux } = require('./lib/tmux');

const context = usePlatform(test);
const terminal = useTmux(test);

// A pager that keeps what it reads and the LESS it was given.
function fakePager(dir) {
  const script = path.join(dir, 'pager.sh');
  fs.writeFileSync(script, 'printf "%s" "$LESS" > "$PAGED.less"\ncat > "$PAGED"\n');
  return `sh ${script}`;
}

test('at a terminal, lists, sheets and help go through the pager, lists and sheets in colour', async (t) => {
  const { run, platform, fixtures, home } = context(t);
  const org = fixtures.organizationId;
  const pager = fakePager(home.home);
  const cases = [
    { name: 'VARNU_PAGER', env: { VARNU_PAGER: pager, PAGER: 'false' }, args: ['audit-log', 'list', '--org', org], has: fixtures.auditLogEntryIds[0] },
    { name: 'PAGER', env: { PAGER: pager }, args: ['risk', 'view', fixtures.risks.dataBreach], has: fixtures.risks.dataBreach },
    { name: 'LESS of the user', env: { VARNU_PAGER: pager, LESS: '-S' }, args: ['audit-log', 'list', '--org', org, '-L', '5'], has: 'Showing 5 of 18', less: '-S' },
    // Last: the setting stays for the rest of the test.
    { name: 'the pager setting', setting: pager, env: { VARNU_PAGER: 'false' }, args: ['--help'], has: 'Usage:' },
  ];
  for (const c of cases) {
    const paged = path.join(home.home, `paged-${cases.indexOf(c)}`);
    if (c.setting) assert.equal((await run(['config', 'set', 'pager', c.setting])).status, 0);
    const pane = terminal.pane(home.home);
    t.after(() => pane.close());
    pane.vrnWith({ ...signedInEnv(platform), ...c.env, PAGED: paged }, ...c.args);
    const { status } = await pane.result();
    assert.equal(status, 0, `${c.name}: ${pane.screen()}`);
    const text = fs.readFileSync(paged, 'utf8');
    assert.ok(text.includes(c.has), `${c.name}: ${text}`);
    if (c.args[0] !== '--help') assert.match(text, /\x1b\[[0-9;]*m/, `${c.name}: colour escapes kept`);
    assert.equal(fs.readFileSync(`${paged}.less`, 'utf8'), c.less ?? 'FRX', c.name);
    const beside = pane.screen().split('\n').filter((line) => !line.includes('run.sh')).join('\n');
    assert.ok(!beside.includes(c.has), `${c.name}: nothing beside the pager:\n${beside}`);
  }
});

test('piped output never goes through the pager and gets no progress line', async (t) => {
  const { run, platform, fixtures, home } = context(t);
  const paged = path.join(home.home, 'paged');
  platform.maxPageSize = 5;
  platform.inject({ delayMs: 800, times: 2 });
  const r = await run(['audit-log', 'list', '--org', fixtures.organizationId, '-L', '12'],
    { env: { VARNU_PAGER: fakePager(home.home), PAGED: paged } });
  assert.equal(r.status, 0, r.stderr);
  assert.ok(r.stdout.includes(fixtures.auditLogEntryIds[0]), r.stdout);
  assert.equal(r.stderr, '\nShowing 12 of 18 audit log entries\n');
  assert.ok(!fs.existsSync(paged));
});

test('a slow list shows how far it has come while it waits, and leaves no trace', async (t) => {
  const { platform, fixtures, home } = context(t);
  platform.maxPageSize = 5;
  platform.inject({ delayMs: 800, times: 3 });
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  pane.vrnWith(signedInEnv(platform), 'audit-log', 'list', '--org', fixtures.organizationId, '-L', '12');
  await pane.waitFor('the spinner', () => /[⣾⣽⣻⢿⡿⣟⣯⣷]/.test(pane.screen()));
  await pane.waitForScreen('Fetching audit log entries… 5 of 12');
  await pane.waitForScreen('Fetching audit log entries… 10 of 12');
  const { status } = await pane.result();
  assert.equal(status, 0, pane.screen());
  const screen = pane.screen();
  assert.ok(screen.includes(fixtures.auditLogEntryIds[0]), screen);
  assert.ok(!screen.includes('Fetching'), screen);
  assert.ok(!/[⣾⣽⣻⢿⡿⣟⣯⣷]/.test(screen), screen);
});

test('Ctrl+C while the spinner turns leaves no glyph behind, and ends vrn as the signal does', async (t) => {
  const { platform, fixtures, home } = context(t);
  // Longer than any test: stopping the platform cuts it short.
  platform.inject({ delayMs: 600000 });
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  pane.vrnWith(signedInEnv(platform), 'risk', 'view', fixtures.risks.dataBreach);
  const pid = await pane.pid();
  await pane.waitFor('the spinner', () => /[⣾⣽⣻⢿⡿⣟⣯⣷]/.test(pane.screen()));
  // What Ctrl+C sends, to vrn alone: the shell that records the status
  // would end too.
  process.kill(pid, 'SIGINT');
  const { status } = await pane.result();
  assert.equal(status, 128 + require('node:os').constants.signals.SIGINT, pane.screen());
  assert.ok(!/[⣾⣽⣻⢿⡿⣟⣯⣷]/.test(pane.screen()), pane.screen());
});

test('a pager that cannot be started: the output is written without it, with one warning', async (t) => {
  const { platform, fixtures, home } = context(t);
  const notProgram = path.join(home.home, 'not-a-program');
  fs.writeFileSync(notProgram, 'text\n', { mode: 0o644 });
  const cases = [
    { name: 'a missing program', pager: 'nosuch', args: ['risk', 'view', fixtures.risks.dataBreach], has: fixtures.risks.dataBreach,
      warning: 'warning: cannot start pager "nosuch": No such file or directory; writing without it\n' },
    { name: 'help, written piece by piece', pager: 'nosuch -R', args: ['--help'], has: 'Usage:',
      warning: 'warning: cannot start pager "nosuch -R": No such file or directory; writing without it\n' },
    { name: 'a file that is no program', pager: notProgram, args: ['audit-log', 'list', '--org', fixtures.organizationId], has: fixtures.auditLogEntryIds[0],
      warning: `warning: cannot start pager "${notProgram}": Permission denied; writing without it\n` },
  ];
  for (const c of cases) {
    const pane = terminal.pane(home.home);
    t.after(() => pane.close());
    pane.run([VRN, ...c.args], { env: { ...signedInEnv(platform), VARNU_PAGER: c.pager }, stderr: true });
    const { status, stderr } = await pane.result();
    assert.equal(status, 0, `${c.name}: ${pane.screen()}`);
    assert.equal(stderr, c.warning, c.name);
    assert.ok(pane.screen().includes(c.has), `${c.name}: ${pane.screen()}`);
  }
});

test('quitting less early ends vrn quietly with status 0', async (t) => {
  const { platform, home } = context(t);
  // More output than a pipe holds: vrn is still writing when less quits.
  // Last in the file: the platform keeps this seed's fixtures.
  const fixtures = platform.seed('bench');
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  // Fewer rows than the list has lines: less waits for a key.
  pane.keys('stty rows 8', 'Enter');
  pane.vrnWith({ ...signedInEnv(platform), PAGER: 'less' }, 'audit-log', 'list', '--org', fixtures.organizationId, '-L', '1000');
  // A header that stays whole when the table is cut to the terminal.
  await pane.waitForScreen('CREATED');
  pane.keys('q');
  const { status } = await pane.result();
  assert.equal(status, 0, pane.screen());
  assert.ok(!pane.screen().includes('Error'), pane.screen());
});
