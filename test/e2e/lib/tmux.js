// Runs the real vrn in a real terminal: tmux runs a shell, a test types into
// it and reads the screen back. Both standard input and standard output are
// the terminal, as vrn prompts only then.
//
// Each run goes through a small non-interactive sh, which records the exit
// status and the terminal settings right after vrn ends (an interactive
// shell would put its own settings back and hide whether vrn did), and
// starts vrn with a clean environment: HOME, PATH, TERM and LANG only, so
// that no session bus of the machine's is in reach.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { VRN } = require('./harness');

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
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

// One tmux server for the test file: `const terminal = useTmux(test)`, then
// `terminal.pane(home)` in a test.
function useTmux(test) {
  const socket = `vrn-e2e-${process.pid}`;
  let work;
  let sessions = 0;
  const tmux = (...args) => execFileSync('tmux', ['-L', socket, ...args], { encoding: 'utf8' });

  test.before(() => {
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'vrn-tmux-'));
    fs.writeFileSync(path.join(work, 'run.sh'), [
      'dir=$1; home=$2; shift 2',
      'env -i HOME="$home" PATH="$PATH" TERM="$TERM" LANG=C.UTF-8 "$@"',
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
    if (work) fs.rmSync(work, { recursive: true, force: true });
  });

  class Pane {
    constructor(home, { width = 120 } = {}) {
      this.home = home;
      this.name = `s${++sessions}`;
      this.dir = fs.mkdtempSync(path.join(work, `${this.name}-`));
      tmux('new-session', '-d', '-x', String(width), '-y', '30', '-s', this.name,
        `env PS1='$ ' bash --norc --noprofile`);
    }

    // With escapes, the screen's styling as escape sequences too.
    screen({ escapes = false } = {}) {
      const args = ['capture-pane', '-p', '-J', '-S', '-', '-t', this.name];
      if (escapes) args.push('-e');
      return tmux(...args);
    }

    keys(...keys) {
      tmux('send-keys', '-t', this.name, ...keys);
    }

    type(text) {
      tmux('send-keys', '-t', this.name, '-l', text);
    }

    // Waits with a generous deadline; on timeout the failure shows the screen.
    async waitFor(what, check) {
      const deadline = Date.now() + 15000;
      for (;;) {
        const value = check();
        if (value) return value;
        if (Date.now() > deadline) assert.fail(`timed out waiting for ${what}; screen:\n${this.screen()}`);
        await sleep(25);
      }
    }

    waitForScreen(text) {
      return this.waitFor(JSON.stringify(text), () => this.screen().includes(text));
    }

    // Starts vrn with the given arguments (no single quotes in them). The
    // screen is not cleared first: tmux would move every redrawn frame of a
    // prompt on the top row into the history, which the screen includes.
    vrn(...args) {
      this.vrnWith({}, ...args);
    }

    // The same with these variables added to the clean environment.
    vrnWith(env, ...args) {
      const assignments = Object.entries(env).map(([name, value]) => `${name}=${value}`);
      const quoted = ['env', ...assignments, VRN, ...args].map((a) => `'${a}'`).join(' ');
      this.keys(`sh '${path.join(work, 'run.sh')}' '${this.dir}' '${this.home}' ${quoted}`, 'Enter');
    }

    // The window title the programs in the pane have set.
    title() {
      return tmux('display-message', '-p', '-t', this.name, '#{pane_title}').trim();
    }

    // The exit status and the terminal flags after the run.
    async result() {
      const rcFile = path.join(this.dir, 'rc');
      const status = Number(await this.waitFor('vrn to end',
        () => fs.existsSync(rcFile) && fs.readFileSync(rcFile, 'utf8').trim()));
      return { status, stty: flags(fs.readFileSync(path.join(this.dir, 'stty'), 'utf8')) };
    }

    close() {
      tmux('kill-session', '-t', this.name);
    }
  }

  return { pane: (home, options) => new Pane(home, options) };
}

module.exports = { useTmux, assertCooked };
