'use strict';
// `varnuctl`: Markdown from the flag or standard input to one line of
// rich-text JSON, byte for byte what `vrn document-version update-content`
// sends for the same Markdown; its errors and its help.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { usePlatform } = require('./lib/platform');
const { VARNUCTL, run, varnuctl } = require('./lib/harness');

const context = usePlatform(test);

// Most of what the converter handles, and what JSON must escape: markup
// characters, control characters, a line separator, non-ASCII text.
const DOCUMENT = [
  '# Policy <draft> & "notes"',
  '',
  'Text with **bold**, *italic*, ***both***, ~~strike~~, ~~~not~~~, `a < b`, [a link](/docs "Docs"),',
  '<https://example.com/x?a=1&b=2>, <someone@example.com>, ![alt *text*](/i.png) and <span>html</span>.',
  'A hard break\\',
  'after it, \\*escaped\\*, &sect; and &#169;, tab\there, \u0001 \u007f \u2028 é 中文 🙂',
  '',
  '> quoted',
  '> - item',
  '',
  '3. three',
  '4. four',
  '',
  '- [ ] task',
  '',
  '| a | b |',
  '|---|---|',
  '',
  '```js extra',
  'const x = 1 < 2;',
  '```',
  '',
  '    indented code',
  '',
  '---',
  '',
  '<div>',
  'an HTML block',
  '</div>',
  '',
  'See [the reference][ref].',
  '',
  '[ref]: /reference "Ref"',
].join('\n');

test('the same Markdown gives the same bytes from both programs and every input', async (t) => {
  const { run: runVrn, fixtures, lastRequest, home } = context(t);
  const id = fixtures.documentVersions.securityPolicy;
  let r = await runVrn(['document-version', 'update-content', '--id', id, '--from-markdown', DOCUMENT]);
  assert.equal(r.status, 0, r.stderr);
  const sent = lastRequest().body.variables.input.content;
  const document = JSON.parse(sent);
  assert.equal(document.type, 'doc');
  assert.ok(sent.includes('{"type":"link","attrs":{"href":"/reference","target":null,"rel":null,"class":null,"title":"Ref"}}'),
    'a link reference definition is resolved');

  const file = path.join(home.home, 'document.md');
  fs.writeFileSync(file, DOCUMENT);
  const fd = fs.openSync(file, 'r');
  t.after(() => fs.closeSync(fd));
  const runs = {
    flag: await varnuctl(['md-to-prosemirror', '--content', DOCUMENT], { home: home.home }),
    pipe: await varnuctl(['md-to-prosemirror'], { home: home.home, input: DOCUMENT }),
    file: await varnuctl(['md-to-prosemirror'], { home: home.home, stdin: fd }),
    'empty flag, trailing line feed': await varnuctl(['md-to-prosemirror', '--content', ''], { home: home.home, input: `${DOCUMENT}\n` }),
    'extra arguments': await varnuctl(['md-to-prosemirror', 'a', 'b', '--content', DOCUMENT], { home: home.home }),
  };
  for (const [name, result] of Object.entries(runs)) {
    assert.equal(result.status, 0, `${name}: ${result.stderr}`);
    assert.equal(result.stderr, '', name);
    assert.equal(result.stdout, `${sent}\n`, name);
  }
});

test('small inputs print their documents, one line each', async (t) => {
  const { home } = context(t);
  const cases = [
    [{ input: '' }, '{"type":"doc"}'],
    [{ input: '\n\n' }, '{"type":"doc"}'],
    [{ args: ['--content', '# Hello'] }, '{"type":"doc","content":[{"type":"heading","content":[{"type":"text","text":"Hello"}],"attrs":{"level":1}}]}'],
    // The flag wins: standard input is not read.
    [{ args: ['--content', 'x'], input: '# ignored' }, '{"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"x"}]}]}'],
  ];
  for (const [{ args = [], input }, json] of cases) {
    const r = await varnuctl(['md-to-prosemirror', ...args], { home: home.home, input });
    assert.equal(r.status, 0, r.stderr);
    assert.equal(r.stdout, `${json}\n`, JSON.stringify({ args, input }));
    assert.equal(r.stderr, '');
  }
});

test('links and images with unsafe addresses keep only their text, the same from both programs', async (t) => {
  const { run: runVrn, fixtures, lastRequest, home } = context(t);
  const markdown = '[click](JavaScript:alert(1)) and ![pic *x*](data:text/html;base64,PHNjcmlwdD4=) <vbscript:x> [ok](/safe)';
  const json = '{"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"click and pic x vbscript:x "},' +
    '{"type":"text","marks":[{"type":"link","attrs":{"href":"/safe","target":null,"rel":null,"class":null,"title":null}}],"text":"ok"}]}]}';
  const r = await varnuctl(['md-to-prosemirror', '--content', markdown], { home: home.home });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `${json}\n`);
  const id = fixtures.documentVersions.securityPolicy;
  const sent = await runVrn(['document-version', 'update-content', '--id', id, '--from-markdown', markdown]);
  assert.equal(sent.status, 0, sent.stderr);
  assert.equal(lastRequest().body.variables.input.content, json);
});

test('a document of 5 MB on standard input converts whole', async (t) => {
  const { home } = context(t);
  const paragraph = (i) => `Paragraph ${i} with **bold**, a [link](/p/${i}) and text <&> é.\n\n`;
  const blocks = [];
  let size = 0;
  while (size < 5 * 1024 * 1024) {
    const text = paragraph(blocks.length);
    blocks.push(text);
    size += Buffer.byteLength(text);
  }
  const r = await varnuctl(['md-to-prosemirror'], { home: home.home, input: blocks.join('') });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout.indexOf('\n'), r.stdout.length - 1, 'one line');
  const document = JSON.parse(r.stdout);
  assert.equal(document.content.length, blocks.length);
  assert.deepEqual(document.content.at(-1).content[3],
    { type: 'text', marks: [{ type: 'link', attrs: { href: `/p/${blocks.length - 1}`, target: null, rel: null, class: null, title: null } }], text: 'link' });
});

test('failures print only the error line and exit 1', async (t) => {
  const { home } = context(t);
  const directory = fs.openSync(home.home, 'r');
  t.after(() => fs.closeSync(directory));
  const cases = [
    [['nope'], {}, 'unknown command "nope" for "varnuctl"'],
    [['md-to-prose'], {}, 'unknown command "md-to-prose" for "varnuctl"\n\nDid you mean this?\n\tmd-to-prosemirror\n'],
    // vrn's commands and global flags are not varnuctl's.
    [['version'], {}, 'unknown command "version" for "varnuctl"'],
    [['--no-color', 'md-to-prosemirror'], {}, 'unknown flag: --no-color'],
    [['md-to-prosemirror', '--bad'], {}, 'unknown flag: --bad'],
    [['md-to-prosemirror', '--content'], {}, 'flag needs an argument: --content'],
    [['md-to-prosemirror'], { stdin: directory }, 'cannot read from stdin: is a directory'],
  ];
  for (const [args, options, message] of cases) {
    const r = await varnuctl(args, { home: home.home, ...options });
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '', args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
  }

  // Output that cannot be written is a failure, not a silent success.
  const r = await run('/bin/sh', ['-c', '"$0" md-to-prosemirror --content x > /dev/full', VARNUCTL], { home: home.home });
  assert.equal(r.status, 1);
  assert.equal(r.stderr, 'Error: cannot write to stdout\n');
});

test('help is printed on standard output with status 0', async (t) => {
  const { home } = context(t);
  const rootHelp = [
    'varnuctl is a command-line tool for Varnu administrative operations.',
    '',
    'Usage:',
    '  varnuctl [command]',
    '',
    'Available Commands:',
    '  completion        Generate shell completion scripts',
    '  help              Help about any command',
    '  md-to-prosemirror Convert markdown to ProseMirror JSON',
    '',
    'Flags:',
    '  -h, --help      help for varnuctl',
    '      --version   version for varnuctl',
    '',
    'Use "varnuctl [command] --help" for more information about a command.',
    '',
  ].join('\n');
  for (const args of [[], ['help'], ['-h'], ['--help']]) {
    const r = await varnuctl(args, { home: home.home });
    assert.equal(r.status, 0, args.join(' '));
    assert.equal(r.stdout, rootHelp, args.join(' '));
    assert.equal(r.stderr, '');
  }

  const commandHelp = [
    'Convert markdown to ProseMirror JSON',
    '',
    'Usage:',
    '  varnuctl md-to-prosemirror [flags]',
    '',
    'Examples:',
    '  # Convert from flag',
    '  varnuctl md-to-prosemirror --content "# Hello"',
    '',
    '  # Convert from stdin',
    '  echo "# Hello" | varnuctl md-to-prosemirror',
    '',
    '  # Convert from file',
    '  varnuctl md-to-prosemirror < document.md',
    '',
    'Flags:',
    '      --content string   Markdown content to convert (reads from stdin if not provided)',
    '  -h, --help             help for md-to-prosemirror',
    '',
  ].join('\n');
  for (const args of [['md-to-prosemirror', '--help'], ['help', 'md-to-prosemirror']]) {
    const r = await varnuctl(args, { home: home.home });
    assert.equal(r.status, 0, args.join(' '));
    assert.equal(r.stdout, commandHelp, args.join(' '));
  }
});

test('--version prints the line of vrn version under its own name', async (t) => {
  const { home, run: vrnRun } = context(t);
  const vrnLine = (await vrnRun(['version'])).stdout;
  assert.match(vrnLine, /^vrn version /);
  const r = await varnuctl(['--version'], { home: home.home });
  assert.equal(r.status, 0);
  assert.equal(r.stderr, '');
  assert.equal(r.stdout, vrnLine.replace(/^vrn /, 'varnuctl '));
  const verb = await varnuctl(['md-to-prosemirror', '--version'], { home: home.home });
  assert.equal(verb.status, 1);
  assert.equal(verb.stderr, 'Error: unknown flag: --version\n');
});
