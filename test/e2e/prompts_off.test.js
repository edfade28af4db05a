'use strict';
// A value vrn would have asked for, with prompts off: the Error line as
// scripts know it and, for a person at a terminal, one line more that names
// what turned the prompts off.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform, signedInEnv } = require('./lib/platform');
const { VRN, run: runProgram } = require('./lib/harness');

const context = usePlatform(test);

// util-linux `script` gives vrn a terminal for its standard input, output
// and error, and ends its input at once; both outputs show as one.
function atTerminal({ home, platform }, args, env = {}) {
  const command = [VRN, ...args].map((w) => `'${w}'`).join(' ');
  return runProgram('script', ['-qec', command, '/dev/null'], {
    home: home.home,
    env: { ...signedInEnv(platform), ...env },
    input: '',
  }).then((r) => ({ status: r.status, screen: r.stdout.replace(/\r\n/g, '\n') }));
}

test('at a terminal the refusal names every cause of prompts being off; piped it is only the Error line', async (t) => {
  const { run, platform, fixtures, home, requests } = context(t);
  const risk = fixtures.risks.dataBreach;
  const refusal = 'Error: cannot delete risk: confirmation required, use --yes to confirm\n';
  const cases = [
    [[], { DEBIAN_FRONTEND: 'noninteractive' }, 'DEBIAN_FRONTEND=noninteractive'],
    [[], { CI: 'true' }, 'CI=true'],
    [[], { CI: '1' }, 'CI=1'],
    [[], { TERM: 'dumb' }, 'TERM=dumb'],
    [[], { VARNU_NO_INTERACTIVE: '1' }, 'VARNU_NO_INTERACTIVE=1'],
    [['--no-interactive'], {}, '--no-interactive'],
    [['--no-interactive'], { TERM: 'dumb', CI: 'true' }, 'CI=true, TERM=dumb, and --no-interactive'],
  ];
  for (const [flags, env, causes] of cases) {
    const args = ['risk', 'delete', risk, ...flags];
    const shown = await atTerminal({ home, platform }, args, env);
    assert.equal(shown.status, 1, shown.screen);
    assert.equal(shown.screen, `${refusal}Prompts are off because of ${causes}\n`, JSON.stringify(env));
    const piped = await run(args, { env });
    assert.equal(piped.status, 1);
    assert.equal(piped.stderr, refusal, JSON.stringify(env));
  }

  // The setting counts too, after whatever else is there.
  const set = await run(['config', 'set', 'prompt', 'disabled']);
  assert.equal(set.status, 0, set.stderr);
  for (const [env, causes] of [[{}, 'the setting prompt=disabled'], [{ CI: 'true' }, 'CI=true and the setting prompt=disabled']]) {
    const shown = await atTerminal({ home, platform }, ['risk', 'delete', risk], env);
    assert.equal(shown.status, 1, shown.screen);
    assert.equal(shown.screen, `${refusal}Prompts are off because of ${causes}\n`, JSON.stringify(env));
    const piped = await run(['risk', 'delete', risk], { env });
    assert.equal(piped.stderr, refusal, JSON.stringify(env));
  }
  assert.equal(requests().length, 0);
  assert.ok(platform.store.get(risk), 'nothing was deleted');
});

test('every value a prompt would ask for tells why at a terminal, and only that', async (t) => {
  const { run, platform, fixtures, home, requests } = context(t);
  const org = fixtures.organizationId;
  const cases = [
    [['auth', 'login'], 'token is required; pass --token or run interactively'],
    [['risk', 'create', '--org', org, '--inherent-likelihood', '3', '--inherent-impact', '4'],
      'name is required; pass --name or run interactively'],
    [['risk', 'create', '--org', org, '--inherent-likelihood', '3', '--inherent-impact', '4', '--name', 'N', '--category', 'C'],
      'treatment is required; pass --treatment or run interactively'],
    [['soa', 'statement', 'add', '--soa', fixtures.soas.iso, '--control', 'c'],
      'either --applicable or --not-applicable is required'],
    [['soa', 'statement', 'remove', fixtures.statements.backup], 'cannot remove statement: confirmation required, use --yes to confirm'],
    [['framework', 'delete', fixtures.frameworks.iso27001], 'cannot delete framework: confirmation required, use --yes to confirm'],
    [['auth', 'switch'], 'at least one of --hostname or --org is required when not running interactively'],
    // Not a value a prompt would give: the Error line alone, also at a terminal.
    [['risk', 'create', '--inherent-likelihood', '3', '--inherent-impact', '4', '--name', 'N', '--category', 'C', '--treatment', 'AVOIDED'],
      'organization is required; pass --org or set a default with \'vrn auth login\'', { hint: false }],
  ];
  const env = { DEBIAN_FRONTEND: 'noninteractive' };
  for (const [args, message, { hint = true } = {}] of cases) {
    const shown = await atTerminal({ home, platform }, args, env);
    assert.equal(shown.status, 1, shown.screen);
    const note = hint ? 'Prompts are off because of DEBIAN_FRONTEND=noninteractive\n' : '';
    assert.equal(shown.screen, `Error: ${message}\n${note}`, args.join(' '));
    const piped = await run(args, { env });
    assert.equal(piped.status, 1);
    assert.equal(piped.stderr, `Error: ${message}\n`, args.join(' '));
  }
  assert.equal(requests().length, 0);
  assert.equal(home.readConfig(), null, 'login stored nothing');
});
