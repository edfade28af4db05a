'use strict';
// Shell completion, end to end: the completion protocol of the real vrn, the
// scripts of `vrn completion <shell>`, and Tab pressed in real bash, zsh and
// fish running in tmux, with the scripts installed by `cmake --install` where
// each shell looks for them, and loaded the way the help text says.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { VRN, VARNUCTL, tempHome, run, vrn } = require('./lib/harness');
const { usePlatform } = require('./lib/platform');
const { useTmux } = require('./lib/tmux');

const context = usePlatform(test);
const terminal = useTmux(test);

let home;
let prefix; // the install prefix, when the install succeeded
let installFailure; // what the install said when it failed

before(() => {
  home = tempHome();
  const build = process.env.VRN_BUILD_DIR || path.dirname(VRN);
  const cmake = process.env.CMAKE_COMMAND || 'cmake';
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vrn-prefix-'));
  const r = spawnSync(cmake, ['--install', build, '--prefix', dir], { encoding: 'utf8' });
  if (r.status === 0) {
    prefix = dir;
  } else {
    fs.rmSync(dir, { recursive: true, force: true });
    installFailure = `${cmake} --install ${build} failed (${r.error ? r.error.message : `status ${r.status}`}):\n` +
      `${r.stdout ?? ''}${r.stderr ?? ''}`;
  }
});

after(() => {
  if (prefix) fs.rmSync(prefix, { recursive: true, force: true });
  home.cleanup();
});

// The tests of the installed tree need the install: a failed one fails them.
function assertInstalled() {
  assert.ok(prefix, installFailure);
}

// One protocol request: the candidates (value and description) and the directive.
async function complete(words, binary = VRN, options = { home: home.home }) {
  const r = await run(binary, ['__complete', ...words], options);
  assert.equal(r.status, 0, r.stderr);
  // Nothing but the protocol: a failure to list says nothing either.
  assert.equal(r.stderr, '', words.join(' '));
  const lines = r.stdout.split('\n');
  assert.equal(lines.pop(), '');
  const last = lines.pop();
  assert.match(last, /^:\d+$/);
  const candidates = lines.map((line) => {
    const [value, description = ''] = line.split('\t');
    return { value, description };
  });
  return { candidates, values: candidates.map((c) => c.value), directive: Number(last.slice(1)) };
}

const NO_SPACE = 2;
const NO_FILE_COMP = 4;

// Every command path of the tree, found through the protocol itself.
async function commandPaths(words = []) {
  const paths = [words];
  const { candidates } = await complete([...words, '']);
  for (const { value } of candidates) {
    if (value === 'help' || value.startsWith('-')) continue;
    const sub = [...words, value];
    // A subcommand, not an argument, has a help flag of its own.
    const flags = await complete([...sub, '--']);
    const help = flags.candidates.find((c) => c.value === '--help');
    if (help && help.description === `help for ${value}`) paths.push(...(await commandPaths(sub)));
  }
  return paths;
}

test('the protocol answers from the live tree', async () => {
  const cases = [
    [['conf'], ['config']],
    [['config', ''], ['get', 'set', 'list']],
    [['config', 'l'], ['list']],
    [['config', 'get', ''], ['editor', 'browser', 'pager', 'prompt', 'http_timeout']],
    [['config', 'set', 'http'], ['http_timeout']],
    [['config', 'set', 'prompt', ''], ['enabled', 'disabled']],
    [['config', 'set', 'prompt', 'd'], ['disabled']],
    [['config', 'set', 'editor', ''], []],
    [['config', 'set', 'prompt', 'enabled', ''], []],
    [['help', 'config', ''], ['get', 'set', 'list']],
    [['help', 'config', 'g'], ['get']],
    [['help', 'config', 'get', ''], []],
    [['help', 'nope', ''], []],
    [['completion', ''], ['bash', 'zsh', 'fish', 'powershell']],
    [['completion', 'bash', ''], []],
    [['version', '--'], ['--help', '--no-color', '--no-interactive']],
    [['--no-color', 'version', '--no-'], ['--no-interactive']],
  ];
  for (const [words, values] of cases) {
    const r = await complete(words);
    assert.deepEqual(r.values, values, words.join(' '));
    assert.equal(r.directive, NO_FILE_COMP, words.join(' '));
  }
  const co = await complete(['co']);
  assert.ok(co.values.includes('completion') && co.values.includes('config'), co.values.join(' '));
  assert.ok(co.values.every((v) => v.startsWith('co')), co.values.join(' '));
  // Help takes the root's commands, with their descriptions.
  assert.deepEqual((await complete(['help', ''])).candidates, (await complete([''])).candidates);
  const verbs = await complete(['config', 'g']);
  assert.deepEqual(verbs.candidates, [{ value: 'get', description: 'Print the value of a given configuration key' }]);
  // The request itself is never offered, nor shown by help.
  assert.ok(!(await complete([''])).values.includes('__complete'));
  assert.doesNotMatch((await vrn(['--help'], { home: home.home })).stdout, /__complete/);
});

test('global flags are offered under every command', async () => {
  const paths = await commandPaths();
  assert.ok(paths.some((p) => p.join(' ') === 'config get'), 'the walk reaches the verbs');
  for (const words of paths) {
    const { candidates } = await complete([...words, '--']);
    const flags = Object.fromEntries(candidates.map((c) => [c.value, c.description]));
    const where = ['vrn', ...words].join(' ');
    assert.equal(flags['--no-color'], 'Disable ANSI color output (also set via NO_COLOR or TERM=dumb)', where);
    assert.equal(flags['--no-interactive'],
      'Disable interactive prompts (also set via VARNU_NO_INTERACTIVE=1, CI=true, DEBIAN_FRONTEND=noninteractive, or TERM=dumb)', where);
    assert.ok('--help' in flags, where);
  }
});

test('list commands offer --output values and their order fields', async () => {
  const paths = (await commandPaths()).filter((p) => p[p.length - 1] === 'list');
  for (const words of paths) {
    const where = ['vrn', ...words].join(' ');
    const flags = await complete([...words, '--']);
    if (flags.values.includes('--output')) {
      assert.deepEqual((await complete([...words, '--output', ''])).values, ['json', 'csv', 'tsv', 'table'], where);
      assert.deepEqual((await complete([...words, '-o', 'j'])).values, ['json'], where);
    }
    const orderBy = flags.candidates.find((c) => c.value === '--order-by');
    if (orderBy) {
      // The fields that the help text lists are the ones offered.
      const fields = orderBy.description.match(/\(([^)]*)\)/)[1].split(', ');
      assert.deepEqual((await complete([...words, '--order-by', ''])).values, fields, where);
      assert.deepEqual((await complete([...words, '--order-direction', ''])).values, ['ASC', 'DESC'], where);
    }
  }
});

test('risk list offers its six order fields', async () => {
  const fields = ['CREATED_AT', 'NAME', 'CATEGORY', 'TREATMENT', 'INHERENT_RISK_SCORE', 'RESIDUAL_RISK_SCORE'];
  assert.deepEqual((await complete(['risk', 'list', '--order-by', ''])).values, fields);
  assert.deepEqual((await complete(['risk', 'list', '--order-by=IN'])).values, ['--order-by=INHERENT_RISK_SCORE']);
  assert.deepEqual((await complete(['risk', 'create', '--treatment', ''])).values,
    ['MITIGATED', 'ACCEPTED', 'AVOIDED', 'TRANSFERRED']);
});

test('finding flags offer their enumerations', async () => {
  const kinds = ['MINOR_NONCONFORMITY', 'MAJOR_NONCONFORMITY', 'OBSERVATION', 'EXCEPTION'];
  const statuses = ['OPEN', 'IN_PROGRESS', 'CLOSED', 'RISK_ACCEPTED', 'MITIGATED', 'FALSE_POSITIVE'];
  assert.deepEqual((await complete(['finding', 'list', '--kind', ''])).values, kinds);
  assert.deepEqual((await complete(['finding', 'create', '--kind', ''])).values, kinds);
  assert.deepEqual((await complete(['finding', 'create', '--status', ''])).values, statuses);
  assert.deepEqual((await complete(['finding', 'update', 'F1', '--priority', ''])).values, ['LOW', 'MEDIUM', 'HIGH']);
});

test('webhook --event offers event types, again after a comma', async () => {
  const first = await complete(['webhook', 'create', '--event', 'MEETING_']);
  assert.deepEqual(first.values, ['MEETING_CREATED', 'MEETING_UPDATED', 'MEETING_DELETED']);
  assert.equal(first.directive, NO_FILE_COMP | NO_SPACE);
  const next = await complete(['webhook', 'create', '--event', 'MEETING_CREATED,']);
  assert.equal(next.values.length, 11);
  assert.ok(next.values.every((v) => v.startsWith('MEETING_CREATED,') && v !== 'MEETING_CREATED,MEETING_CREATED'));
  assert.ok(next.values.includes('MEETING_CREATED,MEETING_UPDATED'));
  assert.ok((await complete(['webhook', 'update', 'W1', '--event', ''])).values.includes('MEETING_CREATED'));
});

test('auth logout and switch --hostname offer the stored hosts', async (t) => {
  const h = tempHome();
  t.after(h.cleanup);
  h.writeConfig('hosts:\n    b.example.com:\n        token: t2\n        organization: ""\n' +
    '    a.example.com:\n        token: t1\n        organization: ""\n');
  for (const verb of ['logout', 'switch']) {
    const r = await run(VRN, ['__complete', 'auth', verb, '--hostname', ''], { home: h.home });
    assert.equal(r.stdout, 'a.example.com\nb.example.com\n:4\n', verb);
  }
});

// ---------------------------------------------------------------------------
// Values from the platform: record IDs with their names, organizations.

// The shortest beginning of `id` that no other of `ids` has.
function uniquePrefix(id, ids) {
  for (let n = 1; ; n++) {
    const prefix = id.slice(0, n);
    if (ids.every((other) => other === id || !other.startsWith(prefix))) return prefix;
  }
}

// A HOME signed in to the local platform, with a stored default organization.
function signedIn(t, organization) {
  const c = context(t);
  c.home.writeConfig(`hosts:\n    ${c.platform.host}:\n        token: ${c.platform.tokens.full}\n` +
    `        organization: ${organization ?? c.fixtures.organizationId}\n`);
  const options = { home: c.home.home, env: { SSL_CERT_FILE: c.platform.caFile } };
  return { ...c, ask: (words) => complete(words, VRN, options) };
}

test('record IDs complete from one list request, with their names', async (t) => {
  const { ask, fixtures, requests } = signedIn(t);
  const risks = await ask(['risk', 'view', '']);
  assert.equal(risks.directive, NO_FILE_COMP);
  assert.equal(risks.values.length, 7);
  assert.ok(risks.candidates.some((c) => c.value === fixtures.risks.dataBreach && c.description === 'Customer data breach'));
  assert.equal(requests().length, 1);
  assert.deepEqual(requests()[0].body.variables, { first: 100, id: fixtures.organizationId });

  const cases = [
    [['risk', 'update', ''], risks.values],
    [['risk', 'delete', uniquePrefix(fixtures.risks.dataBreach, risks.values)], [fixtures.risks.dataBreach]],
    [['risk', 'view', fixtures.risks.dataBreach, ''], []],
    [['soa', 'view', ''], [fixtures.soas.iso, fixtures.soas.soc2]],
    [['soa', 'statement', 'list', ''], [fixtures.soas.iso, fixtures.soas.soc2]],
    [['soa', 'statement', 'add', '--soa', ''], [fixtures.soas.iso, fixtures.soas.soc2]],
    [['soa', 'statement', 'add', `--soa=${fixtures.soas.iso}`], [`--soa=${fixtures.soas.iso}`]],
    [['webhook', 'event', 'list', ''], [fixtures.webhooks.meetings, fixtures.webhooks.vendors]],
  ];
  for (const [words, values] of cases) {
    assert.deepEqual((await ask(words)).values.toSorted(), values.toSorted(), words.join(' '));
  }
  const frameworks = await ask(['control', 'list', '--framework', '']);
  assert.deepEqual(frameworks.values.toSorted(), Object.values(fixtures.frameworks).toSorted());
  for (const [words, description] of [
    [['finding', 'view', ''], /^FND-/],
    [['user', 'view', ''], / /],
    [['webhook', 'update', ''], /^https:/],
    [['framework', 'delete', ''], /./],
  ]) {
    const { candidates } = await ask(words);
    assert.ok(candidates.length > 0, words.join(' '));
    for (const c of candidates) assert.match(c.description, description, words.join(' '));
  }
});

// A risk like the data breach one, in `organizationId`, with this ID and name.
function addRisk(platform, fixtures, id, name, organizationId = fixtures.organizationId) {
  const { id: _, __typename, createdAt, updatedAt, ...fields } = platform.store.get(fixtures.risks.dataBreach);
  platform.store.insert('Risk', { ...fields, id, name, organizationId });
}

test('only IDs a platform can hold are offered, with a one-line visible name', async (t) => {
  const { ask, platform, fixtures } = signedIn(t);
  const before = (await ask(['risk', 'view', ''])).values;
  for (const id of ['$(touch${IFS}PWNED)', '`touch PWNED`', 'a b', 'two\nlines', 'cut\tshort', "it's", 'a*',
    'caf\u00e9', 'x'.repeat(257), '\u001b[2J']) {
    addRisk(platform, fixtures, id, 'Hostile');
  }
  const longest = `gid://varnu/Risk/${'9'.repeat(256 - 17)}`;
  addRisk(platform, fixtures, longest, '\u001b]0;pwned\u0007Vendor lock-in\nsecond line');
  const { candidates, values } = await ask(['risk', 'view', '']);
  assert.deepEqual(values.toSorted(), [...before, longest].toSorted());
  assert.equal(candidates.find((c) => c.value === longest).description, '^[]0;pwned^GVendor lock-in');
});

test('--org offers the active organizations; a typed one picks the list', async (t) => {
  const { ask, fixtures, lastRequest, platform, requests } = signedIn(t);
  const { northwind, globex, umbrella } = fixtures.organizations;
  const orgs = await ask(['risk', 'list', '--org', '']);
  assert.deepEqual(orgs.values.toSorted(), [northwind, globex, umbrella].toSorted());
  assert.ok(orgs.candidates.some((c) => c.value === globex && c.description === 'Globex Labs'));
  assert.deepEqual((await ask(['framework', 'create', '--org', ''])).values, orgs.values);
  assert.deepEqual((await ask(['finding', 'list', '--organization', ''])).values, orgs.values);
  // Those of the host commands use; another host's need its own token.
  assert.deepEqual((await ask(['auth', 'switch', '--org', ''])).values, orgs.values);
  assert.deepEqual((await ask(['auth', 'switch', '--hostname', `https://${platform.host}/`, '--org', ''])).values, orgs.values);
  const asked = requests().length;
  assert.deepEqual((await ask(['auth', 'switch', '--hostname', 'other.example.com', '--org', ''])).values, []);
  assert.equal(requests().length, asked);

  // The risks of the finding's organization: the one typed, else the stored one.
  assert.equal((await ask(['finding', 'create', '--risk-id', ''])).values.length, 7);
  assert.deepEqual((await ask(['finding', 'create', '--organization', globex, '--risk-id', ''])).values, []);
  assert.equal(lastRequest().body.variables.id, globex);
  assert.deepEqual((await ask(['finding', 'create', `--organization=${globex}`, '--risk-id', ''])).values, []);
});

test('person flags offer the people of the organization: profile IDs, with name and e-mail', async (t) => {
  const { ask, fixtures, lastRequest } = signedIn(t);
  const { globex } = fixtures.organizations;
  const people = await ask(['risk', 'update', fixtures.risks.dataBreach, '--owner', '']);
  assert.ok(people.values.includes(fixtures.profiles.priya));
  assert.equal(people.candidates.find((c) => c.value === fixtures.profiles.priya).description,
    'Priya Raman <priya.raman@northwind.example>');
  for (const words of [['risk', 'create', '--owner', ''], ['finding', 'create', '--owner-id', ''],
    ['finding', 'update', fixtures.findings.accessReviews, '--owner-id', ''], ['soa', 'create', '--owner', ''],
    ['soa', 'update', fixtures.soas.iso, '--owner', '']]) {
    assert.deepEqual((await ask(words)).values.toSorted(), people.values.toSorted(), words.join(' '));
    assert.equal(lastRequest().body.variables.id, fixtures.organizationId);
  }
  // A create's --org picks whose people.
  await ask(['finding', 'create', '--org', globex, '--owner-id', '']);
  assert.equal(lastRequest().body.variables.id, globex);
});

test('without a stored organization, IDs come from nowhere and nothing is asked', async (t) => {
  const { ask, requests } = signedIn(t, '""');
  assert.deepEqual((await ask(['risk', 'view', ''])).values, []);
  assert.equal(requests().length, 0);
});

test('a failing platform offers nothing and says nothing', async (t) => {
  const { ask, platform, home: h } = signedIn(t);
  const faults = [
    { status: 500, body: 'oops' },
    { html: true },
    { errors: [{ message: 'A' }] },
    { destroy: true },
    // Longer than completion waits, shorter than the configured time limit.
    { delayMs: 5000 },
  ];
  for (const fault of faults) {
    platform.inject(fault);
    const r = await ask(['risk', 'view', '']);
    assert.deepEqual(r, { candidates: [], values: [], directive: NO_FILE_COMP }, JSON.stringify(fault));
  }
  h.writeConfig('hosts:\n    127.0.0.1:1:\n        token: t\n        organization: org\n');
  assert.deepEqual((await ask(['risk', 'view', ''])).values, []);
  assert.deepEqual((await ask(['risk', 'list', '--org', ''])).values, []);
});

test('completion prints a script per shell that calls the program back', async () => {
  const registrations = {
    bash: /^complete -F __vrn_complete vrn$/m,
    zsh: /^#compdef vrn$/m,
    fish: /^complete -c vrn -f -a '\(__vrn_complete\)'$/m,
    powershell: /^Register-ArgumentCompleter -Native -CommandName 'vrn' -ScriptBlock \{$/m,
  };
  for (const [shell, registration] of Object.entries(registrations)) {
    const r = await vrn(['completion', shell], { home: home.home });
    assert.equal(r.status, 0, shell);
    assert.equal(r.stderr, '', shell);
    assert.match(r.stdout, registration, shell);
    assert.match(r.stdout, /__complete/, shell);
  }
  for (const [shell, check] of [['bash', '-n'], ['zsh', '-n'], ['fish', '--no-execute']]) {
    const file = path.join(home.home, `script.${shell}`);
    fs.writeFileSync(file, (await vrn(['completion', shell], { home: home.home })).stdout);
    execFileSync(shell, [check, file], { cwd: home.home }); // throws on a syntax error
  }
  // PowerShell cannot run here: check the calls its script makes. It passes
  // the words before the cursor and the word at it, an empty one after a
  // blank, exactly as the other shells do.
  const ps = (await vrn(['completion', 'powershell'], { home: home.home })).stdout;
  assert.match(ps, /& \$program __complete @typed \$current 2>\$null/);
  assert.match(ps, /\$lines\[-1\] -notmatch '\^:\(\\d\+\)\$'/);
  assert.deepEqual((await complete(['completion', ''])).values, ['bash', 'zsh', 'fish', 'powershell']);
});

test('completion refuses a wrong argument count and unknown shells', async () => {
  const cases = [
    [[], 'Error: accepts 1 arg(s), received 0\n'],
    [['bash', 'zsh'], 'Error: accepts 1 arg(s), received 2\n'],
    [['tcsh'], 'Error: invalid argument "tcsh" for "vrn completion"\n'],
  ];
  for (const [args, stderr] of cases) {
    const r = await vrn(['completion', ...args], { home: home.home });
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, stderr);
  }
  const help = await vrn(['completion', '--help'], { home: home.home });
  assert.match(help.stdout, /^Generate shell completion scripts for vrn\.\n\nTo load completions:\n\nBash:\n  \$ source <\(vrn completion bash\)\n/);
  assert.match(help.stdout, /\nUsage:\n  vrn completion <shell>\n/);
});

test('a failed write of the script is an error', async () => {
  const r = await new Promise((resolve) => {
    const { spawn } = require('node:child_process');
    const out = fs.openSync('/dev/full', 'w');
    const child = spawn(VRN, ['completion', 'zsh'], { stdio: ['ignore', out, 'pipe'], env: { HOME: home.home } });
    let stderr = '';
    child.stderr.on('data', (d) => { stderr += d; });
    child.on('close', (status) => { fs.closeSync(out); resolve({ status, stderr }); });
  });
  assert.equal(r.status, 1);
  assert.match(r.stderr, /^Error: cannot write completion script: /);
});

test('varnuctl has the same completion command', async () => {
  const help = await run(VARNUCTL, ['--help'], { home: home.home });
  assert.match(help.stdout, /\n  completion +Generate shell completion scripts\n/);
  assert.deepEqual((await complete(['co'], VARNUCTL)).values, ['completion']);
  assert.deepEqual((await complete(['completion', ''], VARNUCTL)).values, ['bash', 'zsh', 'fish', 'powershell']);
  const r = await run(VARNUCTL, ['completion', 'fish'], { home: home.home });
  assert.match(r.stdout, /^complete -c varnuctl -f -a '\(__varnuctl_complete\)'$/m);
});

// ---------------------------------------------------------------------------
// Real shells in tmux.

// The last line of the screen that is not blank, without trailing blanks.
function lastLine(screen) {
  return screen.trimEnd().split('\n').at(-1).trimEnd();
}

class Shell {
  // `command` starts the shell, whose prompt is `prompt`. The screen is the
  // visible one only, which `clear` empties.
  constructor(command, env, prompt) {
    this.prompt = prompt;
    const assignments = Object.entries(env).map(([k, v]) => `${k}='${v}'`);
    this.pane = terminal.pane(home.home, { width: 200, height: 50, history: false,
      command: `env -i ${assignments.join(' ')} ${command}` });
  }

  screen() {
    return this.pane.screen();
  }

  // Resolves to the screen that passed the check.
  waitFor(what, check) {
    return this.pane.waitFor(what, () => {
      const screen = this.screen();
      return check(screen) && screen;
    });
  }

  // Runs a line and waits for a clean prompt.
  async exec(line) {
    this.pane.type(`${line}; clear`);
    this.pane.keys('Enter');
    await this.ready();
  }

  async ready() {
    await this.waitFor('a clean prompt', (s) => s.trim() === this.prompt.trim());
  }

  // Types the line, presses Tab, waits until the screen passes the check,
  // then drops the line.
  async tab(line, what, check) {
    this.pane.type(line);
    this.pane.keys('Tab');
    const screen = await this.waitFor(`${what} after "${line}<Tab>"`, check);
    this.pane.keys('C-c');
    // Keys typed before the shell has dropped the line would be added to it.
    await this.waitFor('the line dropped', (s) => lastLine(s) === this.prompt.trimEnd());
    this.pane.type('clear');
    this.pane.keys('Enter');
    await this.ready();
    return screen;
  }

  // Types the line, presses Tab and Enter, and waits until the screen passes
  // the check; then clears it.
  async accept(line, what, check) {
    this.pane.type(line);
    this.pane.keys('Tab');
    this.pane.keys('Enter');
    const screen = await this.waitFor(`${what} after "${line}<Tab><Enter>"`, check);
    await this.exec('clear');
    return screen;
  }

  kill() {
    this.pane.close();
  }
}

// What the shell listed: the screen without its command lines.
function listing(screen, prompt) {
  return screen.split('\n').filter((l) => !l.startsWith(prompt)).join('\n');
}

const hasWord = (text, word) => new RegExp(`(^|[\\s…(,=])${word.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}($|\\s)`, 'm').test(text);

function shellEnv(extra = {}) {
  return {
    PATH: `${path.join(prefix, 'bin')}:/usr/bin:/bin`,
    HOME: home.home,
    TERM: 'xterm-256color',
    LANG: 'C.UTF-8',
    XDG_DATA_DIRS: `${path.join(prefix, 'share')}:/usr/share`,
    XDG_CONFIG_HOME: path.join(home.home, '.config'),
    ...extra,
  };
}

// How each shell starts with the installed scripts, and with the script
// loaded as the completion command's help says.
const shells = {
  bash: {
    prompt: 'bash> ',
    // bash-completion loads share/bash-completion/completions/vrn from XDG_DATA_DIRS.
    installed: () => ['source /usr/share/bash-completion/bash_completion'],
    loaded: () => ['source <(vrn completion bash)'],
    start: () => ['bash --norc --noprofile', { PS1: 'bash> ' }],
    // Lists at the first Tab instead of ringing the bell.
    common: ["bind 'set show-all-if-ambiguous on'", "bind 'set bell-style none'"],
  },
  zsh: {
    prompt: 'zsh> ',
    installed: () => [`fpath=(${path.join(prefix, 'share/zsh/vendor-completions')} $fpath)`, 'autoload -U compinit',
      'compinit -u'],
    loaded: () => ['autoload -U compinit', 'compinit -u', 'source <(vrn completion zsh)'],
    start: () => ['zsh -f', { PS1: 'zsh> ' }],
    common: ['unsetopt list_ambiguous beep'],
  },
  fish: {
    prompt: 'fish> ',
    // fish reads share/fish/vendor_completions.d from XDG_DATA_DIRS.
    installed: () => [],
    loaded: () => ['vrn completion fish | source'],
    start: () => ['fish', {}],
    common: [],
  },
};

async function openShell(kind, how, env = {}) {
  const setup = shells[kind];
  const [command, start] = setup.start();
  const extra = { ...start, ...env };
  if (kind === 'fish') {
    // A private configuration whose prompt the test can recognize.
    const dir = path.join(home.home, '.config', 'fish');
    fs.mkdirSync(dir, { recursive: true });
    fs.writeFileSync(path.join(dir, 'config.fish'),
      "function fish_prompt; echo -n 'fish> '; end\nset -g fish_greeting\nset -g fish_autosuggestion_enabled 0\n");
  }
  const shell = new Shell(command, shellEnv(extra), setup.prompt);
  await shell.waitFor('the first prompt', (s) => s.includes(setup.prompt));
  await shell.exec('clear');
  for (const line of [...setup.common, ...setup[how]()]) await shell.exec(line);
  return shell;
}

// The cases every shell must pass.
async function shellCases(kind, shell) {
  const prompt = shells[kind].prompt;
  const listed = (words) => (s) => words.every((w) => hasWord(listing(s, prompt), w));
  // The command line as completed; a trailing blank is the space after a word.
  const lineIs = (text) => (s) => s.split('\n').some((l) => l.replace(/ +$/, ' ') === `${prompt}${text}`);
  const described = async (words) => {
    const { candidates } = await complete(words);
    return (s) => candidates.every(({ value, description }) =>
      listing(s, prompt).split('\n').some((l) => hasWord(l, value) && l.includes(description)));
  };

  await shell.tab('vrn co', 'config and completion', listed(['config', 'completion']));
  await shell.tab('vrn conf', 'config completed', lineIs('vrn config '));
  await shell.tab('vrn config ', 'the verbs with descriptions', await described(['config', '']));
  await shell.tab('vrn config get ', 'the keys', listed(['editor', 'browser', 'pager', 'prompt', 'http_timeout']));
  await shell.tab('vrn completion ', 'the four shells', listed(['bash', 'zsh', 'fish', 'powershell']));
  for (const command of ['', 'config get ', 'completion ', 'version ']) {
    await shell.tab(`vrn ${command}--no-`, 'the global flags', listed(['--no-color', '--no-interactive']));
  }
  await shell.tab('vrn ri', 'risk completed', lineIs('vrn risk '));
  await shell.tab('vrn risk ', 'the five verbs with descriptions', await described(['risk', '']));
  await shell.tab('vrn risk list --order-by ', 'the order fields',
    listed(['CREATED_AT', 'NAME', 'CATEGORY', 'TREATMENT', 'INHERENT_RISK_SCORE', 'RESIDUAL_RISK_SCORE']));
  await shell.tab('vrn risk list --no-', 'the global flags', listed(['--no-color', '--no-interactive']));
  await shell.tab('vrn webhook create --event MEETING_CREATED,', 'the event types',
    (s) => ['MEETING_UPDATED', 'MEETING_DELETED'].every((e) => listing(s, prompt).includes(e)));
}

for (const kind of Object.keys(shells)) {
  test(`${kind}: the installed script completes`, async (t) => {
    assertInstalled();
    assert.ok(fs.existsSync(path.join(prefix, 'bin', 'vrn')));
    const shell = await openShell(kind, 'installed');
    t.after(() => shell.kill());
    await shellCases(kind, shell);
  });

  test(`${kind}: record IDs complete with their names`, async (t) => {
    assertInstalled();
    const { platform, fixtures } = context(t);
    // The shells run with the file's HOME: signed in for this test only.
    home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n` +
      `        organization: ${fixtures.organizationId}\n`);
    t.after(() => fs.rmSync(home.configPath, { force: true }));
    const env = { SSL_CERT_FILE: platform.caFile };
    const shell = await openShell(kind, 'loaded', env);
    t.after(() => shell.kill());
    const prompt = shells[kind].prompt;
    // fish shortens long candidates that share a beginning to "…" and the rest.
    const shown = (line, value) => hasWord(line, value) ||
      line.split(/\s+/).some((w) => w.startsWith('…') && w.length > 4 && value.endsWith(w.slice(1)));
    for (const words of [['risk', 'view', ''], ['soa', 'statement', 'list', '']]) {
      const { candidates } = await complete(words, VRN, { home: home.home, env });
      assert.ok(candidates.length > 1, words.join(' '));
      await shell.tab(`vrn ${words.join(' ')}`, 'the IDs with their names', (s) => candidates.every(({ value, description }) =>
        listing(s, prompt).split('\n').some((l) => shown(l, value) && l.includes(description))));
    }
    const { globex } = fixtures.organizations;
    await shell.tab(`vrn risk list --org ${uniquePrefix(globex, Object.values(fixtures.organizations))}`,
      'the organization completed',
      (s) => s.split('\n').some((l) => l.replace(/ +$/, ' ') === `${prompt}vrn risk list --org ${globex} `));
  });

  test(`${kind}: the script loaded from vrn completion ${kind} completes`, async (t) => {
    assertInstalled();
    const shell = await openShell(kind, 'loaded');
    t.after(() => shell.kill());
    const prompt = shells[kind].prompt;
    await shell.tab('vrn completion ', 'the four shells',
      (s) => ['bash', 'zsh', 'fish', 'powershell'].every((w) => hasWord(listing(s, prompt), w)));
  });
}

// Text that every shell would interpret, without a blank (a host name has
// none): command substitution both ways, quotes, a glob and a backslash.
const HOSTILE = '$(touch${IFS}PWNED)`touch${IFS}PWNED`\'a\'"b"*\\c';

// A fresh folder for the shell to work in, where PWNED would appear.
async function workIn(t, shell) {
  const dir = fs.mkdtempSync(path.join(home.home, 'work-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  await shell.exec(`cd ${dir}`);
  return dir;
}

for (const kind of Object.keys(shells)) {
  test(`${kind}: a candidate goes in as one word the shell takes literally`, async (t) => {
    assertInstalled();
    const shell = await openShell(kind, 'loaded');
    t.after(() => shell.kill());
    t.after(() => fs.rmSync(home.configPath, { force: true }));
    const dir = await workIn(t, shell);
    // A stored host is offered as the file holds it: Tab inserts it, Enter
    // runs the logout, which finds the host only if it came through unchanged.
    for (const opened of ['', "'", '"']) {
      home.writeConfig(`hosts:\n    '${HOSTILE.replace(/'/g, "''")}':\n        token: t\n        organization: ""\n`);
      await shell.accept(`vrn auth logout --hostname ${opened}`, 'the host logged out of',
        (s) => s.includes(`Logged out of ${HOSTILE}`));
      assert.ok(!fs.existsSync(path.join(dir, 'PWNED')), `${kind}, after ${opened || 'no quote'}`);
    }
  });

  test(`${kind}: a platform ID that a shell would run is never offered`, async (t) => {
    assertInstalled();
    const { platform, fixtures } = context(t);
    // An organization of the viewer's with two risks: one whose ID is a
    // command, and one that can be offered.
    const { globex } = fixtures.organizations;
    addRisk(platform, fixtures, '$(touch${IFS}PWNED)', 'Hostile', globex);
    addRisk(platform, fixtures, 'gid://varnu/Risk/42', 'Vendor lock-in', globex);
    home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n` +
      `        organization: ${globex}\n`);
    t.after(() => fs.rmSync(home.configPath, { force: true }));
    const shell = await openShell(kind, 'loaded', { SSL_CERT_FILE: platform.caFile });
    t.after(() => shell.kill());
    const dir = await workIn(t, shell);
    // The only candidate is completed and accepted: the risk is shown.
    await shell.accept('vrn risk view ', 'the risk shown', (s) => /^ID: +gid:\/\/varnu\/Risk\/42 *$/m.test(s));
    assert.ok(!fs.existsSync(path.join(dir, 'PWNED')));
  });
}

test('bash without the bash-completion package', async (t) => {
  assertInstalled();
  const shell = new Shell('bash --norc --noprofile', shellEnv({ PS1: 'bash> ' }), 'bash> ');
  t.after(() => shell.kill());
  await shell.waitFor('the first prompt', (s) => s.includes('bash> '));
  await shell.exec('clear');
  for (const line of shells.bash.common) await shell.exec(line);
  await shell.exec('source <(vrn completion bash)');
  const prompt = 'bash> ';
  await shell.tab('vrn config get ', 'the keys',
    (s) => ['editor', 'http_timeout'].every((w) => hasWord(listing(s, prompt), w)));
  await shell.tab('vrn config --no-c', 'the flag completed',
    (s) => s.split('\n').some((l) => l.replace(/ +$/, ' ') === `${prompt}vrn config --no-color `));
});

test('the installed tree holds the programs and the scripts', () => {
  assertInstalled();
  for (const program of ['vrn', 'varnuctl']) {
    assert.ok(fs.existsSync(path.join(prefix, 'bin', program)), program);
    const scripts = {
      [`share/bash-completion/completions/${program}`]: `complete -F __${program}_complete ${program}`,
      [`share/zsh/vendor-completions/_${program}`]: `#compdef ${program}`,
      [`share/fish/vendor_completions.d/${program}.fish`]: `complete -c ${program} -f -a '(__${program}_complete)'`,
    };
    for (const [file, registration] of Object.entries(scripts)) {
      const text = fs.readFileSync(path.join(prefix, file), 'utf8');
      assert.ok(text.split('\n').includes(registration), file);
    }
  }
});
