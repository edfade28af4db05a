'use strict';
// The GraphQL documents vrn lists with `vrn __documents`: each is what its
// command sends, each pairs with an example in sandbox/documents.js, and
// each validates against its schema and runs against the demo seed. The
// request itself stays out of help and completion.

const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');
const { VRN } = require('./lib/harness');
const { loadDocuments } = require('../../sandbox/documents');
const { checkDocuments } = require('../../sandbox/check-documents');
const { graphql } = require('../../sandbox/client');

const context = usePlatform(test);
const loaded = loadDocuments(VRN);
const listed = (command) => loaded.documents.filter((d) => d.name === `vrn ${command}`).map((d) => d.query);

test('every document vrn sends has examples, and validates against its schema', () => {
  assert.deepEqual(checkDocuments(loaded), []);
});

test('every document runs against the demo seed without errors', async (t) => {
  for (const document of loaded.documents) {
    await t.test(document.name, async (st) => {
      const { platform, fixtures } = context(st);
      const response = await graphql(platform, document.query, document.variables(fixtures), { schema: document.schema });
      assert.equal(response.status, 200);
      assert.equal(response.json.errors, undefined, JSON.stringify(response.json.errors));
      const [root] = Object.values(response.json.data);
      assert.ok(root, 'the root field answered something');
      if (document.query.includes('__typename')) assert.notEqual(root.__typename, undefined);
    });
  }
});

test('each command sends the documents it lists', async (t) => {
  // A command of each flow that builds commands, and hand-written ones.
  const cases = [
    ['risk list', (f) => ['--org', f.organizationId]],
    ['soa statement list', (f) => [f.soas.iso]],
    ['control list', (f) => ['--framework', f.frameworks.iso27001]],
    ['org list', () => []],
    ['risk view', (f) => [f.risks.dataBreach]],
    // The owner's look-up in the stored organization, then the update.
    ['risk update', (f) => [f.risks.cloudOutage, '--note', 'Reviewed', '--owner', '@me']],
    ['risk delete', (f) => [f.risks.vendorLockIn, '--yes']],
    ['framework create', (f) => ['--org', f.organizationId, '--name', 'PCI DSS']],
    ['soa create', (f) => ['--org', f.organizationId, '--name', 'SoA 2027', '--owner', 'priya.raman@northwind.example']],
    ['context get', (f) => ['--org', f.organizationId]],
  ];
  for (const [command, args] of cases) {
    await t.test(command, async (st) => {
      const { run, fixtures, requests, home, platform } = context(st);
      home.writeConfig(`hosts:\n    ${platform.host}:\n        token: ${platform.tokens.full}\n        organization: ${fixtures.organizationId}\n`);
      const r = await run([...command.split(' '), ...args(fixtures)]);
      assert.equal(r.status, 0, r.stderr);
      assert.deepEqual(requests().map((request) => request.body.query).sort(), listed(command).sort());
    });
  }
});

test('the documents request is in no help and no completion', async (t) => {
  const { run } = context(t);
  for (const args of [['--help'], ['help'], ['__complete', ''], ['__complete', 'help', '']]) {
    const r = await run(args);
    assert.equal(r.status, 0, r.stderr);
    assert.ok(!r.stdout.includes('__documents'), `${args.join(' ')}:\n${r.stdout}`);
  }
  assert.equal((await run(['__complete', '__'])).stdout, ':4\n');
});
