'use strict';
// A small client for the platform, for its own tests and for tools: a POST
// of { query, variables } with a bearer token, as vrn sends it, over HTTPS
// trusting the platform's certificate.

const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');

const PATHS = { console: '/api/console/v1/graphql', connect: '/api/connect/v1/graphql' };

// Low level: gives { status, headers, text, json }.
function send(baseUrl, { method = 'POST', path = PATHS.console, headers = {}, body, ca, agent }) {
  const url = new URL(path, baseUrl);
  const client = url.protocol === 'https:' ? https : http;
  return new Promise((resolve, reject) => {
    const req = client.request(url, { method, headers, ca, agent }, (res) => {
      const chunks = [];
      res.on('data', (chunk) => chunks.push(chunk));
      res.on('end', () => {
        const text = Buffer.concat(chunks).toString('utf8');
        let json = null;
        try {
          json = JSON.parse(text);
        } catch {}
        resolve({ status: res.statusCode, headers: res.headers, text, json });
      });
    });
    req.on('error', reject);
    if (body !== undefined) req.write(body);
    req.end();
  });
}

// A GraphQL request; `token` defaults to the full-access one.
function graphql(platform, query, variables, { schema = 'console', token = platform.tokens.full, agent, headers = {} } = {}) {
  const payload = variables === undefined ? { query } : { query, variables };
  return send(platform.url, {
    path: PATHS[schema],
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}`, ...headers },
    body: JSON.stringify(payload),
    ca: platform.caFile ? fs.readFileSync(platform.caFile) : undefined,
    agent,
  });
}

module.exports = { send, graphql, PATHS };
