'use strict';
// `vrn document-version update-content` against the local platform: the
// three sources of the content and their precedence.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform, signedInEnv } = require('./lib/platform');
const { VRN, run: runProgram } = require('./lib/harness');

const context = usePlatform(test);

const HELLO_JSON = '{"type":"doc","content":[{"type":"heading","content":[{"type":"text","text":"Hello"}],"attrs":{"level":1}}]}';

test('Markdown is converted and sent as JSON text inside a string', async (t) => {
  const { run, fixtures, lastRequest, platform } = context(t);
  const id = fixtures.documentVersions.securityPolicy;
  const r = await run(['document-version', 'update-content', '--id', id, '--from-markdown', '# Hello']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, `Updated document version content ${id}\n`);
  assert.equal(r.stderr, '');
  assert.equal(lastRequest().body.query,
    '\nmutation($input: UpdateDocumentVersionContentInput!) {\n  updateDocumentVersionContent(input: $input) {\n    content\n  }\n}\n');
  assert.deepEqual(lastRequest().body.variables, { input: { id, content: HELLO_JSON } });
  assert.equal(lastRequest().path, '/api/console/v1/graphql');
  assert.equal(platform.store.get(id).content, HELLO_JSON);
});

test('the content comes from --from-markdown, else --content, else standard input', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const id = fixtures.documentVersions.acceptableUse;
  const cases = [
    // Markdown wins over JSON given at the same time, without a word.
    [['--from-markdown', '# Hello', '--content', '{"type":"doc"}'], {}, HELLO_JSON],
    // A document is sent as it was written, not re-encoded.
    [['--content', '{ "content": [], "type" : "doc" }'], { input: 'ignored' }, '{ "content": [], "type" : "doc" }'],
    // An empty flag counts as not given; standard input is sent untrimmed.
    [['--content', ''], { input: ' {"type":"doc"}\n\n' }, ' {"type":"doc"}\n\n'],
    [['--from-markdown', ''], { input: HELLO_JSON }, HELLO_JSON],
    // Positional arguments are accepted and ignored.
    [['stray', 'words', '--content', '{"type":"doc"}'], {}, '{"type":"doc"}'],
  ];
  for (const [flags, options, content] of cases) {
    const r = await run(['document-version', 'update-content', '--id', id, ...flags], options);
    assert.equal(r.status, 0, `${flags.join(' ')}: ${r.stderr}`);
    assert.equal(r.stdout, `Updated document version content ${id}\n`);
    assert.equal(r.stderr, '', 'no word about standard input unless it is a terminal');
    assert.deepEqual(lastRequest().body.variables, { input: { id, content } }, flags.join(' '));
  }
});

test('content that is empty or not a rich-text document is refused before anything is sent', async (t) => {
  const { run, fixtures, requests, platform } = context(t);
  const id = fixtures.documentVersions.securityPolicy;
  const before = platform.store.get(id).content;
  const EMPTY = 'content is empty; pass --content or --from-markdown, or pipe the document on standard input';
  const NOT = 'content is not a rich-text document: ';
  // The first command of a pipeline failed, the flags were empty, or the
  // text is something else than a document.
  const cases = [
    [[], { input: '' }, EMPTY],
    [[], { input: '\n' }, EMPTY],
    [[], { input: ' \t\r\n ' }, EMPTY],
    [['--content', ''], { input: '' }, EMPTY],
    [['--from-markdown', ''], { input: '' }, EMPTY],
    [['--content', '', '--from-markdown', ''], {}, EMPTY],
    [['--content', 'not json'], {}, `${NOT}invalid character 'o' in literal null (expecting 'u')`],
    [['--content', '[1,2]'], {}, `${NOT}its root is array, not an object`],
    [['--content', 'null'], {}, `${NOT}its root is null, not an object`],
    [['--content', '{"type":"paragraph"}'], {}, `${NOT}its root's "type" is not "doc"`],
    [['--content', '{"content":[]}'], {}, `${NOT}its root's "type" is not "doc"`],
    [['--content', '{"type":"doc"} {}'], {}, `${NOT}invalid character '{' after top-level value`],
    [[], { input: '{"type":"doc","content":[' }, `${NOT}unexpected end of JSON input`],
  ];
  for (const [flags, options, message] of cases) {
    const r = await run(['document-version', 'update-content', '--id', id, ...flags], options);
    assert.equal(r.status, 1, flags.join(' '));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, `Error: ${message}\n`, `${flags.join(' ')} ${JSON.stringify(options)}`);
  }
  assert.equal(requests().length, 0);
  assert.equal(platform.store.get(id).content, before);
});

test('at a terminal, reading standard input is announced once', async (t) => {
  const { fixtures, requests, platform, home } = context(t);
  const id = fixtures.documentVersions.securityPolicy;
  // util-linux `script` gives vrn a terminal for its standard streams and
  // ends its input at once; standard error shows in the same output.
  const atTerminal = async (flags) => {
    const command = [VRN, 'document-version', 'update-content', '--id', id, ...flags].map((w) => `'${w}'`).join(' ');
    const r = await runProgram('script', ['-qec', command, '/dev/null'], {
      home: home.home,
      env: signedInEnv(platform),
      input: '',
    });
    return r.stdout.replace(/\r\n/g, '\n');
  };
  assert.equal(await atTerminal([]),
    'Reading the content from standard input; end it with Ctrl+D\n' +
    'Error: content is empty; pass --content or --from-markdown, or pipe the document on standard input\n');
  assert.equal(requests().length, 0);
  // Content from a flag: standard input is not read, and not mentioned.
  assert.equal(await atTerminal(['--content', '{"type":"doc"}']), `Updated document version content ${id}\n`);
});

test('a large document read from standard input arrives whole', async (t) => {
  const { run, fixtures, lastRequest } = context(t);
  const id = fixtures.documentVersions.acceptableUse;
  const content = JSON.stringify({
    type: 'doc',
    content: Array.from({ length: 20000 }, (_, i) => ({ type: 'paragraph', content: [{ type: 'text', text: `line ${i} <&> é` }] })),
  });
  const r = await run(['document-version', 'update-content', '--id', id], { input: content });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(lastRequest().body.variables.input.content, content);
});

test('the platform\'s refusals and a malformed answer are reported', async (t) => {
  const { run, fixtures, platform, lastRequest } = context(t);
  const id = fixtures.documentVersions.securityPolicy;
  // An empty --id passes the parser's check and is sent as it is.
  let r = await run(['document-version', 'update-content', '--id', '', '--content', '{"type":"doc"}']);
  assert.deepEqual(lastRequest().body.variables, { input: { id: '', content: '{"type":"doc"}' } });
  assert.equal(r.stderr, 'Error: GraphQL error: document version  not found\n');

  const cases = [
    [['--id', fixtures.frameworks.iso27001], {}, null, `GraphQL error: document version ${fixtures.frameworks.iso27001} not found`],
    [['--id', id], { env: { VARNU_TOKEN: platform.tokens.readonly } }, null,
      'access denied (HTTP 403): you do not have permission to perform this action'],
    [['--id', id], {}, { status: 200, body: { data: { updateDocumentVersionContent: { content: 7 } } } },
      'cannot parse response: cannot decode number of type string into field content'],
  ];
  for (const [flags, options, fault, message] of cases) {
    if (fault) platform.inject(fault);
    r = await run(['document-version', 'update-content', ...flags, '--content', '{"type":"doc"}'], options);
    assert.equal(r.status, 1, flags.join(' '));
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
});
