'use strict';
/*
 * The local platform: an in-memory stand-in for the Varnu GraphQL service,
 * for the end-to-end tests, the benchmarks and the demo.
 *
 *   const { startPlatform } = require('../../sandbox');
 *   const platform = await startPlatform({ seed: 'demo' });
 *   // run vrn with VARNU_HOST=platform.host, VARNU_TOKEN=platform.tokens.full,
 *   // SSL_CERT_FILE=platform.caFile -- asynchronously (spawn/execFile): the
 *   // platform answers on this process's event loop, so spawnSync would hang.
 *   await platform.stop();
 *
 * startPlatform(options) -> Promise<platform>. Options (all optional):
 *   http: false          plain HTTP instead of HTTPS
 *   port: 0              port of the main listener (0: a free one)
 *   secondPort: 0        port of the second listener
 *   hostname: '127.0.0.1'
 *   certDir              where the certificate is cached (default: env
 *                        VRN_SANDBOX_CERT_DIR, else <os tmpdir>/vrn-sandbox-cert)
 *   seed: 'demo'         'demo', 'bench', 'empty' or a function (store) => fixtures
 *   tokens               { name: 'text' | { token, readOnly, userId, organizationId } | null },
 *                        merged over the defaults { full, readonly }; null removes one
 *   maxPageSize: 100     the most records a connection gives per page
 *   clock                () => Date, the time stamped on created and updated records
 *   linkDelayMs: 0, linkMbitPerSecond: 0
 *                        a slow link: every answer waits linkDelayMs plus its size
 *                        (compressed when the client asked, see encoding.js) at
 *                        linkMbitPerSecond; 0 is none. Both settable at run time.
 *
 * The platform object:
 *   url                  'https://127.0.0.1:PORT' (or http://...): usable as vrn's host
 *   host                 '127.0.0.1:PORT': vrn's host without a scheme (HTTPS)
 *   port, caFile         caFile: the certificate (PEM) to trust; null with http
 *   tokens               { full: '...', readonly: '...' } name -> token text
 *   addToken(name, settings) adds or replaces a token (settings as in options.tokens)
 *   store                the records (see store.js): store.get(id), store.all(type),
 *                        store.insert(type, fields), store.update(id, changes), ...
 *   fixtures             the IDs the seed made (seeds/demo.js lists them)
 *   requests             array of every request to a GraphQL path or any other
 *                        non-control path, oldest first: { listener ('main' |
 *                        'second'), connection (number), time, method, path, url,
 *                        headers (lower-case names), rawHeaders, body (parsed JSON or
 *                        null), rawBody, schema ('console' | 'connect' | null),
 *                        operationType, rootFields, status }
 *   validationErrors     number of requests refused as not valid GraphQL (body not
 *                        JSON or not { query }, syntax or validation errors); tests
 *                        assert it is 0. validationFailures lists them:
 *                        { schema, query, messages }. Variable values the schema
 *                        refuses (a bad enum value or timestamp) and the service's
 *                        own refusals (a rating out of range) are answers with
 *                        `errors`, not counted here.
 *   connections          connections of the main listener that carried requests since
 *                        start or reset (tcpConnections: all TCP connections accepted)
 *   second               { url, host, port, connections, tcpConnections } of the
 *                        second listener: same service, another port ("another host")
 *   inject(fault | [faults])  queues faults for the next responses (see faults.js):
 *                        { status, body, headers } | { delayMs } | { html: true } |
 *                        { redirect: { status, to: 'second', path } } | { destroy: true } |
 *                        { bomb: 'gzip' | 'deflate' | 'br' } |
 *                        { errors: [{ message }] } | { emptyPageWithNext: true } |
 *                        { ignoreFirst: true | n }, each with times, path, listener, schema
 *   pendingFaults        how many queued faults are left
 *   maxPageSize          settable
 *   seed(name | fn)      replaces the store's content; returns the fixtures
 *   reset()              the seed afresh, the tokens of the options, empty log,
 *                        no faults, counters at 0
 *   validate(schema, query)  validation messages, without counting
 *   state()              a JSON-able summary (as GET /__control/state gives)
 *   stop()               closes both listeners and their connections, and cuts
 *                        pending delays short
 *
 * Also exported: encodeId(type, number), the global ID of a record that may
 * not exist (for "not found" cases), and the schemas.
 *
 * The same operations over HTTP, for other processes: see control.js
 * (GET /__control/state, GET /__control/requests, POST /__control/inject,
 * /__control/reset, /__control/seed, /__control/configure). server.js is the
 * command-line form.
 */

const { Platform, DEFAULT_MAX_PAGE_SIZE } = require('./platform');
const { schemas, readSdl } = require('./schema');
const { GRAPHQL_PATHS } = require('./handler');
const { SEED_NAMES } = require('./seeds');
const { DEFAULT_TOKENS } = require('./tokens');
const { encodeId } = require('./ids');

async function startPlatform(options = {}) {
  return new Platform(options).start();
}

module.exports = {
  startPlatform,
  Platform,
  encodeId,
  schemas,
  readSdl,
  GRAPHQL_PATHS,
  SEED_NAMES,
  DEFAULT_TOKENS,
  DEFAULT_MAX_PAGE_SIZE,
};
