'use strict';
// The prompts in a real terminal: tmux runs a shell, the test types into it
// and reads the screen back. The program under test runs one prompt and
// prints the answer on its standard output, which goes to a file here, so
// everything on screen was drawn on the terminal itself.

const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { useTmux, assertCooked, flags } = require('./lib/tmux');

const driver = process.env.PROMPT_DRIVER;
const terminal = useTmux(test);

// A pane with the driver started in it, its standard output going to a file.
function startDriver(...args) {
  const pane = terminal.pane();
  pane.run([driver, ...args], { stdout: true });
  return pane;
}

function processState(pid) {
  // The state is the field after the parenthesised command name.
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  return stat.slice(stat.lastIndexOf(')') + 2)[0];
}

test.before(() => {
  assert.ok(driver, 'PROMPT_DRIVER must name the prompt driver program');
});

test('text input shows its placeholder and submits an empty answer', async () => {
  const pane = startDriver('input');
  await pane.waitForScreen('> app.varnu.com');
  pane.keys('Enter');
  const { status, stdout, stty } = await pane.result();
  assert.equal(status, 0);
  assert.equal(stdout, '\n');
  assertCooked(stty);
  pane.close();
});

test('text input takes UTF-8 and backspace removes whole characters', async () => {
  const pane = startDriver('input');
  await pane.waitForScreen('Varnu hostname');
  pane.type('h\u00e9llo w\u00f6rld');
  pane.keys('BSpace', 'BSpace', 'BSpace', 'BSpace', 'BSpace');
  pane.type('\u6f22\u5b57');
  await pane.waitForScreen('> h\u00e9llo \u6f22\u5b57');
  pane.keys('Enter');
  const { status, stdout } = await pane.result();
  assert.equal(status, 0);
  assert.equal(stdout, 'h\u00e9llo \u6f22\u5b57\n');
  assert.match(pane.screen(), /^Varnu hostname: h\u00e9llo \u6f22\u5b57$/m);
  pane.close();
});

test('masked input never shows the typed characters', async () => {
  const pane = startDriver('masked');
  await pane.waitForScreen('API token');
  pane.type('s3cr3t-t0ken');
  await pane.waitForScreen('> ************');
  assert.doesNotMatch(pane.screen(), /s3cr3t/);
  pane.keys('Enter');
  const { status, stdout } = await pane.result();
  assert.equal(status, 0);
  assert.equal(stdout, 's3cr3t-t0ken\n');
  const screen = pane.screen();
  assert.doesNotMatch(screen, /s3cr3t/);
  assert.match(screen, /^API token: \*{8}$/m);
  pane.close();
});

test('single choice starts on the first option and moves with arrows and j/k', async () => {
  const pane = startDriver('select');
  await pane.waitForScreen('> Alpha host');
  pane.keys('Down');
  await pane.waitForScreen('> Beta host');
  pane.keys('j');
  await pane.waitForScreen('> Gamma host');
  pane.keys('k');
  await pane.waitForScreen('> Beta host');
  pane.keys('Up');
  await pane.waitForScreen('> Alpha host');
  pane.keys('j', 'Enter');
  const { status, stdout } = await pane.result();
  assert.equal(status, 0);
  assert.equal(stdout, 'beta\n');
  assert.match(pane.screen(), /^Select a host: Beta host$/m);
  pane.close();
});

test('confirmation starts at no and changes with the arrow and letter keys', async () => {
  const pane = startDriver('confirm');
  await pane.waitForScreen('   Yes   [No]');
  for (const [key, shown] of [['y', '[Yes]   No'], ['l', 'Yes   [No]'], ['Left', '[Yes]   No'],
    ['Right', 'Yes   [No]'], ['h', '[Yes]   No'], ['n', 'Yes   [No]'], ['Tab', '[Yes]   No']]) {
    pane.keys(key);
    await pane.waitForScreen(`  ${shown}`);
  }
  pane.keys('Enter');
  const { status, stdout } = await pane.result();
  assert.equal(status, 0);
  assert.equal(stdout, 'true\n');

  const again = startDriver('confirm');
  await again.waitForScreen('[No]');
  again.keys('Enter');
  assert.equal((await again.result()).stdout, 'false\n');
  assert.match(again.screen(), /^Delete risk R1\? No$/m);
  pane.close();
  again.close();
});

test('multi-line text tells how to finish and ends with Ctrl+D or Esc then Enter', async () => {
  for (const finish of [['C-d'], ['Escape', 'Enter']]) {
    const pane = startDriver('text');
    await pane.waitForScreen('Ctrl+D or Esc then Enter to submit');
    pane.type('first line');
    pane.keys('Enter');
    pane.type('second');
    await pane.waitForScreen('second');
    pane.keys(...finish);
    const { status, stdout } = await pane.result();
    assert.equal(status, 0, finish.join(' '));
    assert.equal(stdout, 'first line\nsecond\n', finish.join(' '));
    pane.close();
  }
});

test('Ctrl+C aborts and leaves the terminal in normal mode', async () => {
  const pane = startDriver('input');
  await pane.waitForScreen('Varnu hostname');
  pane.type('abc');
  await pane.waitForScreen('> abc');
  pane.keys('C-c');
  const { status, stdout, stty } = await pane.result();
  assert.equal(status, 1);
  assert.equal(stdout, '');
  await pane.waitForScreen('Error: user aborted');
  assertCooked(stty);
  pane.close();
});

test('SIGTERM during a prompt restores the terminal before the program ends', async () => {
  const pane = startDriver('masked');
  const pid = await pane.pid();
  await pane.waitForScreen('API token');
  process.kill(pid, 'SIGTERM');
  const { status, stty } = await pane.result();
  assert.equal(status, 128 + os.constants.signals.SIGTERM);
  assertCooked(stty);
  pane.close();
});

test('Ctrl+Z stops with the terminal restored and continuing brings the prompt back', async () => {
  const pane = startDriver('input');
  const pid = await pane.pid();
  await pane.waitForScreen('Varnu hostname');
  pane.type('ab');
  await pane.waitForScreen('> ab');
  pane.keys('C-z');
  await pane.waitFor('the program to stop', () => processState(pid) === 'T');
  const stty = (...args) => flags(execFileSync('stty', ['-a', '-F', pane.tty(), ...args],
    { encoding: 'utf8' }));
  assertCooked(stty());

  process.kill(pid, 'SIGCONT');
  await pane.waitFor('raw mode again', () => stty().has('-icanon') && stty().has('-echo'));
  pane.type('c');
  await pane.waitForScreen('> abc');
  pane.keys('Enter');
  const result = await pane.result();
  assert.equal(result.status, 0);
  assert.equal(result.stdout, 'abc\n');
  assertCooked(result.stty);
  pane.close();
});

test('no colour or other styling is drawn with colour off', async () => {
  // Standard output stays on the terminal here, so that colour would be on
  // but for the switch.
  const styled = /\x1b\[[0-9;]*m/;
  for (const [args, expectStyled] of [[['--plain', 'confirm'], false], [['confirm'], true]]) {
    const pane = terminal.pane();
    pane.run([driver, ...args]);
    await pane.waitForScreen('[No]');
    assert.equal(styled.test(pane.screen({ escapes: true })), expectStyled, args.join(' '));
    pane.keys('Enter');
    await pane.waitForScreen('false');
    pane.close();
  }
});

// An editor that records how it was started and what it found, then saves
// a known text: `"<script>" STATUS` is the editor setting, so the setting's
// own argument (the exit status) comes before the file.
function fakeEditor(dir) {
  const script = path.join(dir, 'fake editor.sh');
  fs.writeFileSync(script, [
    'rec=$(dirname "$0")',
    'stat -c %a "$2" > "$rec/mode"',
    'cat "$2" > "$rec/seen"',
    'printf %s "$2" > "$rec/file"',
    'stty -a > "$rec/editor-stty"',
    'printf "written in the editor\\n" > "$2"',
    'exit "$1"',
    '',
  ].join('\n'), { mode: 0o755 });
  return script;
}

test('Ctrl+E continues the text in the editor with the terminal in normal mode', async () => {
  const pane = terminal.pane();
  const script = fakeEditor(pane.dir);
  pane.run([driver, `--editor="${script}" 0`, 'text'], { stdout: true });
  await pane.waitForScreen('Ctrl+E to open an editor');
  pane.type('typed so far');
  pane.keys('Enter');
  pane.type('second');
  await pane.waitForScreen('second');
  pane.keys('C-e');
  await pane.waitForScreen('\u2502 written in the editor');
  pane.type(' and more');
  await pane.waitForScreen('editor and more');
  pane.keys('C-d');
  const { status, stdout, stty } = await pane.result();
  assert.equal(status, 0);
  assert.equal(stdout, 'written in the editor and more\n');
  assertCooked(stty);

  const recorded = (name) => fs.readFileSync(path.join(pane.dir, name), 'utf8');
  assert.equal(recorded('seen'), 'typed so far\nsecond');
  assert.equal(recorded('mode').trim(), '600');
  assertCooked(flags(recorded('editor-stty')));
  assert.ok(!fs.existsSync(path.dirname(recorded('file'))), 'the temporary directory is removed');
  // Each block was cleared before the next: the summary alone is left.
  const screen = pane.screen({ history: false });
  assert.equal(screen.match(/Justification for not applicable/g).length, 1, screen);
  pane.close();
});

test('an editor that fails leaves the text as it was', async () => {
  const pane = terminal.pane();
  const script = fakeEditor(pane.dir);
  pane.run([driver, `--editor="${script}" 3`, 'text'], { stdout: true });
  await pane.waitForScreen('Ctrl+E to open an editor');
  pane.type('kept');
  await pane.waitForScreen('\u2502 kept');
  pane.keys('C-e');
  await pane.waitForScreen('(the editor exited with status 3)');
  pane.type('!');
  await pane.waitForScreen('\u2502 kept!');
  pane.keys('C-d');
  const { status, stdout, stty } = await pane.result();
  assert.equal(status, 0);
  assert.equal(stdout, 'kept!\n');
  assertCooked(stty);
  const file = fs.readFileSync(path.join(pane.dir, 'file'), 'utf8');
  assert.ok(!fs.existsSync(path.dirname(file)), 'the temporary directory is removed');
  pane.close();
});

test('a signal that ends the program while the editor is open leaves no draft behind', async () => {
  for (const signal of ['SIGTERM', 'SIGHUP']) {
    const pane = terminal.pane();
    // An editor that tells where the draft is, then waits for a line.
    const script = path.join(pane.dir, 'waiting editor.sh');
    fs.writeFileSync(script, 'printf %s "$1" > "$(dirname "$0")/file.tmp"\nmv "$(dirname "$0")/file.tmp" "$(dirname "$0")/file"\nread line\n', { mode: 0o755 });
    pane.run([driver, `--editor="${script}"`, 'text'], { stdout: true });
    const pid = await pane.pid();
    await pane.waitForScreen('Ctrl+E to open an editor');
    pane.type('a draft');
    await pane.waitForScreen('\u2502 a draft');
    pane.keys('C-e');
    const recorded = path.join(pane.dir, 'file');
    const draft = await pane.waitFor('the editor to open the draft', () => fs.existsSync(recorded) && fs.readFileSync(recorded, 'utf8'));
    assert.equal(fs.readFileSync(draft, 'utf8'), 'a draft', signal);
    process.kill(pid, signal);
    const { status, stty } = await pane.result();
    assert.equal(status, 128 + os.constants.signals[signal], signal);
    assert.ok(!fs.existsSync(path.dirname(draft)), `${signal}: the draft's directory is removed`);
    assertCooked(stty);
    pane.close();
  }
});
