'use strict';
// The pairing of the documents vrn lists with documents.js's examples, and
// the check over them. The real list is checked in test/e2e/documents.test.js,
// against the vrn just built.

const test = require('node:test');
const assert = require('node:assert/strict');
const { pairDocuments } = require('../documents');
const { checkDocuments } = require('../check-documents');

const EXAMPLES = {
  'vrn risk view': { schema: 'console', variables: (f) => ({ id: f.risks.dataBreach }) },
  'vrn org list': { schema: 'connect', variables: () => ({ first: 30 }) },
};
const VIEW = 'query($id: ID!) { node(id: $id) { __typename } }';
const ORGS = 'query($first: Int) { viewer { profiles(first: $first) { totalCount } } }';

test('each document sent takes its command\'s example; unpaired commands are named', () => {
  const cases = [
    { sent: [{ command: 'vrn risk view', query: VIEW }, { command: 'vrn org list', query: ORGS }], names: ['vrn risk view', 'vrn org list'], problems: [] },
    {
      sent: [{ command: 'vrn risk view', query: VIEW }, { command: 'vrn risk archive', query: VIEW }],
      names: ['vrn risk view'],
      problems: [
        'vrn risk archive: vrn sends a document that documents.js has no variables for',
        'vrn org list: documents.js has variables for it, but vrn sends no document for it',
      ],
    },
  ];
  for (const { sent, names, problems } of cases) {
    const paired = pairDocuments(sent, EXAMPLES);
    assert.deepEqual(paired.documents.map((d) => d.name), names);
    assert.deepEqual(paired.problems, problems);
  }
  const [view] = pairDocuments([{ command: 'vrn risk view', query: VIEW }], EXAMPLES).documents;
  assert.equal(view.query, VIEW);
  assert.equal(view.schema, 'console');
  assert.equal(view.variables, EXAMPLES['vrn risk view'].variables);
});

test('the check reports documents the schemas refuse and commands that do not pair up', () => {
  const documents = [
    { name: 'vrn risk view', schema: 'console', query: VIEW },
    { name: 'vrn org list', schema: 'console', query: ORGS },  // a connect document
    { name: 'vrn risk list', schema: 'console', query: 'query {' },
  ];
  const failures = checkDocuments({ documents, problems: ['vrn risk archive: no variables'] });
  assert.deepEqual(failures.map((f) => f.name), ['vrn org list', 'vrn risk list', 'documents.js']);
  assert.match(failures[0].messages.join('\n'), /profiles/);
  assert.match(failures[1].messages.join('\n'), /Syntax Error/);
  assert.deepEqual(failures[2].messages, ['vrn risk archive: no variables']);
});
