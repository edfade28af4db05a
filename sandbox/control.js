'use strict';
// The control API, for tests and tools that run in another process (the
// benchmarks, the demo): the same operations as the in-process platform
// object, as JSON over HTTP under /__control/. No token is needed, and its
// requests are neither logged nor counted as platform connections.
//
//   GET  /__control/state      { url, host, caFile, tokens, second, requests (count),
//                                validationErrors, validationFailures, connections,
//                                tcpConnections, pendingFaults, maxPageSize, fixtures }
//   GET  /__control/requests   the request log (array)
//   POST /__control/inject     body: a fault or an array of faults -> { pendingFaults }
//   POST /__control/reset      body: {} -> { fixtures }
//   POST /__control/seed       body: { "name": "demo" | "bench" | "empty" } -> { fixtures }
//   POST /__control/configure  body: { "maxPageSize": n, "linkDelayMs": n,
//                                "linkMbitPerSecond": n } (any of them) -> state

const CONTROL_PREFIX = '/__control/';

function reply(status, value) {
  return { status, headers: { 'content-type': 'application/json; charset=utf-8' }, body: `${JSON.stringify(value)}\n` };
}

async function handleControl(platform, method, path, rawBody) {
  const action = path.slice(CONTROL_PREFIX.length);
  let body = {};
  if (rawBody.trim() !== '') {
    try {
      body = JSON.parse(rawBody);
    } catch (error) {
      return reply(400, { error: `body is not JSON: ${error.message}` });
    }
  }
  const routes = {
    'GET state': () => platform.state(),
    'GET requests': () => platform.requests,
    'POST inject': () => ({ pendingFaults: platform.inject(body) }),
    'POST reset': () => ({ fixtures: platform.reset() }),
    'POST seed': () => ({ fixtures: platform.seed(body.name) }),
    'POST configure': () => {
      for (const key of ['maxPageSize', 'linkDelayMs', 'linkMbitPerSecond']) {
        if (body[key] !== undefined) platform[key] = body[key];
      }
      return platform.state();
    },
  };
  const route = routes[`${method} ${action}`];
  if (!route) return reply(404, { error: `no control operation ${method} ${action}` });
  try {
    return reply(200, await route());
  } catch (error) {
    return reply(400, { error: error.message });
  }
}

module.exports = { handleControl, CONTROL_PREFIX };
