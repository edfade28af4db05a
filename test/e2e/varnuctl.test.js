'use strict';
// `varnuctl`: Markdown from a file, the flag or standard input to one line
// of rich-text JSON, byte for byte what `vrn document-version
// update-content` sends for the same Markdown; the warnings about Markdown
// the document cannot hold; its errors and its help.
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

// What DOCUMENT holds that the document cannot: the task-list box of line
// 14, the table of line 16 and the HTML block of line 27.
const DOCUMENT_WARNINGS = [
  'warning: line 14: a task-list box is kept as plain text',
  'warning: line 16: a table is kept as plain text',
  'warning: line 27: an HTML block is left out',
  '',
].join('\n');

const STRICT_ERROR = 'Error: the document cannot hold all of the markdown, and --strict is given\n';

// The JSON text of a document, escaped as the programs write it.
const doc = (...blocks) => JSON.stringify({ type: 'doc', content: blocks })
  .replace(/</g, '\\u003c').replace(/>/g, '\\u003e').replace(/&/g, '\\u0026');
const paragraph = (text) => ({ type: 'paragraph', content: [{ type: 'text', text }] });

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
    '"-"': await varnuctl(['md-to-prosemirror', '-'], { home: home.home, input: DOCUMENT }),
    'file on stdin': await varnuctl(['md-to-prosemirror'], { home: home.home, stdin: fd }),
    'file argument': await varnuctl(['md-to-prosemirror', file], { home: home.home }),
    'empty flag, trailing line feed': await varnuctl(['md-to-prosemirror', '--content', ''], { home: home.home, input: `${DOCUMENT}\n` }),
  };
  for (const [name, result] of Object.entries(runs)) {
    assert.equal(result.status, 0, `${name}: ${result.stderr}`);
    assert.equal(result.stderr, DOCUMENT_WARNINGS, name);
    assert.equal(result.stdout, `${sent}\n`, name);
  }
});

test('a file argument is read in place of standard input, "-" reads standard input', async (t) => {
  const { home } = context(t);
  const file = path.join(home.home, 'policy.md');
  fs.writeFileSync(file, '# Policy');
  const cases = [
    // In a script standard input is most often empty: the file is read all the same.
    [[file], undefined, doc({ type: 'heading', content: [{ type: 'text', text: 'Policy' }], attrs: { level: 1 } })],
    [[file], 'from stdin', doc({ type: 'heading', content: [{ type: 'text', text: 'Policy' }], attrs: { level: 1 } })],
    [['-'], 'from stdin', doc(paragraph('from stdin'))],
    [['-'], '', '{"type":"doc"}'],
    [['--content', '', file], undefined, doc({ type: 'heading', content: [{ type: 'text', text: 'Policy' }], attrs: { level: 1 } })],
  ];
  for (const [args, input, json] of cases) {
    const r = await varnuctl(['md-to-prosemirror', ...args], { home: home.home, input });
    assert.equal(r.status, 0, `${args.join(' ')}: ${r.stderr}`);
    assert.equal(r.stdout, `${json}\n`, args.join(' '));
    assert.equal(r.stderr, '', args.join(' '));
  }
});

test('Markdown the document cannot hold is told of once per kind, at its first line; --strict refuses it', async (t) => {
  const { home } = context(t);
  const cases = [
    ['intro\n\n| a |\n| - |\n\n| b |\n| - |', doc(paragraph('intro'), paragraph('| a | | - |'), paragraph('| b | | - |')),
      ['line 3: a table is kept as plain text']],
    ['- [x] done\n- [ ] open', doc({ type: 'bulletList', content: [
      { type: 'listItem', content: [paragraph('[x] done')] }, { type: 'listItem', content: [paragraph('[ ] open')] }] }),
    ['line 1: a task-list box is kept as plain text']],
    ['a\n\n<div>\nb\n</div>\n\n<p>c</p>', doc(paragraph('a')), ['line 3: an HTML block is left out']],
    ['a[^1]\n\n[^1]: the note', doc(paragraph('a[^1]'), paragraph('[^1]: the note')), ['line 3: a footnote is kept as plain text']],
    // All of them, in the order of their lines.
    ['<!-- c -->\n\n|x|\n|-|\n\n- [ ] y[^n]\n\n[^n]: a note', doc(paragraph('|x| |-|'), { type: 'bulletList', content: [
      { type: 'listItem', content: [paragraph('[ ] y[^n]')] }] }, paragraph('[^n]: a note')),
    ['line 1: an HTML block is left out', 'line 3: a table is kept as plain text', 'line 6: a task-list box is kept as plain text',
      'line 8: a footnote is kept as plain text']],
    // Inline HTML stays visible text; pipes without a delimiter row are text.
    ['a <b>b</b> | c', doc(paragraph('a <b>b</b> | c')), []],
  ];
  for (const [markdown, json, warnings] of cases) {
    const told = warnings.map((w) => `warning: ${w}\n`).join('');
    let r = await varnuctl(['md-to-prosemirror'], { home: home.home, input: markdown });
    assert.equal(r.status, 0, markdown);
    assert.equal(r.stdout, `${json}\n`, markdown);
    assert.equal(r.stderr, told, markdown);

    r = await varnuctl(['md-to-prosemirror', '--strict', '--content', markdown], { home: home.home });
    assert.equal(r.status, warnings.length ? 1 : 0, markdown);
    assert.equal(r.stdout, warnings.length ? '' : `${json}\n`, markdown);
    assert.equal(r.stderr, warnings.length ? told + STRICT_ERROR : '', markdown);
  }
});

test('at a terminal, reading standard input is announced once', async (t) => {
  const { home } = context(t);
  const file = path.join(home.home, 'policy.md');
  fs.writeFileSync(file, 'x');
  // util-linux `script` gives varnuctl a terminal for its standard streams
  // and ends its input at once; standard error shows in the same output.
  const atTerminal = async (args) => {
    const command = [VARNUCTL, 'md-to-prosemirror', ...args].map((w) => `'${w}'`).join(' ');
    const r = await run('script', ['-qec', command, '/dev/null'], { home: home.home, input: '' });
    return r.stdout.replace(/\r\n/g, '\n');
  };
  const announced = 'Reading markdown from standard input; end it with Ctrl+D\n{"type":"doc"}\n';
  assert.equal(await atTerminal([]), announced);
  assert.equal(await atTerminal(['-']), announced);
  // A file or the flag: standard input is not read, and not mentioned.
  assert.equal(await atTerminal([file]), `${doc(paragraph('x'))}\n`);
  assert.equal(await atTerminal(['--content', 'x']), `${doc(paragraph('x'))}\n`);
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
    // The file argument: one at most, readable, and not with the flag.
    [['md-to-prosemirror', 'a.md', 'b.md'], {}, 'accepts at most 1 arg(s), received 2'],
    [['md-to-prosemirror', '-', '-'], {}, 'accepts at most 1 arg(s), received 2'],
    [['md-to-prosemirror', 'missing.md'], {}, 'cannot read missing.md: no such file or directory'],
    [['md-to-prosemirror', home.home], {}, `cannot read ${home.home}: is a directory`],
    [['md-to-prosemirror', '--content', 'x', 'policy.md'], {}, 'cannot use --content with a file argument'],
    [['md-to-prosemirror', '--content', 'x', '-'], {}, 'cannot use --content with a file argument'],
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
    'Convert markdown to ProseMirror JSON, printed on one line.',
    '',
    'The markdown comes from <file>, or from --content, or from standard input when <file> is "-"',
    'or neither is given. A <file> and --content together are an error.',
    '',
    'Markdown that the document cannot hold is told of on standard error, once per kind, with the',
    'line where it first occurs: a table, a task-list box or a footnote is kept as plain text, and',
    'an HTML block is left out. With --strict any of them is an error and nothing is printed.',
    '',
    'Usage:',
    '  varnuctl md-to-prosemirror [<file>] [flags]',
    '',
    'Examples:',
    '  # Convert a file',
    '  varnuctl md-to-prosemirror document.md',
    '',
    '  # Convert from flag',
    '  varnuctl md-to-prosemirror --content "# Hello"',
    '',
    '  # Convert from stdin',
    '  echo "# Hello" | varnuctl md-to-prosemirror',
    '',
    '  # Upload only a document that keeps all of its markdown',
    '  varnuctl md-to-prosemirror --strict document.md | vrn document-version update-content --id <version-id>',
    '',
    'Flags:',
    '      --content string   Markdown content to convert (reads from stdin if not provided)',
    '  -h, --help             help for md-to-prosemirror',
    '      --strict           Fail on markdown that the document cannot hold',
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

test('memory that runs out inside the Markdown parser ends with a message, not an abort', async (t) => {
  const { home } = context(t);
  // 13 MB of list items: the text fits in 300 MiB of address space, the
  // parser's tree of it does not.
  const file = path.join(home.home, 'big.md');
  fs.writeFileSync(file, Array.from({ length: 600000 }, (_, i) => `- item *${i}* [x](y)\n`).join(''));
  const r = await run('prlimit', [`--as=${300 * 1024 * 1024}`, VARNUCTL, 'md-to-prosemirror', file], { home: home.home });
  assert.deepEqual([r.status, r.signal, r.stdout, r.stderr], [1, null, '', 'Error: out of memory\n']);
});
