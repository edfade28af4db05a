'use strict';
// What a listener does with one HTTP request: control requests go to the
// control API; every other request is logged, may meet an injected fault,
// and is otherwise answered by the GraphQL endpoint of its path. Answers
// are compressed when the client asks (encoding.js) and then cross the
// platform's simulated link, if one is set (Platform#linkTime).

const { json, errorBody } = require('./api');
const { encodeResponse, compressedBomb } = require('./encoding');
const { replacesResponse } = require('./faults');
const { handleControl, CONTROL_PREFIX } = require('./control');

const GRAPHQL_PATHS = {
  '/api/console/v1/graphql': 'console',
  '/api/connect/v1/graphql': 'connect',
  // Where general GraphQL command-line tools post on a self-hosted server:
  // the benchmark's anchor pages through the console schema there.
  '/api/graphql': 'console',
};

const HTML_PAGE = '<!DOCTYPE html>\n<html><head><title>Sign in</title></head><body><h1>Sign in</h1><p>Please sign in to continue.</p></body></html>\n';

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    req.on('data', (chunk) => chunks.push(chunk));
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
  });
}

function parsedOrNull(text) {
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

function redirectResponse(platform, listener, redirect, req) {
  let location = redirect.location;
  if (location === undefined) {
    const target = platform.listener(redirect.to ?? listener.name);
    location = `${target.scheme}://${redirect.hostname ?? target.hostname}:${target.port}${redirect.path ?? req.url}`;
  }
  return { status: redirect.status ?? 307, headers: { location, 'content-type': 'text/plain; charset=utf-8' }, body: `Redirecting to ${location}\n` };
}

async function faultResponse(platform, listener, fault, req) {
  let response;
  if (fault.bomb) {
    response = {
      status: fault.status ?? 200,
      headers: { 'content-type': 'application/json', 'content-encoding': fault.bomb },
      body: await compressedBomb(fault.bomb),
    };
  } else if (fault.redirect) {
    response = redirectResponse(platform, listener, fault.redirect, req);
  } else if (fault.html) {
    response = { status: fault.status ?? 200, headers: { 'content-type': 'text/html; charset=utf-8' }, body: fault.html === true ? HTML_PAGE : String(fault.html) };
  } else if (typeof fault.body === 'string' || fault.body === undefined) {
    response = { status: fault.status, headers: { 'content-type': 'text/plain; charset=utf-8' }, body: fault.body ?? '' };
  } else {
    response = json(fault.status, fault.body);
  }
  response.headers = { ...response.headers, ...fault.headers };
  return response;
}

function send(res, { status, headers, body }) {
  res.writeHead(status, { ...headers, 'content-length': Buffer.byteLength(body) });
  res.end(body);
}

function createHandler(platform, listener) {
  return async (req, res) => {
    res.on('error', () => {});
    try {
      const rawBody = await readBody(req);
      const path = new URL(req.url, 'http://localhost').pathname;
      if (path.startsWith(CONTROL_PREFIX)) return send(res, await handleControl(platform, req.method, path, rawBody));

      const schemaName = GRAPHQL_PATHS[path] ?? null;
      const entry = {
        listener: listener.name,
        connection: listener.socketId(req.socket),
        time: new Date().toISOString(),
        method: req.method,
        path,
        url: req.url,
        headers: { ...req.headers },
        rawHeaders: [...req.rawHeaders],
        body: parsedOrNull(rawBody),
        rawBody,
        schema: schemaName,
        operationType: null,
        rootFields: [],
        status: null,
      };
      platform.requests.push(entry);

      const exchange = { schemaName, headers: req.headers, rawBody, entry, context: (token) => platform.contextFor(token, schemaName) };
      let response;
      if (!schemaName) {
        response = json(404, errorBody(`no GraphQL endpoint at ${path}`));
      } else {
        const fault = platform.faults.take({ path, listener: listener.name, schema: schemaName });
        if (fault?.delayMs) await platform.delay(fault.delayMs);
        if (replacesResponse(fault)) {
          if (req.method === 'POST') await platform.api.handle({ ...exchange, inspectOnly: true });
          if (fault.destroy) return req.socket.destroy();
          response = await faultResponse(platform, listener, fault, req);
        } else if (req.method !== 'POST') {
          response = json(405, errorBody(`method ${req.method} not allowed: send a POST`), { allow: 'POST' });
        } else {
          response = await platform.api.handle({ ...exchange, fault });
        }
      }
      entry.status = response.status;
      const encoded = encodeResponse(response, req.headers['accept-encoding']);
      const travel = platform.linkTime(Buffer.byteLength(encoded.body));
      if (travel > 0) await platform.delay(travel);
      send(res, encoded);
    } catch (error) {
      if (!res.headersSent) send(res, json(500, errorBody(`platform failure: ${error.message}`)));
      process.emitWarning(`local platform: ${error.stack}`);
    }
  };
}

module.exports = { createHandler, GRAPHQL_PATHS };
