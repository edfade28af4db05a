'use strict';
// Redirects that would take a request off HTTPS: refused before anything
// reaches the plain-HTTP address. (Redirects between plain-HTTP addresses
// are the HTTP client's unit tests.)
const test = require('node:test');
const assert = require('node:assert/strict');
const { startPlatform } = require('../../sandbox');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

// A plain-HTTP platform: the hostile target of the redirects, which must
// never see a connection.
let plain;
test.before(async () => {
  plain = await startPlatform({ http: true });
});
test.after(async () => {
  await plain.stop();
});

const ENDPOINT = '/api/console/v1/graphql';

test('a redirect from https to http is refused and nothing reaches the http address', async (t) => {
  const { run, platform, fixtures } = context(t);
  plain.reset();
  const target = `${plain.url}${ENDPOINT}`;
  const create = ['risk', 'create', '--org', fixtures.organizationId, '--name', 'Secret plan', '--category', 'C',
    '--treatment', 'ACCEPTED', '--inherent-likelihood', '1', '--inherent-impact', '1'];
  const cases = [
    [307, create],
    [308, create],
    [301, ['api', '{ viewer { id } }']],
    [302, ['api', '{ viewer { id } }']],
    [303, ['risk', 'list', '--org', fixtures.organizationId]],
  ];
  for (const [status, args] of cases) {
    platform.inject({ redirect: { status, location: target } });
    const r = await run(args);
    assert.equal(r.status, 1, `${status}: ${r.stdout}`);
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, `Error: cannot send HTTP request: refusing to follow a redirect from https to http (${target})\n`, status);
  }
  assert.equal(plain.requests.length, 0);
  assert.equal(plain.tcpConnections, 0);
  assert.equal(platform.store.all('Risk').filter((risk) => risk.name === 'Secret plan').length, 0);
});
