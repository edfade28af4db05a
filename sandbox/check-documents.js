#!/usr/bin/env node
'use strict';
// Validates every document of the client (documents.js) against the
// platform's schemas with graphql-js. Run: node sandbox/check-documents.js

const { parse, validate } = require('graphql');
const { schemas } = require('./schema');
const { documents } = require('./documents');

// Gives [{ name, messages }] for the documents that do not validate.
function checkDocuments() {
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
  return failures;
}

if (require.main === module) {
  const failures = checkDocuments();
  for (const { name, messages } of failures) process.stderr.write(`${name}:\n  ${messages.join('\n  ')}\n`);
  process.stdout.write(`${documents.length - failures.length} of ${documents.length} documents valid\n`);
  process.exit(failures.length ? 1 : 0);
}

module.exports = { checkDocuments };
