// One local platform per test file, shared by its tests, with a fresh HOME
// and a clean request log for each test.
'use strict';

const assert = require('node:assert/strict');
const { startPlatform } = require('../../../sandbox');
const { vrn, tempHome } = require('./harness');

// The environment of a vrn signed in to the platform with its full token,
// trusting its certificate.
function signedInEnv(platform) {
  return { VARNU_HOST: platform.host, VARNU_TOKEN: platform.tokens.full, SSL_CERT_FILE: platform.caFile };
}

// Starts the platform before the file's tests and stops it after; each call
// of `context(t)` gives a test its own HOME, a reset platform and `run`,
// which runs vrn signed in through VARNU_HOST/VARNU_TOKEN unless told not
// to. After each test, no request may have failed schema validation.
function usePlatform(test, options = {}) {
  let platform;
  test.before(async () => {
    platform = await startPlatform({ seed: 'demo', ...options });
  });
  test.after(async () => {
    await platform.stop();
  });

  return function context(t) {
    platform.reset();
    const home = tempHome();
    t.after(() => {
      home.cleanup();
      assert.equal(platform.validationErrors, 0, JSON.stringify(platform.validationFailures, null, 2));
    });
    const signedIn = signedInEnv(platform);
    const run = (args, { env = {}, signIn = true, input, stdin } = {}) =>
      vrn(args, { home: home.home, env: { SSL_CERT_FILE: platform.caFile, ...(signIn ? signedIn : {}), ...env }, input, stdin });
    // The GraphQL requests of this test, oldest first.
    const requests = () => platform.requests.filter((r) => r.body && r.body.query);
    const lastRequest = () => requests().at(-1);
    return { platform, fixtures: platform.fixtures, home, run, requests, lastRequest };
  };
}

module.exports = { usePlatform, signedInEnv };
