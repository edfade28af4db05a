#!/usr/bin/env node
'use strict';
// Validates every document of the client against the platform's schemas
// with graphql-js: the texts vrn lists with `vrn __documents` (VRN_BIN, or
// build/vrn) and the raw API command's examples. A command that sends a
// document documents.js has no variables for, or variables for a command
// that sends none, fails too. Run: node sandbox/check-documents.js

const { parse, validate } = require('graphql');
const { schemas } = require('./schema');
const { loadDocuments } = require('./documents');

// Gives [{ name, messages }] for the documents that do not validate, then
// the commands whose documents and examples do not pair up.
function checkDocuments({ documents, problems } = loadDocuments()) {
  const built = schemas();
  const failures = [];
  for (const document of documents) {
    let messages;
    try {
      messages = validate(built[document.schema], parse(document.query)).map((error) => error.message);
    } catch (error) {
      messages = [error.message];
    }
    if (messages.length) failures.push({ name: document.name, messages });
  }
  for (const problem of problems) failures.push({ name: 'documents.js', messages: [problem] });
  return failures;
}

if (require.main === module) {
  const loaded = loadDocuments();
  const failures = checkDocuments(loaded);
  for (const { name, messages } of failures) process.stderr.write(`${name}:\n  ${messages.join('\n  ')}\n`);
  const invalid = failures.length - loaded.problems.length;
  process.stdout.write(`${loaded.documents.length - invalid} of ${loaded.documents.length} documents valid\n`);
  process.exit(failures.length ? 1 : 0);
}

module.exports = { checkDocuments };
