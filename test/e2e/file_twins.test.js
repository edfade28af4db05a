'use strict';
// Every flag that takes long text has a twin, --<flag>-file, that reads the
// text from a file or, given "-", from standard input: what is sent is the
// text as read but for one final line break; the flag and its twin together
// fail before anything is sent.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

const TEXT = 'Line one\n\n  Line two\t\n';
const SENT = 'Line one\n\n  Line two\t';

// [command words, the twin, the input key it fills]
const cases = (f) => [
  [['framework', 'create', '--org', f.organizationId, '--name', 'PCI DSS'], 'description', 'description'],
  [['framework', 'update', f.frameworks.gdpr], 'description', 'description'],
  [['control', 'create', '--framework', f.frameworks.iso27001, '--section-title', 'A.9', '--name', 'N'], 'description', 'description'],
  [['control', 'create', '--framework', f.frameworks.iso27001, '--section-title', 'A.9', '--name', 'N', '--not-implemented'],
    'not-implemented-justification', 'notImplementedJustification'],
  [['control', 'update', f.controls.backup], 'description', 'description'],
  [['control', 'update', f.controls.backup], 'not-implemented-justification', 'notImplementedJustification'],
  [['risk', 'create', '--org', f.organizationId, '--name', 'N', '--category', 'C', '--treatment', 'ACCEPTED',
    '--inherent-likelihood', '1', '--inherent-impact', '1'], 'description', 'description'],
  [['risk', 'create', '--org', f.organizationId, '--name', 'N', '--category', 'C', '--treatment', 'ACCEPTED',
    '--inherent-likelihood', '1', '--inherent-impact', '1'], 'note', 'note'],
  [['risk', 'update', f.risks.dataBreach], 'description', 'description'],
  [['risk', 'update', f.risks.dataBreach], 'note', 'note'],
  [['finding', 'create', '--org', f.organizationId, '--kind', 'OBSERVATION', '--status', 'OPEN', '--priority', 'LOW'],
    'corrective-action', 'correctiveAction'],
  [['finding', 'update', f.findings.accessReviews], 'effectiveness-check', 'effectivenessCheck'],
  [['soa', 'statement', 'add', '--soa', f.soas.soc2, '--control', f.controls.logicalAccess, '--not-applicable'], 'justification', 'justification'],
  [['soa', 'statement', 'update', f.statements.backup], 'justification', 'justification'],
  [['context', 'update', '--org', f.organizationId], 'customers', 'customers'],
  [['context', 'update', '--org', f.organizationId], 'product', 'product'],
];

test('a twin reads its flag from a file or standard input, but for one final line break', async (t) => {
  const { run, home, fixtures, lastRequest } = context(t);
  const file = path.join(home.home, 'text.md');
  fs.writeFileSync(file, TEXT);
  for (const [words, flag, key] of cases(fixtures)) {
    for (const [source, options] of [[file, {}], ['-', { input: TEXT }]]) {
      const args = [...words, `--${flag}-file`, source];
      const r = await run(args, options);
      assert.equal(r.status, 0, `${args.join(' ')}: ${r.stderr}`);
      assert.equal(lastRequest().body.variables.input[key], SENT, args.join(' '));
    }
  }
});

test('a flag and its twin together fail before anything is sent', async (t) => {
  const { run, home, fixtures, requests } = context(t);
  const file = path.join(home.home, 'text.md');
  fs.writeFileSync(file, TEXT);
  for (const [words, flag] of cases(fixtures)) {
    const args = [...words, `--${flag}`, 'typed', `--${flag}-file`, file];
    const r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: --${flag} and --${flag}-file cannot both be given\n`, args.join(' '));
  }
  assert.equal(requests().length, 0);
});

test('document content and Markdown come from files too', async (t) => {
  const { run, home, fixtures, lastRequest, requests } = context(t);
  const id = fixtures.documentVersions.securityPolicy;
  const markdown = path.join(home.home, 'policy.md');
  fs.writeFileSync(markdown, '# Hello\n');
  const hello = '{"type":"doc","content":[{"type":"heading","content":[{"type":"text","text":"Hello"}],"attrs":{"level":1}}]}';
  let r = await run(['document-version', 'update-content', '--id', id, '--from-markdown-file', markdown]);
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { input: { id, content: hello } });
  r = await run(['document-version', 'update-content', '--id', id, '--content-file', '-'], { input: `${hello}\n` });
  assert.equal(r.status, 0, r.stderr);
  assert.deepEqual(lastRequest().body.variables, { input: { id, content: hello } });

  const before = requests().length;
  r = await run(['document-version', 'update-content', '--id', id, '--content', hello, '--content-file', markdown]);
  assert.equal(r.stderr, 'Error: --content and --content-file cannot both be given\n');
  r = await run(['document-version', 'update-content', '--id', id, '--from-markdown-file', path.join(home.home, 'none.md')]);
  assert.equal(r.stderr, `Error: cannot read ${path.join(home.home, 'none.md')}: No such file or directory\n`);
  assert.equal(requests().length, before);
});

test('help names each twin', async (t) => {
  const { run, fixtures } = context(t);
  for (const [words, flag] of cases(fixtures)) {
    const command = words.filter((word) => /^[a-z]+$/.test(word)).slice(0, words[0] === 'soa' ? 3 : 2);
    const r = await run([...command, '--help']);
    assert.match(r.stdout, new RegExp(`\\n +--${flag}-file string +Read --${flag} from a file \\("-" for standard input\\)\\n`), command.join(' '));
  }
});
