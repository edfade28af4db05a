'use strict';
// Every document of the client validates against the schemas and runs
// against the demo data without errors.

const test = require('node:test');
const assert = require('node:assert/strict');
const { startPlatform } = require('..');
const { documents } = require('../documents');
const { checkDocuments } = require('../check-documents');
const { graphql } = require('../client');

test('every client document validates against its schema', () => {
  assert.deepEqual(checkDocuments(), []);
});

test('every client document runs against the demo seed without errors', async (t) => {
  const platform = await startPlatform({ seed: 'demo' });
  t.after(() => platform.stop());
  for (const document of documents) {
    await t.test(document.name, async () => {
      const fixtures = platform.reset();
      const response = await graphql(platform, document.query, document.variables(fixtures), { schema: document.schema });
      assert.equal(response.status, 200);
      assert.equal(response.json.errors, undefined, JSON.stringify(response.json.errors));
      const [root] = Object.values(response.json.data);
      assert.ok(root, 'the root field answered something');
      if (document.query.includes('__typename')) assert.notEqual(root.__typename, undefined);
    });
  }
  assert.equal(platform.validationErrors, 0);
});
