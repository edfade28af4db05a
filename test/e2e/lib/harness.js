// Runs the real vrn and varnuctl binaries in a temporary HOME with a clean
// environment, and gives back exit status, standard output and standard error.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const VRN = process.env.VRN_BIN || path.resolve(__dirname, '../../../build/vrn');
const VARNUCTL = process.env.VARNUCTL_BIN || path.resolve(__dirname, '../../../build/varnuctl');

// A fresh HOME; the configuration lives in HOME/.config/vrn/config.yaml.
function tempHome() {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'vrn-home-'));
  const configDir = path.join(home, '.config', 'vrn');
  const configPath = path.join(configDir, 'config.yaml');
  return {
    home,
    configDir,
    configPath,
    writeConfig(text) {
      fs.mkdirSync(configDir, { recursive: true, mode: 0o700 });
      fs.writeFileSync(configPath, text, { mode: 0o600 });
    },
    readConfig() {
      return fs.existsSync(configPath) ? fs.readFileSync(configPath, 'utf8') : null;
    },
    cleanup() {
      fs.rmSync(home, { recursive: true, force: true });
    },
  };
}

// Only what the programs need; tests add the variables they are about.
function baseEnv(home) {
  return {
    PATH: process.env.PATH,
    HOME: home,
    LANG: 'C.UTF-8',
    TZ: 'UTC',
  };
}

// `stdin`, when given, is a file descriptor the child reads instead of a pipe
// fed with `input` (a file, or a directory for a failing read).
function run(binary, args, { home, env = {}, input, stdin, timeoutMs = 30000 } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, args, {
      env: { ...baseEnv(home), ...env },
      stdio: [stdin ?? 'pipe', 'pipe', 'pipe'],
    });
    const out = [];
    const err = [];
    child.stdout.on('data', (d) => out.push(d));
    child.stderr.on('data', (d) => err.push(d));
    const timer = setTimeout(() => child.kill('SIGKILL'), timeoutMs);
    child.on('error', reject);
    child.on('close', (status, signal) => {
      clearTimeout(timer);
      resolve({
        status,
        signal,
        stdout: Buffer.concat(out).toString('utf8'),
        stderr: Buffer.concat(err).toString('utf8'),
      });
    });
    if (!child.stdin) return;
    child.stdin.on('error', () => {});
    if (input !== undefined) child.stdin.end(input);
    else child.stdin.end();
  });
}

const vrn = (args, options) => run(VRN, args, options);
const varnuctl = (args, options) => run(VARNUCTL, args, options);

module.exports = { VRN, VARNUCTL, tempHome, baseEnv, run, vrn, varnuctl };
