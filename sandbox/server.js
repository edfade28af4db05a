#!/usr/bin/env node
'use strict';
// The local platform as a program, for the benchmarks and the demo:
//
//   node sandbox/server.js --port 0 [--http] [--seed demo|bench|empty]
//       [--hostname 127.0.0.1] [--second-port N] [--cert-dir DIR]
//       [--token NAME=TEXT]... [--readonly-token NAME=TEXT]... [--max-page-size N]
//       [--link-delay-ms N] [--link-mbit N]
//
// --link-delay-ms and --link-mbit make a slow link of loopback: every answer
// waits N ms, plus its size at N Mbit/s (compressed, when it is).
//
// Once it listens it prints one JSON line on standard output:
//   {"url":"https://127.0.0.1:PORT","host":"127.0.0.1:PORT","caFile":"/.../cert.pem",
//    "tokens":{"full":"...","readonly":"..."},"control":"https://127.0.0.1:PORT/__control",
//    "second":{"url":...,"host":...}}
// and serves until it gets SIGTERM or SIGINT, then closes and exits with 0.

// Run as a service, graphql-js leaves out its development-time checks (an
// instanceof guard on every type test), which otherwise triple the time of
// a page of 100 records. Set before graphql-js is loaded, which reads it then.
process.env.NODE_ENV ??= 'production';

const { startPlatform } = require('./index');

const USAGE =
  'usage: node sandbox/server.js [--port N] [--http] [--seed demo|bench|empty] [--hostname H] [--second-port N]\n' +
  '                              [--cert-dir DIR] [--token NAME=TEXT]... [--readonly-token NAME=TEXT]... [--max-page-size N]\n' +
  '                              [--link-delay-ms N] [--link-mbit N]';

function fail(message) {
  process.stderr.write(`server: ${message}\n${USAGE}\n`);
  process.exit(2);
}

function portNumber(flag, text) {
  const port = Number(text);
  if (!Number.isInteger(port) || port < 0 || port > 65535) fail(`${flag} needs a port number, got ${JSON.stringify(text)}`);
  return port;
}

function positiveNumber(flag, text) {
  const number = Number(text);
  if (!(number > 0 && Number.isFinite(number))) fail(`${flag} needs a positive number, got ${JSON.stringify(text)}`);
  return number;
}

function parseArguments(argv) {
  const options = { tokens: {} };
  for (let i = 0; i < argv.length; i++) {
    const flag = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) fail(`${flag} needs a value`);
      return argv[++i];
    };
    const token = (readOnly) => {
      const text = value();
      const eq = text.indexOf('=');
      if (eq <= 0 || eq === text.length - 1) fail(`${flag} needs NAME=TEXT, got ${JSON.stringify(text)}`);
      options.tokens[text.slice(0, eq)] = { token: text.slice(eq + 1), readOnly };
    };
    switch (flag) {
      case '--port': options.port = portNumber(flag, value()); break;
      case '--second-port': options.secondPort = portNumber(flag, value()); break;
      case '--http': options.http = true; break;
      case '--seed': options.seed = value(); break;
      case '--hostname': options.hostname = value(); break;
      case '--cert-dir': options.certDir = value(); break;
      case '--token': token(false); break;
      case '--readonly-token': token(true); break;
      case '--max-page-size': {
        const size = Number(value());
        if (!Number.isInteger(size) || size < 1) fail('--max-page-size needs a positive integer');
        options.maxPageSize = size;
        break;
      }
      case '--link-delay-ms': options.linkDelayMs = positiveNumber(flag, value()); break;
      case '--link-mbit': options.linkMbitPerSecond = positiveNumber(flag, value()); break;
      case '--help': case '-h': process.stdout.write(`${USAGE}\n`); process.exit(0); break;
      default: fail(`unknown argument ${JSON.stringify(flag)}`);
    }
  }
  return options;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  // Handlers first, so that a SIGTERM during start-up also ends cleanly.
  let platform = null;
  let stopping = false;
  const stop = async () => {
    if (stopping) return;
    stopping = true;
    if (!platform) return; // start-up finishes and then stops
    await platform.stop();
    process.exit(0);
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);

  platform = await startPlatform(options);
  if (stopping) {
    await platform.stop();
    process.exit(0);
  }
  const { second } = platform;
  process.stdout.write(
    `${JSON.stringify({
      url: platform.url,
      host: platform.host,
      caFile: platform.caFile,
      tokens: platform.tokens,
      control: `${platform.url}/__control`,
      second: { url: second.url, host: second.host },
    })}\n`,
  );
}

main().catch((error) => {
  process.stderr.write(`server: ${error.message}\n`);
  process.exit(1);
});
