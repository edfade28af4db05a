'use strict';
// The local platform as a separate process (sandbox/server.js), so that the
// benchmark's own process never competes with it, and its control API.

const fs = require('node:fs');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { send } = require('../../sandbox/client');

const SERVER = path.resolve(__dirname, '..', '..', 'sandbox', 'server.js');

// Gives { info, state(), lastRequest(), configure(settings), stop() }; info
// is the JSON line the server prints once it listens ({ url, host, caFile,
// tokens, control, second }). Control requests open a connection each: the
// measured commands keep the benchmark's event loop blocked for longer than
// the platform keeps an idle connection, so a kept one would be gone.
function startPlatform({ seed }) {
  const child = spawn(process.execPath, [SERVER, '--port', '0', '--seed', seed], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    const onData = (chunk) => {
      text += chunk;
      const end = text.indexOf('\n');
      if (end < 0) return;
      child.stdout.off('data', onData);
      child.off('exit', onExit);
      const info = JSON.parse(text.slice(0, end));
      const ca = fs.readFileSync(info.caFile);
      const control = async (method, operation, body) => {
        const answer = await send(info.url, { method, path: `/__control/${operation}`, body: body && JSON.stringify(body), ca, agent: false });
        if (answer.status !== 200) throw new Error(`platform ${operation}: HTTP ${answer.status}: ${answer.text}`);
        return answer.json;
      };
      resolve({
        info,
        state: () => control('GET', 'state'),
        lastRequest: async () => (await control('GET', 'requests')).at(-1),
        configure: (settings) => control('POST', 'configure', settings),
        stop() {
          return new Promise((done) => {
            if (child.exitCode !== null) return done();
            child.once('exit', () => done());
            child.kill('SIGTERM');
          });
        },
      });
    };
    const onExit = (code) => reject(new Error(`the local platform ended with status ${code} before it listened`));
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', onData);
    child.on('exit', onExit);
  });
}

module.exports = { startPlatform };
