'use strict';
// What vrn does for a person at a real terminal (tmux): tables that fit.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform, signedInEnv } = require('./lib/platform');
const { useTmux } = require('./lib/tmux');

const context = usePlatform(test);
const terminal = useTmux(test);

// Terminal cells of a line, counting each character as one: the seeded
// texts are narrow.
const cells = (line) => [...line].length;

test('a table wider than the terminal cuts its text columns, never IDs; piped output is whole', async (t) => {
  const { run, platform, fixtures, home } = context(t);
  const org = fixtures.organizationId;
  const long = 'Controls for the exfiltration of customer records through misconfigured storage buckets';
  const r = await run(['framework', 'create', '--org', org, '--name', 'Cloud storage', '--description', long]);
  assert.equal(r.status, 0, r.stderr);
  const piped = await run(['framework', 'list', '--org', org]);
  assert.equal(piped.status, 0, piped.stderr);
  assert.ok(piped.stdout.includes(long), 'piped output keeps every character');
  const env = signedInEnv(platform);

  for (const width of [60, 200]) {
    const pane = terminal.pane(home.home, { width });
    t.after(() => pane.close());
    pane.vrnWith(env, 'framework', 'list', '--org', org);
    const { status } = await pane.result();
    assert.equal(status, 0, pane.screen());
    const table = pane.screen().split('\n').filter((line) => /^[┌│├└]/.test(line));
    assert.equal(table.length, piped.stdout.trim().split('\n').length, pane.screen());
    if (width === 200) {
      assert.deepEqual(table, piped.stdout.trim().split('\n'), 'a table that fits is left as it is');
      continue;
    }
    for (const line of table) assert.ok(cells(line) <= width, `${cells(line)} cells: ${line}`);
    const screen = table.join('\n');
    assert.ok(screen.includes('…'), screen);
    for (const id of Object.values(fixtures.frameworks)) assert.ok(screen.includes(`│ ${id} `), `ID ${id} whole:\n${screen}`);
  }
});

// A table's lines split into their cells, trimmed.
const rowsOf = (lines) => lines.filter((line) => line.startsWith('│'))
  .map((line) => line.split('│').slice(1, -1).map((cell) => cell.trim()));

test('a table narrower than the terminal cuts enumerations after free text; IDs, numbers and dates stay whole', async (t) => {
  const { run, platform, fixtures, home } = context(t);
  const org = fixtures.organizationId;
  const env = { ...signedInEnv(platform), TZ: 'UTC' };
  // The columns that may be cut, by position; every other column is whole.
  const cases = [
    { args: ['risk', 'list', '--org', org], width: 60, freeText: [1, 2], enumerations: [3] },
    { args: ['finding', 'list', '--organization', org], width: 80, freeText: [], enumerations: [2, 3, 4] },
  ];
  for (const { args, width, freeText, enumerations } of cases) {
    const piped = await run(args);
    assert.equal(piped.status, 0, piped.stderr);
    const whole = piped.stdout.trim().split('\n');
    assert.ok(cells(whole[0]) > width, `${args[0]}: the table is wider than ${width} cells`);

    const pane = terminal.pane(home.home, { width });
    t.after(() => pane.close());
    pane.vrnWith(env, ...args);
    const { status } = await pane.result();
    assert.equal(status, 0, pane.screen());
    // Joined by capture-pane, a wrapped row would be one long line.
    const table = pane.screen().split('\n').filter((line) => /^[┌│├└]/.test(line));
    const screen = table.join('\n');
    assert.equal(table.length, whole.length, `${args[0]}: no row wraps:\n${screen}`);
    for (const line of table) assert.ok(cells(line) <= width, `${args[0]}: ${cells(line)} cells: ${line}`);

    const shown = rowsOf(table);
    const full = rowsOf(whole);
    let cut = 0;
    for (const [r, row] of shown.entries()) {
      for (const [c, cell] of row.entries()) {
        if (!freeText.includes(c) && !enumerations.includes(c)) {
          assert.equal(cell, full[r][c], `${args[0]}: column ${c} whole:\n${screen}`);
        } else if (cell !== full[r][c]) {
          assert.ok(cell.endsWith('…') && full[r][c].startsWith(cell.slice(0, -1)), `${args[0]}: ${cell}`);
          cut += 1;
        }
      }
    }
    assert.ok(cut > 0, screen);
  }
});

test('the prompt setting "disabled" turns prompts off as --no-interactive does; "enabled" changes nothing', async (t) => {
  const { run, platform, fixtures, home } = context(t);
  const env = signedInEnv(platform);
  const risk = fixtures.risks.dataBreach;
  const cases = [
    ['disabled', "cannot delete risk: confirmation required, use --yes to confirm"],
    ['enabled', `Delete risk ${risk}?`],
  ];
  for (const [setting, shown] of cases) {
    const r = await run(['config', 'set', 'prompt', setting]);
    assert.equal(r.status, 0, r.stderr);
    const pane = terminal.pane(home.home);
    t.after(() => pane.close());
    pane.vrnWith(env, 'risk', 'delete', risk);
    await pane.waitForScreen(shown);
    if (setting === 'enabled') pane.keys('Enter');  // the answer starts at no
    const { status } = await pane.result();
    assert.equal(status, setting === 'disabled' ? 1 : 0, pane.screen());
  }
  assert.ok(platform.store.get(risk), 'nothing was deleted');
});

test('values from the local files cannot drive the terminal; piped they stay exact', async (t) => {
  const { run, home } = context(t);
  home.writeConfig([
    'editor: "vi\\e]0;pwned\\a"',
    'pager: "cat\\e[2J"',
    'active_host: app.example',
    'hosts:',
    '    app.example:',
    '        token: t',
    '        organization: "o\\e]0;pwned\\a"',
    '',
  ].join('\n'));
  const noSignIn = { signIn: false, env: { BROWSER: '' } };
  const piped = [
    [['config', 'get', 'editor'], 'vi\x1b]0;pwned\x07\n'],
    [['config', 'list'], 'editor=vi\x1b]0;pwned\x07\nbrowser=\npager=cat\x1b[2J\nprompt=\nhttp_timeout=\n'],
    [['browse', '-n'], 'https://app.example/organizations/o\x1b]0;pwned\x07\n'],
  ];
  for (const [args, want] of piped) {
    const r = await run(args, noSignIn);
    assert.equal(r.status, 0, r.stderr);
    assert.equal(r.stdout, want, args.join(' '));
  }

  const shown = [
    [['config', 'get', 'editor'], 'vi^[]0;pwned^G'],
    [['config', 'list'], 'editor=vi^[]0;pwned^G\nbrowser=\npager=cat^[[2J'],
    [['browse', '-n'], 'https://app.example/organizations/o^[]0;pwned^G'],
  ];
  for (const [args, want] of shown) {
    const pane = terminal.pane(home.home);
    t.after(() => pane.close());
    const before = pane.title();
    pane.vrn(...args);
    const { status } = await pane.result();
    assert.equal(status, 0, pane.screen());
    assert.ok(pane.screen().includes(want), `${args.join(' ')}:\n${pane.screen()}`);
    assert.equal(pane.title(), before, args.join(' '));
  }
});
