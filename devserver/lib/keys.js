'use strict';
// Set-up of the state directory: the envelope key pair and the TLS
// certificates. Nothing here is ever committed. Files already present are
// reused, so several runs over one state directory keep the same keys;
// concurrent starts on one directory are serialised by a lock directory.
//
// <state>/envelope/private_key.pem   RSA 2048 private key (PKCS#8 PEM, 0600)
// <state>/client/public_key.der      its public half, DER SubjectPublicKeyInfo
// <state>/client/public_key.pem      the same in PEM
// <state>/tls/ca.pem, ca.key         a self-signed CA made for this directory
// <state>/tls/server.pem, server.key the loopback certificate it signed
//                                    (IP 127.0.0.1, DNS localhost)

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

function writeAtomic(file, data, mode = 0o644) {
  const tmp = `${file}.tmp-${process.pid}-${crypto.randomBytes(4).toString('hex')}`;
  fs.writeFileSync(tmp, data, { mode });
  fs.renameSync(tmp, file);
}

function sleepSync(ms) {
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);
}

function processAlive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch (err) {
    return err.code === 'EPERM';
  }
}

// Runs fn while holding <dir>/.setup-lock (a directory holding the owner's pid).
function withLock(dir, fn, timeoutMs = 60000) {
  const lock = path.join(dir, '.setup-lock');
  const start = Date.now();
  for (;;) {
    try {
      fs.mkdirSync(lock);
      fs.writeFileSync(path.join(lock, 'pid'), String(process.pid));
      break;
    } catch (err) {
      if (err.code !== 'EEXIST') throw err;
      let owner = 0;
      try {
        owner = Number(fs.readFileSync(path.join(lock, 'pid'), 'utf8'));
      } catch {
        owner = 0; // being created or removed right now
      }
      const age = (() => {
        try {
          return Date.now() - fs.statSync(lock).mtimeMs;
        } catch {
          return 0;
        }
      })();
      if ((owner && !processAlive(owner)) || (!owner && age > 10000)) {
        fs.rmSync(lock, { recursive: true, force: true });
        continue;
      }
      if (Date.now() - start > timeoutMs) throw new Error(`state dir locked by process ${owner}: ${lock}`);
      sleepSync(50);
    }
  }
  try {
    return fn();
  } finally {
    fs.rmSync(lock, { recursive: true, force: true });
  }
}

function ensureEnvelopeKeys(stateDir) {
  const envDir = path.join(stateDir, 'envelope');
  const clientDir = path.join(stateDir, 'client');
  fs.mkdirSync(envDir, { recursive: true, mode: 0o700 });
  fs.mkdirSync(clientDir, { recursive: true });
  const privFile = path.join(envDir, 'private_key.pem');
  let privateKey = null;
  if (fs.existsSync(privFile)) {
    try {
      privateKey = crypto.createPrivateKey(fs.readFileSync(privFile));
      if (privateKey.asymmetricKeyType !== 'rsa') privateKey = null;
    } catch {
      privateKey = null;
    }
  }
  if (!privateKey) {
    const pair = crypto.generateKeyPairSync('rsa', { modulusLength: 2048, publicExponent: 0x10001 });
    privateKey = pair.privateKey;
    writeAtomic(privFile, privateKey.export({ type: 'pkcs8', format: 'pem' }), 0o600);
  }
  const publicKey = crypto.createPublicKey(privateKey);
  const derFile = path.join(clientDir, 'public_key.der');
  const der = publicKey.export({ type: 'spki', format: 'der' });
  if (!fs.existsSync(derFile) || !fs.readFileSync(derFile).equals(der)) writeAtomic(derFile, der);
  const pemFile = path.join(clientDir, 'public_key.pem');
  const pem = publicKey.export({ type: 'spki', format: 'pem' });
  if (!fs.existsSync(pemFile) || fs.readFileSync(pemFile, 'utf8') !== pem) writeAtomic(pemFile, pem);
  return { privateKey, publicKey, publicKeyDir: clientDir, publicKeyDer: derFile, publicKeyPem: pemFile };
}

const OPENSSL_CONFIG = '[req]\ndistinguished_name = dn\nprompt = no\n[dn]\nCN = unused\n';

function tlsFilesValid(dir) {
  try {
    const ca = new crypto.X509Certificate(fs.readFileSync(path.join(dir, 'ca.pem')));
    const cert = new crypto.X509Certificate(fs.readFileSync(path.join(dir, 'server.pem')));
    const key = crypto.createPrivateKey(fs.readFileSync(path.join(dir, 'server.key')));
    const dayAhead = Date.now() + 24 * 3600 * 1000;
    return cert.verify(ca.publicKey) && cert.checkPrivateKey(key) && cert.checkIP('127.0.0.1') !== undefined
      && new Date(cert.validTo).getTime() > dayAhead && new Date(ca.validTo).getTime() > dayAhead;
  } catch {
    return false;
  }
}

// Makes the CA and the server certificate with the openssl command. Answers
// { caFile, certFile, keyFile } or throws when openssl is missing or fails.
function ensureTls(stateDir, opensslPath = 'openssl') {
  const dir = path.join(stateDir, 'tls');
  fs.mkdirSync(dir, { recursive: true, mode: 0o700 });
  const files = {
    caFile: path.join(dir, 'ca.pem'),
    certFile: path.join(dir, 'server.pem'),
    keyFile: path.join(dir, 'server.key'),
  };
  if (tlsFilesValid(dir)) return files;

  const work = fs.mkdtempSync(path.join(dir, 'gen-'));
  try {
    const run = (args) => execFileSync(opensslPath, args, { cwd: work, stdio: ['ignore', 'pipe', 'pipe'], timeout: 30000 });
    const gen = () => crypto.generateKeyPairSync('rsa', { modulusLength: 2048 }).privateKey
      .export({ type: 'pkcs8', format: 'pem' });
    fs.writeFileSync(path.join(work, 'openssl.cnf'), OPENSSL_CONFIG);
    fs.writeFileSync(path.join(work, 'ca.key'), gen(), { mode: 0o600 });
    fs.writeFileSync(path.join(work, 'server.key'), gen(), { mode: 0o600 });
    fs.writeFileSync(path.join(work, 'server.ext'), [
      'basicConstraints = critical, CA:FALSE',
      'keyUsage = critical, digitalSignature, keyEncipherment',
      'extendedKeyUsage = serverAuth',
      'subjectAltName = IP:127.0.0.1, DNS:localhost',
      '',
    ].join('\n'));
    run(['req', '-config', 'openssl.cnf', '-x509', '-new', '-key', 'ca.key', '-sha256', '-days', '3650',
      '-subj', '/CN=Velmora devserver CA', '-addext', 'basicConstraints=critical,CA:TRUE',
      '-addext', 'keyUsage=critical,keyCertSign,cRLSign', '-out', 'ca.pem']);
    run(['req', '-config', 'openssl.cnf', '-new', '-key', 'server.key', '-subj', '/CN=127.0.0.1', '-out', 'server.csr']);
    run(['x509', '-req', '-in', 'server.csr', '-CA', 'ca.pem', '-CAkey', 'ca.key',
      '-set_serial', `0x${crypto.randomBytes(8).toString('hex')}`, '-days', '825', '-sha256',
      '-extfile', 'server.ext', '-out', 'server.pem']);
    for (const name of ['ca.key', 'server.key']) fs.renameSync(path.join(work, name), path.join(dir, name));
    for (const name of ['ca.pem', 'server.pem']) fs.renameSync(path.join(work, name), path.join(dir, name));
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (!tlsFilesValid(dir)) throw new Error('the generated TLS certificate does not check out');
  return files;
}

const SEEDED = [
  ['envelope', ['private_key.pem']],
  ['client', ['public_key.der', 'public_key.pem']],
  ['tls', ['ca.pem', 'ca.key', 'server.pem', 'server.key']],
];

// Copies the key pair and the certificates of `fromDir` (made there first,
// once, under its lock) into the state directory where it lacks them, so
// that many short-lived servers (one per test) make keys once between them.
// A seed without certificates (no openssl) copies none; the state
// directory's own set-up then says why.
function seedKeys(stateDir, fromDir, opensslPath = 'openssl') {
  fs.mkdirSync(fromDir, { recursive: true, mode: 0o700 });
  withLock(fromDir, () => {
    ensureEnvelopeKeys(fromDir);
    try {
      ensureTls(fromDir, opensslPath);
    } catch {
      // reported by the state directory's own set-up
    }
    for (const [folder, names] of SEEDED) {
      const dir = path.join(stateDir, folder);
      fs.mkdirSync(dir, { recursive: true, mode: 0o700 });
      for (const name of names) {
        const source = path.join(fromDir, folder, name);
        const target = path.join(dir, name);
        if (fs.existsSync(source) && !fs.existsSync(target)) fs.copyFileSync(source, target);
      }
    }
  });
}

module.exports = { writeAtomic, withLock, ensureEnvelopeKeys, ensureTls, seedKeys };
