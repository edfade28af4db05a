'use strict';
// The entry, the root command, help and version of the real vrn binary.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { VRN, vrn, tempHome } = require('./lib/harness');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

test('root help lists the commands and global flags and succeeds', async (t) => {
  const home = tempHome();
  t.after(home.cleanup);
  for (const args of [[], ['--help'], ['-h'], ['help']]) {
    const r = await vrn(args, { home: home.home });
    assert.equal(r.status, 0, args.join(' '));
    assert.equal(r.stderr, '');
    assert.match(r.stdout, /^vrn is a command-line tool for interacting with the Varnu platform\.\n\nUsage:\n  vrn \[command\]\n\nAvailable Commands:\n/);
    assert.match(r.stdout, /\n  config {11}Manage configuration for vrn\n/);
    assert.match(r.stdout, /\n  version {10}Print the version of vrn\n/);
    assert.match(r.stdout, /\nFlags:\n  -h, --help             help for vrn\n      --no-color         Disable ANSI color output \(also set via NO_COLOR or TERM=dumb\)\n      --no-interactive   Disable interactive prompts \(also set via VARNU_NO_INTERACTIVE=1, CI=true, DEBIAN_FRONTEND=noninteractive, or TERM=dumb\)\n      --version          version for vrn\n\nAdditional help topics:\n  vrn environment Environment variables that can be used with vrn\n\nUse "vrn \[command\] --help" for more information about a command\.\n$/);
  }
});

test('a verb help shows usage, examples and global flags', async (t) => {
  const home = tempHome();
  t.after(home.cleanup);
  const r = await vrn(['config', 'get', '--help'], { home: home.home });
  assert.equal(r.status, 0);
  assert.equal(r.stdout, [
    'Print the value of a given configuration key.',
    '',
    'Available keys: editor, browser, pager, prompt, http_timeout',
    '',
    'Usage:',
    '  vrn config get <key> [flags]',
    '',
    'Examples:',
    '  # Get the configured editor',
    '  vrn config get editor',
    '',
    '  # Get the HTTP timeout',
    '  vrn config get http_timeout',
    '',
    'Flags:',
    '  -h, --help   help for get',
    '',
    'Global Flags:',
    '      --no-color         Disable ANSI color output (also set via NO_COLOR or TERM=dumb)',
    '      --no-interactive   Disable interactive prompts (also set via VARNU_NO_INTERACTIVE=1, CI=true, DEBIAN_FRONTEND=noninteractive, or TERM=dumb)',
    '',
  ].join('\n'));
});

test('a group without a verb, or asked for help, prints its help', async (t) => {
  const home = tempHome();
  t.after(home.cleanup);
  for (const args of [['config'], ['config', '--help'], ['config', '-h'], ['help', 'config']]) {
    const r = await vrn(args, { home: home.home });
    assert.equal(r.status, 0);
    assert.match(r.stdout, /^Manage configuration for vrn\n\nUsage:\n  vrn config \[command\]\n\nAvailable Commands:\n  get         Print the value of a given configuration key\n  list        Print a list of configuration keys and values\n  set         Update configuration with a value for the given key\n/);
    assert.match(r.stdout, /Use "vrn config \[command\] --help" for more information about a command\.\n$/);
  }
});

test('unknown commands fail with suggestions and no usage text', async (t) => {
  const home = tempHome();
  t.after(home.cleanup);
  const cases = [
    [['confg'], 'Error: unknown command "confg" for "vrn"\n\nDid you mean this?\n\tconfig\n\n'],
    [['VERSON'], 'Error: unknown command "VERSON" for "vrn"\n\nDid you mean this?\n\tversion\n\n'],
    [['zzzz'], 'Error: unknown command "zzzz" for "vrn"\n'],
    [['--bogus'], 'Error: unknown flag: --bogus\n'],
    // A group given a word that is none of its verbs fails the same way.
    [['config', 'nope'], 'Error: unknown command "nope" for "vrn config"\n'],
    [['risk', 'lsit'], 'Error: unknown command "lsit" for "vrn risk"\n\nDid you mean this?\n\tlist\n\n'],
    [['risk', '--org', 'o', 'bogus', 'list'], 'Error: unknown command "bogus" for "vrn risk"\n'],
    [['soa', 'statement', 'bogus'], 'Error: unknown command "bogus" for "vrn soa statement"\n'],
    [['webhook', 'event', 'lst'], 'Error: unknown command "lst" for "vrn webhook event"\n\nDid you mean this?\n\tlist\n\n'],
  ];
  for (const [args, stderr] of cases) {
    const r = await vrn(args, { home: home.home });
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, stderr);
  }
});

test('version prints one line with the build information', async (t) => {
  const home = tempHome();
  t.after(home.cleanup);
  const r = await vrn(['version'], { home: home.home });
  assert.equal(r.status, 0);
  assert.equal(r.stderr, '');
  assert.match(r.stdout, /^vrn version \S+ \(commit: ([0-9a-f]{7}(-dirty)?|unknown), built: (\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ|unknown), gcc: \S+\)\n$/);
});

test('--version prints the version line, as version does', async (t) => {
  const home = tempHome();
  t.after(home.cleanup);
  const { stdout: line } = await vrn(['version'], { home: home.home });
  for (const args of [['--version'], ['--no-color', '--version']]) {
    const r = await vrn(args, { home: home.home });
    assert.equal(r.status, 0, args.join(' '));
    assert.equal(r.stderr, '');
    assert.equal(r.stdout, line, args.join(' '));
  }
  // It belongs to the root alone, and completes there as a flag.
  const verb = await vrn(['config', 'list', '--version'], { home: home.home });
  assert.equal(verb.status, 1);
  assert.equal(verb.stderr, 'Error: unknown flag: --version\n');
  const completed = await vrn(['__complete', '--ver'], { home: home.home });
  assert.equal(completed.stdout, '--version\tversion for vrn\n:4\n');
});

test('CLICOLOR_FORCE colours piped output unless colour is switched off', async (t) => {
  const { fixtures, run } = context(t);
  const border256 = '\x1b[38;5;238m\u250c';
  const cases = [
    [{}, [], null],
    [{ CLICOLOR_FORCE: '1', TERM: 'xterm-256color' }, [], border256],
    [{ CLICOLOR_FORCE: 'yes', COLORTERM: 'truecolor' }, [], border256],
    // The 16 colours when the terminal says nothing of more.
    [{ CLICOLOR_FORCE: '1' }, [], '\x1b[90m\u250c'],
    [{ CLICOLOR_FORCE: '0', TERM: 'xterm-256color' }, [], null],
    [{ CLICOLOR_FORCE: '', TERM: 'xterm-256color' }, [], null],
    [{ CLICOLOR_FORCE: '1', TERM: 'xterm-256color', NO_COLOR: '' }, [], null],
    [{ CLICOLOR_FORCE: '1', TERM: 'dumb' }, [], null],
    [{ CLICOLOR_FORCE: '1', TERM: 'xterm-256color' }, ['--no-color'], null],
  ];
  for (const [env, flags, border] of cases) {
    const r = await run(['framework', 'list', '--org', fixtures.organizationId, ...flags], { env });
    const where = JSON.stringify([env, flags]);
    assert.equal(r.status, 0, `${where} ${r.stderr}`);
    if (border) assert.ok(r.stdout.startsWith(border), `${where} ${JSON.stringify(r.stdout.slice(0, 40))}`);
    else assert.ok(r.stdout.startsWith('\u250c') && !r.stdout.includes('\x1b'), `${where} ${JSON.stringify(r.stdout.slice(0, 40))}`);
  }
});

test('a result that cannot be written fails the command', async (t) => {
  const home = tempHome();
  t.after(home.cleanup);
  const { spawnSync } = require('node:child_process');
  const fs = require('node:fs');
  const full = fs.openSync('/dev/full', 'w');
  t.after(() => fs.closeSync(full));
  const r = spawnSync(VRN, ['version'], { env: { PATH: process.env.PATH, HOME: home.home }, stdio: ['ignore', full, 'pipe'] });
  assert.equal(r.status, 1);
  assert.equal(r.stderr.toString(), 'Error: cannot write to stdout\n');
});

// The environment variables the sources read: every name given to getenv,
// or to a file's own wrapper of it, in the files that call getenv. Tests and
// their helpers are left out: what they read is theirs.
function variablesTheSourcesRead() {
  const root = path.join(__dirname, '..', '..');
  const names = new Map();
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const file = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(file);
      else if (/\.(cpp|h)$/.test(entry.name) && !/(_test\.cpp|_for_tests\.h|^test_env\.h)$/.test(entry.name)) {
        const text = fs.readFileSync(file, 'utf8');
        if (!/\bgetenv\(/.test(text)) continue;
        // A literal that names a variable: upper case (SSL_CERT_FILE), or a
        // proxy's lower-case name. "FRX" is the value vrn gives LESS.
        for (const [, name] of text.matchAll(/"([A-Z][A-Z0-9_]*|[a-z]+_proxy)"/g)) {
          if (name !== 'FRX') names.set(name, path.relative(root, file));
        }
      }
    }
  };
  for (const dir of ['pkg', 'cmd']) walk(path.join(root, dir));
  return names;
}

test('help environment names every environment variable the sources read', async () => {
  const home = tempHome();
  const read = variablesTheSourcesRead();
  assert.ok(read.has('VARNU_HOST') && read.has('VISUAL') && read.has('PATH'), [...read.keys()].join(' '));
  for (const args of [['help', 'environment'], ['environment']]) {
    const r = await vrn(args, { home: home.home });
    assert.equal(r.status, 0, r.stderr);
    const named = r.stdout.split('\n').filter((line) => /^[A-Za-z_, ]+:/.test(line)).join(',');
    for (const [name, file] of read) {
      assert.match(named, new RegExp(`(^|[ ,])${name}([,:]|$)`), `${file} reads ${name}, which help does not name:\n${r.stdout}`);
    }
    assert.doesNotMatch(r.stdout, /Usage:/, 'a topic is its text alone');
  }
  home.cleanup();
});
