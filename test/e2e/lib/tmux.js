// Runs programs in a real terminal: tmux runs a shell (or the program
// itself), a test types into it and reads the screen back. Both standard
// input and standard output are the terminal, as vrn prompts only then.
//
// Each run goes through a small non-interactive sh, which records the
// program's process ID, then the exit status and the terminal settings right
// after it ends (an interactive shell would put its own settings back and
// hide whether the program did), and starts the program with a clean
// environment: HOME, PATH, TERM and LANG only, so that no session bus of the
// machine's is in reach.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { VRN } = require('./harness');
const { signedInEnv } = require('./platform');

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// One word for sh, whatever it holds.
function quote(word) {
  return `'${String(word).replace(/'/g, "'\\''")}'`;
}

// The settings `stty -a` reports as on ("icanon") or off ("-icanon").
function flags(sttyOutput) {
  return new Set(sttyOutput.split(/[\s;]+/).filter((word) => /^-?[a-z]+$/.test(word)));
}

function assertCooked(stty) {
  for (const flag of ['icanon', 'echo', 'isig', 'icrnl']) {
    assert.ok(stty.has(flag), `terminal flag ${flag} should be on: ${[...stty].join(' ')}`);
  }
}

// Waits with a generous deadline; on timeout the failure shows `context()`.
async function until(what, check, context = () => '') {
  const deadline = Date.now() + 15000;
  for (;;) {
    const value = check();
    if (value) return value;
    if (Date.now() > deadline) assert.fail(`timed out waiting for ${what}; screen:\n${context()}`);
    await sleep(25);
  }
}

// One tmux server for the test file: `const terminal = useTmux(test)`, then
// `terminal.pane(home)` or `terminal.start(home, argv)` in a test.
function useTmux(test) {
  const socket = `vrn-e2e-${process.pid}`;
  let work;
  let sessions = 0;
  const tmux = (...args) => execFileSync('tmux', ['-L', socket, ...args], { encoding: 'utf8' });

  test.before(() => {
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'vrn-tmux-'));
    fs.writeFileSync(path.join(work, 'run.sh'), [
      'dir=$1; home=$2; shift 2',
      'env -i HOME="$home" PATH="$PATH" TERM="$TERM" LANG=C.UTF-8 sh -c \'echo $$ > "$0/pid"; exec "$@"\' "$dir" "$@"',
      'echo $? > "$dir/rc.tmp"',
      'stty -a > "$dir/stty"',
      'mv "$dir/rc.tmp" "$dir/rc"',
      '',
    ].join('\n'));
    // An idle session keeps the server up between tests: it ends with its
    // last session, and a test starting then would find it going away.
    tmux('new-session', '-d', '-s', 'idle', 'sleep 86400');
  });

  test.after(() => {
    try {
      tmux('kill-server');
    } catch {
      // No server was started.
    }
    // An ended server leaves its socket behind.
    const sockets = path.join(process.env.TMUX_TMPDIR || '/tmp', `tmux-${process.getuid()}`);
    fs.rmSync(path.join(sockets, socket), { force: true });
    if (work) fs.rmSync(work, { recursive: true, force: true });
  });

  class Pane {
    // The pane starts `command`, or the run of `program` ([argv, options]
    // as for run()), instead of a bash with the prompt "$ ". Without a
    // home, the pane's own folder is HOME. `history` is whether screen()
    // includes the lines scrolled or cleared off the top; not so by default
    // for a program that starts on the top row, as tmux moves each frame it
    // redraws there into the history.
    constructor(home, { width = 120, height = 30, command, program, history = !program } = {}) {
      this.name = `s${++sessions}`;
      this.dir = fs.mkdtempSync(path.join(work, `${this.name}-`));
      this.home = home ?? this.dir;
      this.history = history;
      this.width = width;
      // After the program the pane stays, for its screen to be read.
      if (program) command = `${this.runLine(...program)}; sleep 86400`;
      tmux('new-session', '-d', '-x', String(width), '-y', String(height), '-s', this.name,
        command ?? `env PS1='$ ' bash --norc --noprofile`);
    }

    // With escapes, the screen's styling as escape sequences too.
    screen({ escapes = false, history = this.history } = {}) {
      const args = ['capture-pane', '-p', '-J', ...(history ? ['-S', '-'] : []), '-t', this.name];
      if (escapes) args.push('-e');
      return tmux(...args);
    }

    keys(...keys) {
      tmux('send-keys', '-t', this.name, ...keys);
    }

    type(text) {
      tmux('send-keys', '-t', this.name, '-l', text);
    }

    waitFor(what, check) {
      return until(what, check, () => this.screen());
    }

    waitForScreen(text) {
      return this.waitFor(JSON.stringify(text), () => this.screen().includes(text));
    }

    // The shell line that runs `argv` with these variables added to the
    // clean environment; with `stdout` or `stderr`, that stream goes to a
    // file that result() reads, and the terminal shows only the other.
    runLine(argv, { env = {}, stdout = false, stderr = false } = {}) {
      const assignments = Object.entries(env).map(([name, value]) => `${name}=${value}`);
      const words = ['sh', path.join(work, 'run.sh'), this.dir, this.home, 'env', ...assignments, ...argv];
      return [
        words.map(quote).join(' '),
        ...(stdout ? [`> ${quote(path.join(this.dir, 'stdout'))}`] : []),
        ...(stderr ? [`2> ${quote(path.join(this.dir, 'stderr'))}`] : []),
      ].join(' ');
    }

    // Types the run of `argv` into the pane's shell. The screen is not
    // cleared first: tmux would move every redrawn frame of a prompt on the
    // top row into the history, which the screen includes.
    run(argv, options) {
      // A line that fills its last row exactly is marked as wrapped when the
      // shell moves on, and capture-pane -J would join the program's first
      // line of output to it: one blank more keeps the row short.
      let line = this.runLine(argv, options);
      if (('$ ' + line).length % this.width === 0) line += ' ';
      this.keys(line, 'Enter');
    }

    vrn(...args) {
      this.run([VRN, ...args]);
    }

    vrnWith(env, ...args) {
      this.run([VRN, ...args], { env });
    }

    // The process ID of the program run, once it has started.
    async pid() {
      const file = path.join(this.dir, 'pid');
      return Number(await this.waitFor('the program to start',
        () => fs.existsSync(file) && fs.readFileSync(file, 'utf8').trim()));
    }

    // The window title the programs in the pane have set.
    title() {
      return tmux('display-message', '-p', '-t', this.name, '#{pane_title}').trim();
    }

    // The terminal device of the pane.
    tty() {
      return tmux('display-message', '-p', '-t', this.name, '#{pane_tty}').trim();
    }

    // The exit status and the terminal flags after the run, and the streams
    // that went to files.
    async result() {
      const file = (name) => path.join(this.dir, name);
      const status = Number(await this.waitFor('the program to end',
        () => fs.existsSync(file('rc')) && fs.readFileSync(file('rc'), 'utf8').trim()));
      const result = { status, stty: flags(fs.readFileSync(file('stty'), 'utf8')) };
      for (const stream of ['stdout', 'stderr']) {
        if (fs.existsSync(file(stream))) result[stream] = fs.readFileSync(file(stream), 'utf8');
      }
      return result;
    }

    close() {
      tmux('kill-session', '-t', this.name);
    }
  }

  // A pane whose only program is `argv`, run as run() does, so that the
  // screen shows what the program drew and nothing else.
  function start(home, argv, { width, height, ...options } = {}) {
    return new Pane(home, { width, height, program: [argv, options] });
  }

  // A pane whose only program is `vrn args`, signed in to the test's
  // platform (a context of usePlatform), with `env` on top.
  function startVrn({ platform, home }, args, { env = {}, ...options } = {}) {
    return start(home.home, [VRN, ...args], { env: { ...signedInEnv(platform), ...env }, ...options });
  }

  return { pane: (home, options) => new Pane(home, options), start, startVrn };
}

module.exports = { useTmux, assertCooked, flags };
