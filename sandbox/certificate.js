'use strict';
// The self-signed certificate the platform serves HTTPS with. It is made
// once with the openssl command-line tool and cached in a directory, so that
// test runs share it; clients trust it by taking the certificate file itself
// as their CA bundle (SSL_CERT_FILE for libcurl, `ca` for node). It names
// localhost, 127.0.0.1 and ::1, so host-name verification passes on all three.

const { execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const CONFIG = `[req]
distinguished_name = dn
x509_extensions = v3
prompt = no

[dn]
CN = localhost
O = vrn local platform

[v3]
basicConstraints = critical,CA:TRUE
keyUsage = critical,digitalSignature,keyCertSign
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost,IP:127.0.0.1,IP:::1
subjectKeyIdentifier = hash
`;

const DAY_MS = 24 * 60 * 60 * 1000;

function defaultCertDir() {
  return process.env.VRN_SANDBOX_CERT_DIR || path.join(os.tmpdir(), 'vrn-sandbox-cert');
}

// A cached pair is used while it still names our hosts and has a day left.
function usable(certFile, keyFile) {
  try {
    const cert = new crypto.X509Certificate(fs.readFileSync(certFile));
    const key = crypto.createPrivateKey(fs.readFileSync(keyFile));
    return (
      cert.checkPrivateKey(key) &&
      cert.checkHost('localhost') !== undefined &&
      cert.checkIP('127.0.0.1') !== undefined &&
      Date.parse(cert.validTo) - Date.now() > DAY_MS
    );
  } catch {
    return false;
  }
}

function generate(dir) {
  const config = path.join(dir, 'openssl.cnf');
  fs.writeFileSync(config, CONFIG);
  try {
    execFileSync(
      'openssl',
      ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes', '-sha256', '-days', '825',
        '-config', config, '-keyout', path.join(dir, 'key.pem'), '-out', path.join(dir, 'cert.pem')],
      { stdio: ['ignore', 'ignore', 'pipe'] },
    );
    fs.chmodSync(path.join(dir, 'key.pem'), 0o600);
  } catch (error) {
    const detail = error.code === 'ENOENT' ? 'the openssl command is not installed' : String(error.stderr || error.message).trim();
    throw new Error(`cannot generate the platform's certificate: ${detail}`);
  }
}

// Gives { certFile, keyFile, cert, key } for the certificate in `dir`,
// generating it first when it is missing or unusable. Concurrent starts
// each make a candidate in a private folder and move it into place with one
// rename; whoever loses the race uses the winner's.
function ensureCertificate(dir = defaultCertDir()) {
  fs.mkdirSync(dir, { recursive: true, mode: 0o700 });
  const current = path.join(dir, 'current');
  const certFile = path.join(current, 'cert.pem');
  const keyFile = path.join(current, 'key.pem');
  if (!usable(certFile, keyFile)) {
    const candidate = fs.mkdtempSync(path.join(dir, 'new-'));
    try {
      generate(candidate);
      if (fs.existsSync(current) && !usable(certFile, keyFile)) {
        const stale = `${current}.stale-${process.pid}-${Date.now()}`;
        fs.renameSync(current, stale);
        fs.rmSync(stale, { recursive: true, force: true });
      }
      try {
        fs.renameSync(candidate, current);
      } catch (error) {
        if (!['ENOTEMPTY', 'EEXIST'].includes(error.code)) throw error;
      }
    } finally {
      fs.rmSync(candidate, { recursive: true, force: true });
    }
    if (!usable(certFile, keyFile)) throw new Error(`cannot use the platform's certificate in ${current}`);
  }
  return { certFile, keyFile, cert: fs.readFileSync(certFile), key: fs.readFileSync(keyFile) };
}

module.exports = { ensureCertificate, defaultCertDir };
