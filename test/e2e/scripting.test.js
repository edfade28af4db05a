'use strict';
// vrn in scripts: --jq on everything that prints JSON, JSON answers from
// every write, and the "Showing" note, which reaches a person at a terminal
// but never a script's standard error.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform, signedInEnv } = require('./lib/platform');
const { useTmux } = require('./lib/tmux');
const { vrn } = require('./lib/harness');

const context = usePlatform(test);
const terminal = useTmux(test);

const JQ_SYNTAX_ERROR = 'invalid jq filter: syntax error, unexpected $end (Unix shell quoting issues?) at <top-level>, line 1:\n.[';

async function succeed(run, args) {
  const r = await run(args);
  assert.equal(r.status, 0, `${args.join(' ')}: ${r.stderr}`);
  assert.equal(r.stderr, '', args.join(' '));
  return r.stdout;
}

test('--jq filters what -o json prints: strings raw, other values compact, one a line', async (t) => {
  const { run, fixtures } = context(t);
  const org = fixtures.organizationId;
  const risk = fixtures.risks.cloudOutage;
  const cases = [
    [['risk', 'list', '--org', org], '.[].name', (all) => all.map((r) => r.name).join('\n') + '\n'],
    [['risk', 'list', '--org', org, '-L', '2'], 'map(.inherentRiskScore)', (all) => JSON.stringify(all.map((r) => r.inherentRiskScore)) + '\n'],
    [['risk', 'view', risk], '.name', () => 'Cloud provider outage\n'],
    [['risk', 'view', risk], '{id, inherentRiskScore}', () => `{"id":"${risk}","inherentRiskScore":12}\n`],
    [['context', 'get', '--org', org], '.architecture, .team', () => 'null\n\n'],
    [['org', 'list'], 'length', (all) => `${all.length}\n`],
    [['user', 'list', '--org', org], '.[0].id', (all) => `${all[0].id}\n`],
    [['audit-log', 'list', '--org', org, '-L', '3'], '.[].id', (all) => all.map((e) => e.id).join('\n') + '\n'],
    [['webhook', 'event', 'list', fixtures.webhooks.meetings, '-L', '1'], '.[0] | keys', (all) => JSON.stringify(Object.keys(all[0]).sort()) + '\n'],
  ];
  for (const [args, filter, want] of cases) {
    const where = `${args.join(' ')} --jq ${filter}`;
    const json = JSON.parse(await succeed(run, [...args, '-o', 'json']));
    // --jq alone implies JSON; with -o json it is the same.
    assert.equal(await succeed(run, [...args, '--jq', filter]), want(json), where);
    assert.equal(await succeed(run, [...args, '-o', 'json', '--jq', filter]), want(json), where);
  }
});

test('a filter that cannot compile, or --jq with a table, fails before anything is read or sent', async (t) => {
  const { run, fixtures, requests } = context(t);
  const risk = fixtures.risks.cloudOutage;
  const cases = [
    [['risk', 'list', '--jq', '.['], JQ_SYNTAX_ERROR],
    [['risk', 'view', risk, '--jq', '.['], JQ_SYNTAX_ERROR],
    [['context', 'get', '--jq', '.['], JQ_SYNTAX_ERROR],
    [['risk', 'create', '--inherent-likelihood', '1', '--inherent-impact', '1', '--jq', '.['], JQ_SYNTAX_ERROR],
    [['risk', 'update', risk, '--name', 'x', '--jq', '.['], JQ_SYNTAX_ERROR],
    [['risk', 'delete', risk, '--yes', '--jq', '.['], JQ_SYNTAX_ERROR],
    [['risk', 'list', '-o', 'table', '--jq', '.'], 'cannot use --jq with --output table'],
    [['risk', 'view', risk, '-o', 'table', '--jq', '.'], 'cannot use --jq with --output table'],
    [['risk', 'list', '-o', 'yaml', '--jq', '.'], 'invalid --output value "yaml": valid values are json, csv, tsv, table'],
    // Modules are refused: libjq would read them from folders of its own.
    [['risk', 'view', risk, '--jq', 'include "x"; .'], 'invalid jq filter: modules are not supported (include)'],
    [['risk', 'create', '--inherent-likelihood', '1', '--inherent-impact', '1', '--jq', 'import "x" as x; .'],
      'invalid jq filter: modules are not supported (import)'],
    [['api', '{ viewer { id } }', '--jq', '# a module\nimport "x" as $x; .'], 'invalid jq filter: modules are not supported (import)'],
    [['risk', 'create', '--inherent-likelihood', '1', '--inherent-impact', '1', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, table'],
    [['risk', 'delete', risk, '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, table'],
    [['soa', 'statement', 'add', '--soa', 'S', '--control', 'C', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, table'],
    // JSON asked for does not stand in for the confirmation.
    [['risk', 'delete', risk, '-o', 'json'], 'cannot delete risk: confirmation required, use --yes to confirm'],
  ];
  for (const [args, message] of cases) {
    // Not signed in: any look at the configuration would fail otherwise.
    const r = await run(args, { signIn: false });
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '', args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }
  assert.equal(requests().length, 0);
});

test('a filter that fails while running prints nothing of its output', async (t) => {
  const { run, fixtures } = context(t);
  const cases = [
    [['risk', 'list', '--org', fixtures.organizationId, '--jq', '.[] | (.name, error("stop"))'], 'jq: stop'],
    [['risk', 'view', fixtures.risks.cloudOutage, '--jq', '.name.first'], 'jq: Cannot index string with string "first"'],
  ];
  for (const [args, message] of cases) {
    const r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '', args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }
});

test('a filter speaks and ends as jq does: debug and stderr on standard error, no further input, halt and its status', async (t) => {
  const { run, fixtures } = context(t);
  const view = ['risk', 'view', fixtures.risks.cloudOutage];
  // [filter, status, stdout, stderr]
  const cases = [
    ['.name | debug', 0, 'Cloud provider outage\n', '["DEBUG:","Cloud provider outage"]\n'],
    ['{name} | stderr | .name', 0, 'Cloud provider outage\n', '{"name":"Cloud provider outage"}'],
    ['input', 1, '', 'Error: jq: break\n'],
    ['[inputs]', 0, '[]\n', ''],
    ['.inherentRiskScore, halt, .name', 0, '12\n', ''],
    ['.inherentRiskScore, ({name} | halt_error)', 5, '12\n', '{"name":"Cloud provider outage"}\n'],
    ['"no such owner\\n" | halt_error(3)', 3, '', 'no such owner\n'],
    ['.inherentRiskScore, error("too high")', 1, '', 'Error: jq: too high\n'],
  ];
  for (const [filter, status, stdout, stderr] of cases) {
    const r = await run([...view, '--jq', filter]);
    assert.equal(r.status, status, `${filter}: ${r.stderr}`);
    assert.equal(r.stdout, stdout, filter);
    assert.equal(r.stderr, stderr, filter);
  }
});

test('a filter that fails after a write says the write was made and names the record', async (t) => {
  const { run, fixtures, platform } = context(t);
  const risk = fixtures.risks.cloudOutage;
  const before = platform.store.count('Risk');
  const created = await run(['risk', 'create', '--org', fixtures.organizationId, '--name', 'Flood', '--category', 'Physical',
    '--treatment', 'MITIGATED', '--inherent-likelihood', '3', '--inherent-impact', '4', '--jq', '.name.x']);
  assert.equal(created.status, 1);
  assert.equal(created.stdout, '');
  assert.equal(platform.store.count('Risk'), before + 1);
  const id = platform.store.where('Risk', (r) => r.name === 'Flood')[0].id;
  const failure = 'but jq: Cannot index string with string "x"';
  assert.equal(created.stderr, `Error: created risk ${id} (Flood), ${failure}\n`);

  // [args, stderr]
  const cases = [
    [['risk', 'update', risk, '--name', 'Renamed', '--jq', '.name.x'], `Error: updated risk ${risk} (Renamed), ${failure}\n`],
    [['risk', 'delete', id, '--yes', '--jq', '.deletedRiskId.x'], `Error: deleted risk ${id}, ${failure}\n`],
  ];
  for (const [args, stderr] of cases) {
    const r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '', args.join(' '));
    assert.equal(r.stderr, stderr, args.join(' '));
  }
  assert.equal(platform.store.get(risk).name, 'Renamed');
  assert.equal(platform.store.get(id), undefined);
});

test('at a terminal, what a filter prints is shown as every human form is; piped, it is exact', async (t) => {
  const { run, platform, fixtures, home } = context(t);
  const hostile = 'x\x1b]0;pwned\x07 \x1b[2J\r\x7f\u009b1m';
  const visible = 'x^[]0;pwned^G ^[[2J^M^?M-^[1m';
  const r = await run(['risk', 'create', '--org', fixtures.organizationId, '--name', hostile, '--category', 'c',
    '--treatment', 'MITIGATED', '--inherent-likelihood', '3', '--inherent-impact', '4', '--jq', '.id']);
  assert.equal(r.status, 0, r.stderr);
  const id = r.stdout.trim();
  const node = `query($id: ID!) { node(id: $id) { ... on Risk { name } } }`;
  // [args, stdout or screen, stderr]
  const cases = [
    [['risk', 'view', id, '-o', 'json', '--jq', '.name'], `${hostile}\n`, ''],
    [['api', node, '-f', `id=${id}`, '--jq', '.data.node.name'], `${hostile}\n`, ''],
    [['risk', 'view', id, '--jq', '"before", (.name | halt_error(2))'], 'before\n', hostile],
  ];
  const env = signedInEnv(platform);
  for (const [args, stdout, stderr] of cases) {
    const piped = await run(args);
    assert.equal(piped.stdout, stdout, args.join(' '));
    assert.equal(piped.stderr, stderr, args.join(' '));

    const pane = terminal.pane(home.home);
    t.after(() => pane.close());
    const title = pane.title();
    pane.vrnWith(env, ...args);
    const { status } = await pane.result();
    assert.equal(status, piped.status, pane.screen());
    assert.ok(pane.screen().includes(visible), `${args.join(' ')}:\n${pane.screen()}`);
    assert.equal(pane.title(), title, args.join(' '));
  }
});

test('writes print their answer object with -o json, and --jq takes the ID from it', async (t) => {
  const { run, fixtures, platform } = context(t);
  const org = fixtures.organizationId;
  const newRisk = ['risk', 'create', '--org', org, '--name', 'Vendor <lock-in> & co', '--category', 'Operational',
    '--treatment', 'ACCEPTED', '--inherent-likelihood', '2', '--inherent-impact', '3'];
  const soa = fixtures.soas.soc2;
  const control = fixtures.controls.policies;

  // What a script does: keep the new record's ID.
  const riskId = await succeed(run, [...newRisk, '--jq', '.id']);
  assert.equal(platform.store.get(riskId.trim()).name, 'Vendor <lock-in> & co');
  assert.equal(await succeed(run, ['risk', 'view', riskId.trim(), '--jq', '.name']), 'Vendor <lock-in> & co\n');
  const statementId = (await succeed(run, ['soa', 'statement', 'add', '--soa', soa, '--control', control, '--applicable', '--jq', '.id'])).trim();
  assert.ok(platform.store.get(statementId));
  const gdpr = fixtures.risks.gdpr;
  assert.equal(await succeed(run, ['risk', 'delete', gdpr, '--yes', '--jq', '.deletedRiskId']), `${gdpr}\n`);

  const id = riskId.trim();
  const policies = { id: control, sectionTitle: 'A.5.1', name: 'Policies for information security' };
  const cases = [
    [newRisk, (got) => ({
      id: got.id, name: 'Vendor <lock-in> & co', category: 'Operational', treatment: 'ACCEPTED',
      inherentLikelihood: 2, inherentImpact: 3, inherentRiskScore: 6, residualLikelihood: 2, residualImpact: 3, residualRiskScore: 6,
    })],
    [['risk', 'update', id, '--name', 'Renamed'], () => ({
      id, name: 'Renamed', category: 'Operational', treatment: 'ACCEPTED', inherentRiskScore: 6, residualRiskScore: 6,
    })],
    [['soa', 'statement', 'update', statementId, '--justification', 'In scope'], () => ({
      id: statementId, applicability: true, justification: 'In scope', control: policies,
    })],
    [['risk', 'delete', id, '--yes'], () => ({ deletedRiskId: id })],
    [['soa', 'statement', 'remove', statementId, '--yes'], () => ({ deletedApplicabilityStatementId: statementId })],
  ];
  for (const [args, want] of cases) {
    const out = await succeed(run, [...args, '-o', 'json']);
    assert.match(out, /^\{\n {2}"[a-zA-Z]+": .*\n\}\n$/s, args.join(' '));
    const got = JSON.parse(out);
    assert.deepEqual(got, want(got), args.join(' '));
  }
  assert.equal(platform.store.get(id), undefined);
  assert.equal(platform.store.get(statementId), undefined);
});

test('JSON cut short by --limit is noted at a terminal, never to a pipe', async (t) => {
  const { run, platform, fixtures, home } = context(t);
  const args = ['risk', 'list', '--org', fixtures.organizationId, '-L', '2', '-o', 'json'];
  const piped = await run(args);
  assert.equal(piped.status, 0, piped.stderr);
  assert.equal(piped.stderr, '');
  assert.equal(JSON.parse(piped.stdout).length, 2);

  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  pane.vrnWith(signedInEnv(platform), ...args);
  const { status } = await pane.result();
  assert.equal(status, 0, pane.screen());
  assert.match(pane.screen(), /\n\]\n\nShowing 2 of 7 risks\n/);
});

// The verbs that print records or change them; `config get` and its kin print
// settings, not JSON.
const JSON_VERBS = new Set(['list', 'view', 'get', 'create', 'update', 'delete', 'add', 'remove', 'update-content']);

test('every command that prints records or changes them offers --output and a free-text --jq', async (t) => {
  const { home } = context(t);
  const complete = async (words) => {
    const r = await vrn(['__complete', ...words], { home: home.home });
    assert.equal(r.status, 0, r.stderr);
    return r.stdout;
  };
  const names = async (words) => (await complete([...words, '--'])).split('\n').map((line) => line.split('\t')[0]);
  const paths = [];
  const walk = async (words) => {
    for (const line of (await complete([...words, ''])).split('\n')) {
      const [value, description] = line.split('\t');
      if (!description || value === 'help') continue;
      const sub = [...words, value];
      // A subcommand, not an argument, has a help flag of its own.
      const help = (await complete([...sub, '--'])).split('\n').find((l) => l.startsWith('--help\t'));
      if (help !== `--help\thelp for ${value}`) continue;
      if (JSON_VERBS.has(value) && sub[0] !== 'config') paths.push(sub);
      await walk(sub);
    }
  };
  await walk([]);
  assert.ok(paths.length >= 40, paths.map((p) => p.join(' ')).join(', '));
  for (const words of paths) {
    const where = words.join(' ');
    const flags = await names(words);
    assert.ok(flags.includes('--output') && flags.includes('--jq'), where);
    // Lists, views and context get print CSV and TSV too; what writes prints is JSON or a line.
    const records = ['list', 'ls', 'view'].includes(words.at(-1)) || where === 'context get';
    const formats = records ? 'json\ncsv\ntsv\ntable\n' : 'json\ntable\n';
    assert.equal(await complete([...words, '--output', '']), `${formats}:4\n`, where);
    // No candidates and no file names: the expression is the person's own.
    assert.equal(await complete([...words, '--jq', '']), ':4\n', where);
  }
});
