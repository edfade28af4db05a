'use strict';
// `vrn auth login/logout/status/switch` against a configuration file in a temporary
// HOME, in scripts and at a real terminal, and what the local platform's
// refusal of a request without a token says. No session bus is in reach
// here, so tokens go to the file, with a warning; auth_keyring.test.js
// covers the system keyring.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { vrn, tempHome } = require('./lib/harness');
const { useTmux, assertCooked } = require('./lib/tmux');
const { usePlatform } = require('./lib/platform');

const DEFAULT_HOST = process.env.VRN_DEFAULT_HOST || 'app.varnu.com';
const terminal = useTmux(test);
const context = usePlatform(test);

function setup(t) {
  const home = tempHome();
  t.after(home.cleanup);
  const run = (args, options = {}) => vrn(args, { home: home.home, ...options });
  return { home, run };
}

// The file as the store writes it, hosts in byte order.
function configText(active, hosts) {
  // The writer quotes an address with a port (the local platform's host).
  const quoted = (name) => (/^[\d.]+:\d+$/.test(name) ? `"${name}"` : name);
  const lines = [];
  if (active) lines.push(`active_host: ${quoted(active)}`);
  if (Object.keys(hosts).length === 0) return [...lines, 'hosts: {}', ''].join('\n');
  lines.push('hosts:');
  const byName = ([a], [b]) => (a < b ? -1 : a > b ? 1 : 0);
  for (const [name, [token, org]] of Object.entries(hosts).sort(byName)) {
    lines.push(`    ${quoted(name)}:`, `        token: ${token || '""'}`, `        organization: ${org || '""'}`);
  }
  return [...lines, ''].join('\n');
}

const noKeyring = (home) => `Warning: no system keyring available; storing the token in ${home.configPath}\n`;

test('help texts and examples name the default host', async (t) => {
  const { run } = setup(t);
  let r = await run(['auth', 'login', '--help']);
  assert.equal(r.status, 0);
  assert.ok(r.stdout.startsWith([
    'Authenticate with a Varnu host',
    '',
    'Usage:',
    '  vrn auth login [flags]',
    '',
    'Examples:',
    '  # Interactive login (prompts for hostname, token, and org)',
    '  vrn auth login',
    '',
    '  # Non-interactive login',
    `  vrn auth login --hostname ${DEFAULT_HOST} --token <token> --org <org-id>`,
    '',
    'Flags:',
    '',
  ].join('\n')), r.stdout);
  assert.ok(r.stdout.includes(`      --hostname string    Varnu hostname (default: ${DEFAULT_HOST})\n`), r.stdout);
  assert.match(r.stdout, /\n {6}--org string {9}Default organization ID\n {6}--token string {7}API token\n/);

  r = await run(['auth', 'logout', '--help']);
  assert.ok(r.stdout.includes([
    'Examples:',
    '  # Log out of the active host',
    '  vrn auth logout',
    '',
    '  # Log out of a specific host',
    `  vrn auth logout --hostname ${DEFAULT_HOST}`,
    '',
    'Flags:',
    '  -h, --help              help for logout',
    '      --hostname string   Varnu hostname to log out of',
    '',
  ].join('\n')), r.stdout);

  r = await run(['auth', 'status', '--help']);
  assert.ok(r.stdout.startsWith('View authentication status\n\nUsage:\n  vrn auth status [flags]\n\nExamples:\n'
    + '  # Show all configured hosts and their authentication status\n  vrn auth status\n\n'), r.stdout);

  r = await run(['auth', 'switch', '--help']);
  assert.ok(r.stdout.includes([
    'Usage:',
    '  vrn auth switch [flags]',
    '',
    'Examples:',
    '  # Choose the active host from the stored ones',
    '  vrn auth switch',
    '',
    '  # Make another stored host the active one',
    `  vrn auth switch --hostname ${DEFAULT_HOST}`,
    '',
    '  # Change the default organization of the active host',
    '  vrn auth switch --org <org-id>',
    '',
    'Flags:',
    '  -h, --help              help for switch',
    '      --hostname string   Stored Varnu hostname to switch to',
    '      --org string        Default organization ID for the host',
    '',
  ].join('\n')), r.stdout);

  r = await run(['auth']);
  assert.equal(r.status, 0);
  assert.match(r.stdout, /^Authenticate vrn with Varnu\n[\s\S]*\n {2}login {7}Authenticate with a Varnu host\n {2}logout {6}Log out of a Varnu host\n {2}status {6}View authentication status\n {2}switch {6}Switch the active host or its default organization\n/);
});

test('login in a script stores the token under the default host and makes it active', async (t) => {
  const { home, run } = setup(t);
  let r = await run(['auth', 'login', '--token', 'tok-1']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, '');
  assert.equal(r.stderr, `${noKeyring(home)}Logged in to ${DEFAULT_HOST}\n`);
  assert.equal(home.readConfig(), configText(DEFAULT_HOST, { [DEFAULT_HOST]: ['tok-1', ''] }));
  assert.equal(fs.statSync(home.configPath).mode & 0o777, 0o600);

  // --insecure-storage chooses the file on purpose: no warning.
  r = await run(['auth', 'login', '--hostname', 'b.example.com', '--token', 'tok-2', '--org', 'org-b', '--insecure-storage']);
  assert.equal(r.stderr, 'Logged in to b.example.com\n');
  assert.equal(home.readConfig(), configText('b.example.com', {
    [DEFAULT_HOST]: ['tok-1', ''], 'b.example.com': ['tok-2', 'org-b'],
  }));

  // A new login replaces the entry whole: no --org empties the organization.
  r = await run(['auth', 'login', '--hostname', 'b.example.com', '--token', 'tok-3', '--insecure-storage']);
  assert.equal(r.status, 0);
  assert.equal(home.readConfig(), configText('b.example.com', {
    [DEFAULT_HOST]: ['tok-1', ''], 'b.example.com': ['tok-3', ''],
  }));
});

test('a host typed with a scheme is stored as typed and found under its bare name', async (t) => {
  const { home, run } = setup(t);
  home.writeConfig(configText('', { 'c.example.com': ['old-token', 'org-old'] }));
  let r = await run(['auth', 'login', '--hostname', 'HTTPS://c.example.com:8443//', '--token', 'tok-4', '--insecure-storage']);
  assert.equal(r.stderr, 'Logged in to HTTPS://c.example.com:8443//\n');
  r = await run(['auth', 'login', '--hostname', 'https://c.example.com/', '--token', 'tok-5', '--insecure-storage']);
  assert.equal(r.status, 0);
  // The entry under the bare name would lose to the new one at the next
  // load; it is gone already, and its token with it.
  assert.equal(home.readConfig(), configText('https://c.example.com/', {
    'c.example.com:8443': ['tok-4', ''], 'https://c.example.com/': ['tok-5', ''],
  }));
  r = await run(['auth', 'status']);
  assert.equal(r.stdout, 'c.example.com (active)\n  Token: set\nc.example.com:8443\n  Token: set\n');
  r = await run(['browse', '--no-browser']);
  assert.equal(r.stdout, 'https://c.example.com\n');
});

test('a host that names more than a host is refused, its password masked', async (t) => {
  const { home, run } = setup(t);
  const refused = [
    ['c.example.com/app', '"c.example.com/app"'],
    ['https://c.example.com/app/', '"https://c.example.com/app/"'],
    ['https://c.example.com/?x=1', '"https://c.example.com/?x=1"'],
    ['c.example.com#x', '"c.example.com#x"'],
    ['https://alice:S3cretPW@c.example.com/x', '"https://alice:****@c.example.com/x"'],
    ['alice@c.example.com', '"alice@c.example.com"'],
    [' c.example.com', '" c.example.com"'],
    ['c.example.com\t', '"c.example.com\\t"'],
  ];
  for (const [host, shown] of refused) {
    const r = await run(['auth', 'login', '--hostname', host, '--token', 'tok', '--insecure-storage']);
    assert.equal(r.status, 1, host);
    assert.equal(r.stderr, `Error: not a host name: ${shown}\n`, host);
    for (const args of [['browse', '-n'], ['api', 'query { viewer { id } }']]) {
      const used = await run(args, { env: { VARNU_HOST: host, VARNU_TOKEN: 'tok' } });
      assert.equal(used.status, 1, `${host}: ${args[0]}`);
      assert.equal(used.stderr, `Error: not a host name: ${shown}\n`, `${host}: ${args[0]}`);
    }
  }
  assert.doesNotMatch(JSON.stringify(refused.map(([, shown]) => shown)), /S3cretPW/);
  assert.equal(fs.existsSync(home.configPath), false);

  // Stored by hand: the file loads, the host is refused when used, and
  // logout by name removes it.
  home.writeConfig(configText('bad.example.com/x', { 'bad.example.com/x': ['tb', 'o'], 'good.example.com': ['tg', ''] }));
  let r = await run(['browse', '-n']);
  assert.equal(r.stderr, 'Error: not a host name: "bad.example.com/x"\n');
  r = await run(['auth', 'logout', '--hostname', 'bad.example.com/x']);
  assert.equal(r.stderr, 'Logged out of bad.example.com/x\n');
  r = await run(['browse', '-n']);
  assert.equal(r.stdout, 'https://good.example.com\n');
});

test('the lines that name a stored host or a value show its control characters visibly', async (t) => {
  const { home, run } = setup(t);
  home.writeConfig('hosts:\n    "h\\e]0;pwned\\a.example":\n        token: t\n        organization: ""\n');
  let r = await run(['auth', 'logout', '--hostname', 'h\x1b]0;pwned\x07.example']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, 'Logged out of h^[]0;pwned^G.example\n');
  r = await run(['config', 'set', 'editor', 'vi\x1b[2J']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, 'Set editor to vi^[[2J\n');
});

test('--with-token reads the first line of standard input, trimmed', async (t) => {
  const { home, run } = setup(t);
  const r = await run(['auth', 'login', '--with-token', '--hostname', 'd.example.com', '--org', 'o'],
    { input: ' \ttok-6 secret \r\nsecond line\n' });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stderr, `${noKeyring(home)}Logged in to d.example.com\n`);
  assert.equal(home.readConfig(), configText('d.example.com', { 'd.example.com': ['tok-6 secret', 'o'] }));
});

test('login failures store nothing', async (t) => {
  const { home, run } = setup(t);
  const cases = [
    [['auth', 'login'], '', 'token is required; pass --token or run interactively'],
    [['auth', 'login', '--hostname', 'e.example.com', '--org', 'o'], '', 'token is required; pass --token or run interactively'],
    [['auth', 'login', '--with-token'], '', 'token is required; pass --token or run interactively'],
    [['auth', 'login', '--with-token'], ' \t\n tok-7\n', 'token is required; pass --token or run interactively'],
    [['auth', 'login', '--with-token', '--token', 'tok-8'], 'tok-9\n', 'specify only one of --token or --with-token'],
  ];
  for (const [args, input, message] of cases) {
    const r = await run(args, { input });
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }
  assert.equal(fs.existsSync(home.configPath), false);

  home.writeConfig('hosts: [a, b]\n');
  const r = await run(['auth', 'login', '--token', 'tok']);
  assert.match(r.stderr, /^Error: cannot parse config file: /);
  assert.equal(home.readConfig(), 'hosts: [a, b]\n');
});

test('a token holding control characters is refused before anything is stored', async (t) => {
  const { home, run } = setup(t);
  const withToken = ['auth', 'login', '--with-token', '--hostname', 'l.example.com'];
  const cases = [
    [['auth', 'login', '--token', 'tok\x1b[31m'], undefined],
    [['auth', 'login', '--token', 'tok\x7f'], undefined],
    [['auth', 'login', '--token', 'tok\u009b31m'], undefined],
    [['auth', 'login', '--token', 'tok\tab'], undefined],
    [['auth', 'login', '--token', 'tok\nHost: evil'], undefined],
    [withToken, 'tok\x00en\n'],
    [withToken, 'tok\ren\r\n'],
  ];
  for (const [args, input] of cases) {
    const r = await run(args, { input });
    assert.equal(r.status, 1, JSON.stringify(args));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, 'Error: token contains control characters\n', JSON.stringify(args));
  }
  assert.equal(fs.existsSync(home.configPath), false);

  // Latin letters beyond ASCII are no controls.
  const r = await run(['auth', 'login', '--token', 'tok-\u00e9\u00a0', '--insecure-storage']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(home.readConfig(), configText(DEFAULT_HOST, { [DEFAULT_HOST]: ['tok-\u00e9\u00a0', ''] }));
});

test('logout in a script leaves the active host, then no host is active', async (t) => {
  const { home, run } = setup(t);
  home.writeConfig(configText('b.example.com', { 'a.example.com': ['ta', 'org-a'], 'b.example.com': ['tb', ''] }));
  let r = await run(['auth', 'logout']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, '');
  assert.equal(r.stderr, 'Logged out of b.example.com\n');
  assert.equal(home.readConfig(), configText('', { 'a.example.com': ['ta', 'org-a'] }));
  // Commands fall back to the remaining host.
  r = await run(['browse', '--no-browser']);
  assert.equal(r.stdout, 'https://a.example.com/organizations/org-a\n');
  r = await run(['auth', 'logout', '--hostname', 'a.example.com']);
  assert.equal(r.stderr, 'Logged out of a.example.com\n');
  assert.equal(home.readConfig(), configText('', {}));
});

test('logout with VARNU_HOST leaves that host', async (t) => {
  const { home, run } = setup(t);
  home.writeConfig(configText('b.example.com', { 'a.example.com': ['ta', ''], 'b.example.com': ['tb', ''] }));
  const r = await run(['auth', 'logout'], { env: { VARNU_HOST: 'https://a.example.com/' } });
  assert.equal(r.stderr, 'Logged out of a.example.com\n');
  assert.equal(home.readConfig(), configText('b.example.com', { 'b.example.com': ['tb', ''] }));
});

test('logout failures leave the file as it was', async (t) => {
  const { home, run } = setup(t);
  let r = await run(['auth', 'logout']);
  assert.equal(r.stderr, "Error: not logged in; run 'vrn auth login' first\n");
  r = await run(['auth', 'logout'], { env: { VARNU_TOKEN: 'tok' } });
  assert.equal(r.stderr, "Error: VARNU_TOKEN is set but no host configured; run 'vrn auth login' first\n");
  assert.equal(fs.existsSync(home.configPath), false);

  // Stored names are normalised on load, so the name as typed at login no
  // longer matches.
  const text = configText('https://f.example.com/app', { 'https://f.example.com/app': ['tf', ''] });
  home.writeConfig(text);
  for (const name of ['https://f.example.com/app', 'F.example.com', 'g.example.com']) {
    r = await run(['auth', 'logout', '--hostname', name]);
    assert.equal(r.status, 1);
    assert.equal(r.stderr, `Error: not logged in to ${name}\n`);
  }
  assert.equal(home.readConfig(), text);
});

test('status lists the stored hosts and never a token', async (t) => {
  const { home, run } = setup(t);
  let r = await run(['auth', 'status']);
  assert.equal(r.status, 0);
  assert.equal(r.stdout, 'You are not logged in to any Varnu hosts.\n');
  assert.equal(r.stderr, '');
  assert.equal(fs.existsSync(home.configDir), false);

  home.writeConfig(configText('h.example.com', { 'h.example.com': ['secret-token-h', ''] }));
  r = await run(['auth', 'status']);
  assert.equal(r.stdout, 'h.example.com (active)\n  Token: set\n');

  home.writeConfig(configText('gone.example.com', {
    'h.example.com': ['secret-token-h', 'org-h'], 'i.example.com': ['', ''],
  }));
  // The environment's host and token play no part.
  r = await run(['auth', 'status'], { env: { VARNU_HOST: 'i.example.com', VARNU_TOKEN: 'env-token' } });
  assert.equal(r.status, 0);
  assert.equal(r.stdout, 'h.example.com\n  Token: set\n  Organization: org-h\ni.example.com\n  Token: not set\n');
  assert.equal(r.stderr, '');
  assert.doesNotMatch(r.stdout + r.stderr, /secret|env-token/);
});

test('switch changes the active host, a host\'s organization or both, and sends nothing', async (t) => {
  const { home, run, platform } = context(t);
  const p = platform.host;
  const token = platform.tokens.full;
  const stored = { [p]: [token, 'org-p'], 'b.example.com': ['tb', ''] };
  const cases = [
    // [arguments, environment, active host before, standard error, active host and hosts after]
    [['--hostname', 'b.example.com'], {}, p, 'Switched to b.example.com\n', 'b.example.com', stored],
    // Typed as at sign-in: found under the stored name.
    [['--hostname', 'https://b.example.com/'], {}, p, 'Switched to b.example.com\n', 'b.example.com', stored],
    [['--hostname', p], {}, 'b.example.com', `Switched to ${p}\n`, p, stored],
    [['--org', 'org-2'], {}, p, `Default organization of ${p} set to org-2\n`, p, { ...stored, [p]: [token, 'org-2'] }],
    // The organization is taken as given: nothing asks the platform.
    [['--org', 'no such org'], {}, 'b.example.com', 'Default organization of b.example.com set to no such org\n',
      'b.example.com', { ...stored, 'b.example.com': ['tb', 'no such org'] }],
    [['--hostname', 'b.example.com', '--org', 'org-b'], {}, p,
      'Switched to b.example.com\nDefault organization of b.example.com set to org-b\n',
      'b.example.com', { ...stored, 'b.example.com': ['tb', 'org-b'] }],
    // Without --hostname, the host commands use: the first when none is
    // active, VARNU_HOST's when set; neither becomes the active host.
    [['--org', 'org-1'], {}, '', `Default organization of ${p} set to org-1\n`, '', { ...stored, [p]: [token, 'org-1'] }],
    [['--org', 'org-b'], { VARNU_HOST: 'https://b.example.com' }, p,
      'Default organization of b.example.com set to org-b\n', p, { ...stored, 'b.example.com': ['tb', 'org-b'] }],
  ];
  for (const [args, env, before, stderr, active, hosts] of cases) {
    const what = `${args.join(' ')} ${JSON.stringify(env)}`;
    home.writeConfig(configText(before, stored));
    const r = await run(['auth', 'switch', ...args], { signIn: false, env });
    assert.equal(r.status, 0, `${what}: ${r.stderr}`);
    assert.equal(r.stdout, '', what);
    assert.equal(r.stderr, stderr, what);
    assert.equal(home.readConfig(), configText(active, hosts), what);
  }
  assert.deepEqual(platform.requests, []);

  // Commands then use the new host and organization.
  home.writeConfig(configText(p, stored));
  await run(['auth', 'switch', '--hostname', 'b.example.com', '--org', 'org-b'], { signIn: false });
  let r = await run(['browse', '--no-browser'], { signIn: false });
  assert.equal(r.stdout, 'https://b.example.com/organizations/org-b\n');
  r = await run(['auth', 'status'], { signIn: false });
  assert.equal(r.stdout, `${p}\n  Token: set\n  Organization: org-p\nb.example.com (active)\n  Token: set\n  Organization: org-b\n`);

  // What this version does not know stays in the file.
  home.writeConfig('future: 1\nhosts:\n    b.example.com:\n        token: tb\n        organization: ""\n        region: eu\n');
  r = await run(['auth', 'switch', '--org', 'o'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.match(home.readConfig(), /^future: 1$/m);
  assert.match(home.readConfig(), /^ {8}region: eu$/m);
});

test('switch failures come in the order of the checks and leave the file as it was', async (t) => {
  const { home, run } = setup(t);
  const needs = 'at least one of --hostname or --org is required when not running interactively';
  // Each case fails its check and every later one too. Without a file first,
  // then with one that any save would rewrite (its comment goes).
  const withoutFile = [
    [['extra', '--org', ''], {}, 'unknown command "extra" for "vrn auth switch"'],
    [['--org', '', '--hostname', 'c.example.com/x'], {}, 'organization ID must not be empty'],
    [[], {}, needs],
    [['--hostname', 'c.example.com/x'], {}, 'not a host name: "c.example.com/x"'],
    [['--hostname', 'c.example.com'], {}, 'not logged in to c.example.com'],
    [['--org', 'o'], {}, "not logged in; run 'vrn auth login' first"],
    [['--org', 'o'], { VARNU_TOKEN: 'tok' }, "VARNU_TOKEN is set but no host configured; run 'vrn auth login' first"],
  ];
  const text = `# mine\n${configText('a.example.com', { 'a.example.com': ['ta', 'org-a'], 'bad.example.com/x': ['tx', ''] })}`;
  const withFile = [
    [[], {}, needs],
    [['--hostname', 'bad.example.com/x'], {}, 'not a host name: "bad.example.com/x"'],
    [['--hostname', 'c.example.com'], {}, 'not logged in to c.example.com'],
    // Host names differ by letter case.
    [['--hostname', 'A.example.com', '--org', 'o'], {}, 'not logged in to A.example.com'],
    [['--org', 'o'], { VARNU_HOST: 'c.example.com' }, 'not logged in to c.example.com'],
  ];
  for (const [cases, file] of [[withoutFile, null], [withFile, text]]) {
    if (file !== null) home.writeConfig(file);
    for (const [args, env, message] of cases) {
      const r = await run(['auth', 'switch', ...args], { env });
      assert.equal(r.status, 1, args.join(' '));
      assert.equal(r.stdout, '', args.join(' '));
      assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
      assert.equal(home.readConfig(), file, args.join(' '));
    }
  }
});

test('interactive login: an empty host answer takes the default host, the token stays hidden', async (t) => {
  const { home } = setup(t);
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  pane.vrn('auth', 'login');
  await pane.waitForScreen('Varnu hostname');
  await pane.waitForScreen(`> ${DEFAULT_HOST}`);
  pane.keys('Enter');
  await pane.waitForScreen('API token');
  pane.type('s3cr3t-t0ken');
  await pane.waitForScreen('> ************');
  assert.doesNotMatch(pane.screen(), /s3cr3t/);
  pane.keys('Enter');
  await pane.waitForScreen('Default organization ID');
  await pane.waitForScreen('> optional');
  pane.type('org-7');
  pane.keys('Enter');
  const { status, stty } = await pane.result();
  assert.equal(status, 0);
  assertCooked(stty);
  const screen = pane.screen();
  assert.match(screen, /^Varnu hostname$/m);
  assert.match(screen, /^API token: \*{8}$/m);
  assert.match(screen, /^Default organization ID: org-7$/m);
  assert.ok(screen.includes(`Logged in to ${DEFAULT_HOST}\n`), screen);
  assert.doesNotMatch(screen, /s3cr3t/);
  assert.equal(home.readConfig(), configText(DEFAULT_HOST, { [DEFAULT_HOST]: ['s3cr3t-t0ken', 'org-7'] }));
});

test('interactive login asks only for what the flags left out; an empty token fails', async (t) => {
  const { home } = setup(t);
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  pane.vrn('auth', 'login', '--hostname', 'j.example.com', '--org', 'o');
  await pane.waitForScreen('API token');
  assert.doesNotMatch(pane.screen(), /Varnu hostname|Default organization ID/);
  pane.keys('Enter');
  const { status } = await pane.result();
  assert.equal(status, 1);
  await pane.waitForScreen('Error: token is required; pass --token or run interactively');
  assert.doesNotMatch(pane.screen(), /Default organization ID/);
  assert.equal(fs.existsSync(home.configPath), false);
});

test('interactive login refuses a host that is none before it asks for the token', async (t) => {
  const { home } = setup(t);
  for (const args of [[], ['--hostname', 'j.example.com/app']]) {
    const pane = terminal.pane(home.home);
    t.after(() => pane.close());
    pane.vrn('auth', 'login', ...args);
    if (args.length === 0) {
      await pane.waitForScreen('Varnu hostname');
      pane.type('https://me:pw@j.example.com');
      pane.keys('Enter');
    }
    const { status } = await pane.result();
    assert.equal(status, 1, pane.screen());
    const shown = args.length === 0 ? '"https://me:****@j.example.com"' : '"j.example.com/app"';
    await pane.waitForScreen(`Error: not a host name: ${shown}`);
    assert.doesNotMatch(pane.screen(), /API token/);
  }
  assert.equal(fs.existsSync(home.configPath), false);
});

test('Ctrl+C at any login prompt aborts, stores nothing and restores the terminal', async (t) => {
  // The screen to wait for and the keys to answer with, for the prompts
  // before the one interrupted.
  const answers = [
    ['Varnu hostname', 'Enter'],
    ['API token', '-l', 'tok-c'],
    ['> *****', 'Enter'],
  ];
  const titles = ['Varnu hostname', 'API token', 'Default organization ID'];
  const before = [0, 1, 3];
  for (let i = 0; i < titles.length; i++) {
    const { home } = setup(t);
    const pane = terminal.pane(home.home);
    pane.vrn('auth', 'login');
    for (const [screen, ...keys] of answers.slice(0, before[i])) {
      await pane.waitForScreen(screen);
      pane.keys(...keys);
    }
    await pane.waitForScreen(titles[i]);
    pane.keys('C-c');
    const { status, stty } = await pane.result();
    assert.equal(status, 1, titles[i]);
    await pane.waitForScreen('Error: user aborted');
    assertCooked(stty);
    assert.equal(fs.existsSync(home.configPath), false, titles[i]);
    pane.close();
  }
});

// Ctrl+C at the host choice of `vrn auth <verb>` (B.example.com offered
// first) fails as "user aborted", leaves the terminal cooked and the file as
// it was.
async function assertCancellingChangesNothing(t, home, verb) {
  const text = home.readConfig();
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  pane.vrn('auth', verb);
  await pane.waitForScreen('> B.example.com');
  pane.keys('C-c');
  const cancelled = await pane.result();
  assert.equal(cancelled.status, 1);
  await pane.waitForScreen('Error: user aborted');
  assertCooked(cancelled.stty);
  assert.equal(home.readConfig(), text);
}

test('interactive logout with two hosts offers them sorted and leaves the chosen one', async (t) => {
  const { home } = setup(t);
  home.writeConfig(configText('b.example.com', { 'B.example.com': ['tB', ''], 'a.example.com': ['ta', ''], 'b.example.com': ['tb', ''] }));
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  pane.vrn('auth', 'logout');
  await pane.waitForScreen('Select a host to log out of');
  // Byte order: upper case first; the first option is highlighted.
  await pane.waitForScreen('> B.example.com\n  a.example.com\n  b.example.com\n');
  pane.keys('Down');
  await pane.waitForScreen('> a.example.com');
  pane.keys('Enter');
  const { status } = await pane.result();
  assert.equal(status, 0);
  await pane.waitForScreen('Logged out of a.example.com');
  assert.match(pane.screen(), /^Select a host to log out of: a\.example\.com$/m);
  assert.equal(home.readConfig(), configText('b.example.com', { 'B.example.com': ['tB', ''], 'b.example.com': ['tb', ''] }));

  await assertCancellingChangesNothing(t, home, 'logout');
});

test('interactive switch offers the stored hosts, the active one marked', async (t) => {
  const { home } = setup(t);
  const hosts = { 'B.example.com': ['tB', ''], 'a.example.com': ['ta', 'org-a'], 'b.example.com': ['tb', ''] };
  home.writeConfig(configText('b.example.com', hosts));
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  pane.vrn('auth', 'switch');
  await pane.waitForScreen('Select a host to switch to');
  await pane.waitForScreen('> B.example.com\n  a.example.com\n  b.example.com (active)\n');
  pane.keys('Down');
  await pane.waitForScreen('> a.example.com');
  pane.keys('Enter');
  const { status, stty } = await pane.result();
  assert.equal(status, 0, pane.screen());
  assertCooked(stty);
  await pane.waitForScreen('Switched to a.example.com');
  assert.match(pane.screen(), /^Select a host to switch to: a\.example\.com$/m);
  assert.equal(home.readConfig(), configText('a.example.com', hosts));

  // A flag given, nothing is asked.
  const flagged = terminal.pane(home.home);
  t.after(() => flagged.close());
  flagged.vrn('auth', 'switch', '--org', 'org-9');
  assert.equal((await flagged.result()).status, 0, flagged.screen());
  await flagged.waitForScreen('Default organization of a.example.com set to org-9');
  assert.doesNotMatch(flagged.screen(), /Select a host/);
  const text = configText('a.example.com', { ...hosts, 'a.example.com': ['ta', 'org-9'] });
  assert.equal(home.readConfig(), text);

  await assertCancellingChangesNothing(t, home, 'switch');
});

test('interactive switch with nothing stored fails without asking', async (t) => {
  const { home } = setup(t);
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  pane.vrn('auth', 'switch');
  assert.equal((await pane.result()).status, 1);
  await pane.waitForScreen("Error: not logged in; run 'vrn auth login' first");
  assert.doesNotMatch(pane.screen(), /Select a host/);
  assert.equal(fs.existsSync(home.configPath), false);
});

test('status on a terminal shows the host line bold', async (t) => {
  const { home } = setup(t);
  home.writeConfig(configText('k.example.com', { 'k.example.com': ['tk', ''] }));
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  pane.vrn('auth', 'status');
  await pane.waitForScreen('  Token: set');
  assert.match(pane.screen({ escapes: true }), /\x1b\[1m(\x1b\[[0-9;]*m)*k\.example\.com \(active\)/);
});

test('a 401 to a request without a token says how to store one', async (t) => {
  const { run, platform, fixtures, home, requests } = context(t);
  const view = ['framework', 'view', fixtures.frameworks.iso27001];
  const noToken = `Error: authentication failed (HTTP 401): no token stored for ${platform.host}; `
    + `run 'vrn auth login --hostname ${platform.host}' or set VARNU_TOKEN\n`;
  let r = await run(view, { signIn: false, env: { VARNU_HOST: platform.host } });
  assert.equal(r.status, 1);
  assert.equal(r.stderr, noToken);
  assert.equal(requests().length, 1);
  // Stored without a token: the same.
  home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ""\n`);
  r = await run(view, { signIn: false });
  assert.equal(r.stderr, noToken);
  // A token that was sent and refused is another matter.
  r = await run(view, { env: { VARNU_TOKEN: 'wrong' } });
  assert.equal(r.stderr, "Error: authentication failed (HTTP 401): token may be invalid or expired, try 'vrn auth login'\n");
});
