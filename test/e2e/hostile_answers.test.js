'use strict';
// What vrn does with answers an attacker or a broken platform could give:
// text that would drive the terminal, answers without the result of a
// change, and shapes the commands do not expect; and with standard
// descriptors a careless script left closed.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform, signedInEnv } = require('./lib/platform');
const { useTmux } = require('./lib/tmux');
const { VRN, VARNUCTL, run: runProgram } = require('./lib/harness');

const context = usePlatform(test);
const terminal = useTmux(test);

// Retitles the window, clears the screen, returns the cursor, then DEL and
// a C1 CSI, then shows what follows reversed and hides a word break; and how
// every human form must show it.
const HOSTILE = 'x\x1b]0;pwned\x07 \x1b[2J\r\x7f\u009b1m \u202egnp.exe\u2066\u200b';
const VISIBLE = 'x^[]0;pwned^G ^[[2J^M^?M-^[1m <U+202E>gnp.exe<U+2066><U+200B>';
const RAW = /[\x00-\x08\x0b-\x1f\x7f\u0080-\u009f\u200b\u202a-\u202e\u2060\u2066-\u2069\ufeff]/;

async function createRisk(run, org, name) {
  const r = await run(['risk', 'create', '--org', org, '--name', name, '--category', name, '--treatment', 'MITIGATED',
    '--inherent-likelihood', '3', '--inherent-impact', '4']);
  assert.equal(r.status, 0, r.stderr);
  return r;
}

test('text from the platform is shown with its controls visible in every human form, exact in JSON', async (t) => {
  const { run, platform, fixtures, home } = context(t);
  const org = fixtures.organizationId;
  let r = await createRisk(run, org, HOSTILE);
  const id = platform.store.where('Risk', (risk) => risk.name === HOSTILE)[0].id;
  assert.equal(r.stdout, `Created risk ${id} (${VISIBLE})\n`);

  const human = [
    ['risk', 'list', '--org', org],
    ['risk', 'view', id],
    ['risk', 'update', id, '--note', 'n'],
  ];
  for (const args of human) {
    r = await run(args);
    assert.equal(r.status, 0, r.stderr);
    assert.ok(r.stdout.includes(VISIBLE), `${args.join(' ')}:\n${r.stdout}`);
    assert.doesNotMatch(r.stdout, RAW, args.join(' '));
  }

  r = await run(['risk', 'list', '--org', org, '-o', 'json']);
  assert.equal(r.status, 0, r.stderr);
  assert.ok(JSON.parse(r.stdout).some((risk) => risk.name === HOSTILE), 'JSON keeps the exact text');

  r = await run(['context', 'update', '--org', org, '--product', `line one\n\tline two ${HOSTILE}`]);
  assert.equal(r.status, 0, r.stderr);
  r = await run(['context', 'get', '--org', org]);
  assert.ok(r.stdout.includes(`line one\n\tline two ${VISIBLE}\n`), 'line breaks and tabs stay:\n' + r.stdout);

  platform.inject({ status: 200, body: { data: { deleteRisk: { deletedRiskId: HOSTILE } } } });
  r = await run(['risk', 'delete', HOSTILE, '--yes']);
  assert.equal(r.stdout, `Deleted risk ${VISIBLE}\n`, 'an ID copied from an answer is shown the same way');

  home.writeConfig(`hosts:\n    example.com:\n        token: t\n        organization: "org\\e]0;pwned\\a"\n`);
  r = await run(['auth', 'status'], { signIn: false });
  assert.equal(r.status, 0, r.stderr);
  assert.ok(r.stdout.includes('  Organization: org^[]0;pwned^G\n'), r.stdout);
});

test('messages from the platform on standard error are shown with their controls visible', async (t) => {
  const { run, platform, fixtures } = context(t);
  const cases = [
    [{ errors: [{ message: 'denied \x1b[2J' }] }, 'Error: GraphQL error: denied ^[[2J\n'],
    [{ status: 500, body: 'oops \x1b]8;;http://evil\x07link' }, 'Error: HTTP 500: oops ^[]8;;http://evil^Glink\n'],
  ];
  for (const [fault, stderr] of cases) {
    platform.inject(fault);
    const r = await run(['risk', 'list', '--org', fixtures.organizationId]);
    assert.equal(r.status, 1);
    assert.equal(r.stderr, stderr);
  }
});

test('at a terminal, a hostile record neither retitles nor clears it', async (t) => {
  const { run, platform, fixtures, home } = context(t);
  await createRisk(run, fixtures.organizationId, HOSTILE);
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  const before = pane.title();
  pane.vrnWith(signedInEnv(platform),
    'risk', 'list', '--org', fixtures.organizationId);
  const { status } = await pane.result();
  assert.equal(status, 0, pane.screen());
  const screen = pane.screen();
  assert.ok(screen.includes('x^[]0;pwned^G ^[[2J^M^?M-^[1m'), screen);
  assert.ok(screen.includes('Customer data breach'), 'rows printed before the hostile one are still on screen');
  assert.equal(pane.title(), before);
});

test('a change whose answer holds no result fails instead of reporting success', async (t) => {
  const { run, platform, fixtures } = context(t);
  const org = fixtures.organizationId;
  const risk = fixtures.risks.dataBreach;
  const soa = Object.values(fixtures.soas)[0];
  const control = Object.values(fixtures.controls)[0];
  const commands = [
    ['createRisk', ['risk', 'create', '--org', org, '--name', 'n', '--category', 'c', '--treatment', 'MITIGATED',
      '--inherent-likelihood', '3', '--inherent-impact', '4']],
    ['updateRisk', ['risk', 'update', risk, '--name', 'n']],
    ['deleteRisk', ['risk', 'delete', risk, '--yes']],
    ['createFramework', ['framework', 'create', '--org', org, '--name', 'n']],
    ['createApplicabilityStatement', ['soa', 'statement', 'add', '--soa', soa, '--control', control, '--applicable']],
    ['deleteApplicabilityStatement', ['soa', 'statement', 'remove', 'some-id', '--yes']],
  ];
  for (const [field, args] of commands) {
    const answers = [
      [{ data: null }, /^Error: the response holds no \S+\n$/],
      [{}, /^Error: the response holds no \S+\n$/],
      [{ data: { [field]: null } }, new RegExp(`^Error: the response holds no ${field}(\\.\\S+)?\\n$`)],
    ];
    for (const [body, stderr] of answers) {
      platform.inject({ status: 200, body });
      const r = await run(args);
      const what = `${args.slice(0, 2).join(' ')} given ${JSON.stringify(body)}`;
      assert.equal(r.status, 1, what);
      assert.equal(r.stdout, '', what);
      assert.match(r.stderr, stderr, what);
    }
  }
  const before = platform.store.count('Risk');
  platform.inject({ status: 200, body: { data: { createRisk: { riskEdge: { node: { name: 'n' } } } } } });
  const r = await run(commands[0][1]);
  assert.equal(r.status, 1);
  assert.equal(r.stderr, 'Error: the response\'s createRisk.riskEdge.node holds no id\n');
  assert.equal(platform.store.count('Risk'), before, 'the fault answered in place of the platform');
});

test('answers of an unexpected shape are reported without the JSON library\'s internals', async (t) => {
  const { run, platform, fixtures } = context(t);
  const org = fixtures.organizationId;
  const cases = [
    [['risk', 'list', '--org', org], { data: { node: { __typename: 'Organization', risks: { edges: 'x' } } } }],
    [['risk', 'list', '--org', org], { data: { node: { __typename: 'Organization', risks: { totalCount: 'many' } } } }],
    [['risk', 'view', fixtures.risks.dataBreach], { data: { node: { __typename: 'Risk', name: 7 } } }],
    [['risk', 'delete', fixtures.risks.dataBreach, '--yes'], { data: { deleteRisk: 'gone' } }],
  ];
  for (const [args, body] of cases) {
    platform.inject({ status: 200, body });
    const r = await run(args);
    const what = `${args.slice(0, 2).join(' ')} given ${JSON.stringify(body)}`;
    assert.equal(r.status, 1, what);
    assert.equal(r.stdout, '', what);
    assert.match(r.stderr, /^Error: (cannot parse response: |the response holds no )/, `${what}: ${r.stderr}`);
    assert.doesNotMatch(r.stderr, /json\.exception|\[json/, what);
  }
});

test('closed standard descriptors are never reused, and output that cannot be written fails', async (t) => {
  const { platform, fixtures, home } = context(t);
  const env = signedInEnv(platform);
  // sh closes the descriptors, then becomes the program.
  const closed = (redirections, program, args) =>
    runProgram('sh', ['-c', `exec "$0" "$@" ${redirections}`, program, ...args], { home: home.home, env });

  let r = await closed('>&-', VRN, ['risk', 'list', '--org', fixtures.organizationId, '-o', 'json']);
  assert.equal(r.status, 1);
  assert.equal(r.stderr, 'Error: cannot write to stdout\n');

  r = await closed('<&- 2>&-', VRN, ['risk', 'list', '--org', fixtures.organizationId, '-o', 'json']);
  assert.equal(r.status, 0);
  assert.ok(JSON.parse(r.stdout).length > 0);

  for (const program of [VRN, VARNUCTL]) {
    r = await closed('>/dev/full', program, ['--help']);
    assert.equal(r.status, 1, program);
    assert.equal(r.stderr, 'Error: cannot write to stdout\n', program);
  }
});
