'use strict';
// Helpers for the stand-in server's own tests (and later Node tests of the
// endpoints and namespaces): start the server as the C++ tests will (one
// command, a port file), talk to its hosts as the game client does, and
// drive its control surface. Kept out of test/ so that `node --test
// devserver/test/` does not run it as a test file.

const { spawn } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');
const os = require('node:os');
const path = require('node:path');
const { sealRequest, openAnswer } = require('../lib/envelope');

const SERVER = path.resolve(__dirname, '..', 'server.js');

// Starts server.js on free ports with a fresh state directory (unless
// opts.stateDir), its keys copied from VELMORA_DEVSERVER_KEYS when that is
// set. Answers { info, proc, stateDir, portFile, publicKey, ca, stderr(),
// stop() }.
async function startDevserver(opts = {}) {
  const dir = opts.dir || fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-test-'));
  const stateDir = opts.stateDir || path.join(dir, 'state');
  const portFile = path.join(dir, 'ports.json');
  const extra = opts.args || [];
  // The build's test run names one folder of keys for all its servers
  // (--keys-from), unless a test is about making them.
  const seed = process.env.VELMORA_DEVSERVER_KEYS;
  const ownKeys = extra.some((a) => /^--(keys-from|openssl)\b/.test(a));
  const keys = seed && !ownKeys ? ['--keys-from', seed] : [];
  const args = [SERVER, '--free-ports', '--state-dir', stateDir, '--port-file', portFile, ...keys, ...extra];
  const proc = spawn(process.execPath, args, { stdio: ['pipe', 'pipe', 'pipe'], env: { ...process.env, ...(opts.env || {}) } });
  let out = '';
  let err = '';
  proc.stdout.setEncoding('utf8');
  proc.stderr.setEncoding('utf8');
  proc.stderr.on('data', (d) => { err += d; });
  const info = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`devserver did not start in time:\n${err}`)), opts.timeoutMs || 30000);
    proc.stdout.on('data', (d) => {
      out += d;
      const line = out.split('\n').find((l) => l.startsWith('devserver ready '));
      if (line) {
        clearTimeout(timer);
        resolve(JSON.parse(line.slice('devserver ready '.length)));
      }
    });
    proc.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`devserver exited with ${code}:\n${err}`));
    });
  });
  const exited = new Promise((resolve) => {
    if (proc.exitCode !== null) resolve(proc.exitCode);
    else proc.on('exit', (code, signal) => resolve(code === null ? signal : code));
  });
  const publicKey = crypto.createPublicKey({ key: fs.readFileSync(info.public_key_der), format: 'der', type: 'spki' });
  const ca = info.ca_file ? fs.readFileSync(info.ca_file) : null;
  return {
    info,
    proc,
    dir,
    stateDir,
    portFile,
    publicKey,
    ca,
    exited,
    stderr: () => err,
    async stop() {
      if (proc.exitCode === null && proc.signalCode === null) proc.kill('SIGTERM');
      const code = await exited;
      if (!opts.keepDir && !opts.dir) fs.rmSync(dir, { recursive: true, force: true });
      return code;
    },
  };
}

// One HTTP(S) request. Answers { status, headers, body (Buffer), text }.
function request(url, { method = 'GET', body, headers = {}, ca, timeoutMs = 15000 } = {}) {
  return new Promise((resolve, reject) => {
    const u = new URL(url);
    const mod = u.protocol === 'https:' ? https : http;
    const req = mod.request(u, { method, headers, ca, agent: false, timeout: timeoutMs }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const buf = Buffer.concat(chunks);
        resolve({ status: res.statusCode, headers: res.headers, body: buf, text: buf.toString('utf8') });
      });
      res.on('error', reject);
    });
    req.on('timeout', () => req.destroy(new Error('request timed out')));
    req.on('error', reject);
    if (body !== undefined) req.write(body);
    req.end();
  });
}

// POSTs params to an endpoint as the game's Connect does: sealed body,
// "?version" query, User-Agent and Content-Type headers. opts.plain uses the
// HTTP port instead of HTTPS; opts.body replaces the body. Answers the response
// plus "envelope" (parsed JSON or null) and "opened" (openAnswer result or
// null).
async function postApi(server, endpoint, params = {}, opts = {}) {
  const { info } = server;
  const base = opts.plain ? info.api.http_base_url : info.api.base_url;
  const version = opts.version === undefined ? 1 : opts.version;
  const full = { ...params };
  if (full.version === undefined) full.version = version;
  const body = opts.body !== undefined ? opts.body : JSON.stringify(sealRequest(server.publicKey, full));
  const res = await request(`${base}${endpoint}?${version}`, {
    method: 'POST',
    body,
    ca: server.ca,
    headers: {
      'User-Agent': opts.userAgent || 'velmora-test/1.0',
      'Content-Type': 'application/json; charset=utf-8',
      ...(opts.headers || {}),
    },
  });
  let envelope = null;
  try {
    envelope = JSON.parse(res.text);
  } catch {
    envelope = null;
  }
  res.envelope = envelope;
  res.opened = envelope ? openAnswer(server.publicKey, envelope) : null;
  return res;
}

async function control(server, name, body, method = body === undefined ? 'GET' : 'POST') {
  const res = await request(`${server.info.control_url}${name}`, {
    method,
    body: body === undefined ? undefined : JSON.stringify(body),
    headers: { 'Content-Type': 'application/json' },
  });
  return { status: res.status, ...JSON.parse(res.text) };
}

function download(server, rel, { plain = false, version = 1, method = 'GET' } = {}) {
  const base = plain ? server.info.download.http_base_url : server.info.download.base_url;
  return request(`${base}${rel}?${version}`, { method, ca: server.ca });
}

// A Socket.IO client of one namespace that behaves like the game's Socket:
// seals what it emits with the account fields, joins pieces by key in id order
// and opens the joined envelope.
class RealtimeClient {
  constructor(server, namespace, { account, transports = ['websocket'] } = {}) {
    const { io } = require('socket.io-client'); // eslint-disable-line global-require
    this.server = server;
    this.namespace = namespace;
    this.account = account || { own_id: '5', avatar_id: '7', user_agent: 'velmora-test/1.0' };
    this.messages = [];
    this.raw = [];
    this.pieces = new Map();
    this.waiters = [];
    this.socket = io(`${server.info.realtime.url}/${namespace}`, {
      forceNew: true, reconnection: false, transports, timeout: 10000,
    });
    this.socket.onAny((event, ...args) => this.onEvent(event, args));
  }

  onEvent(event, args) {
    this.raw.push({ event, args });
    let piece;
    try {
      piece = JSON.parse(args[0]);
    } catch {
      return;
    }
    if (piece === null || typeof piece !== 'object') return;
    const slot = `${event}\u0000${piece.key}`;
    if (!this.pieces.has(slot)) this.pieces.set(slot, { texts: new Map(), arrival: [] });
    const stored = this.pieces.get(slot);
    stored.texts.set(piece.id % 256, piece.str);
    stored.arrival.push(piece.id);
    if (stored.texts.size < piece.max % 256) return;
    const text = [...stored.texts.entries()].sort((a, b) => a[0] - b[0]).map((e) => e[1]).join('');
    let envelope;
    try {
      envelope = JSON.parse(text);
    } catch {
      return;
    }
    this.pieces.delete(slot);
    const opened = openAnswer(this.server.publicKey, envelope);
    const message = {
      event,
      key: piece.key,
      ok: opened.ok,
      payload: opened.ok ? opened.value : null,
      reason: opened.reason,
      pieceCount: stored.texts.size,
      arrival: stored.arrival,
    };
    this.messages.push(message);
    this.waiters = this.waiters.filter((check) => !check());
  }

  connected() {
    if (this.socket.connected) return Promise.resolve();
    return new Promise((resolve, reject) => {
      this.socket.once('connect', resolve);
      this.socket.once('connect_error', reject);
    });
  }

  // The n-th (0-based, counting all so far) message of an event; waits for it.
  message(event, n = 0, timeoutMs = 5000) {
    return new Promise((resolve, reject) => {
      let timer = null;
      const check = () => {
        const list = this.messages.filter((m) => m.event === event);
        if (list.length <= n) return false;
        clearTimeout(timer);
        resolve(list[n]);
        return true;
      };
      if (check()) return;
      timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== check);
        reject(new Error(`no message ${event} #${n} within ${timeoutMs} ms`));
      }, timeoutMs);
      this.waiters.push(check);
    });
  }

  count(event) {
    return this.messages.filter((m) => m.event === event).length;
  }

  // Emits a sealed message as Socket::emitBase does.
  emit(event, map = {}, { seal = true } = {}) {
    const full = { ...map };
    for (const [k, v] of Object.entries(this.account)) if (full[k] === undefined) full[k] = v;
    const arg = seal ? JSON.stringify(sealRequest(this.server.publicKey, full)) : JSON.stringify({ data: 'e30=', h: 'AAAA' });
    this.socket.emit(event, arg);
  }

  // The four messages; answers the "onSetMyHeartbeat" message.
  async handshake(timeoutMs = 5000) {
    await this.message('onSocketInitID', 0, timeoutMs);
    this.emit('responseInitID');
    await this.message('onSocketFinishedInitID', 0, timeoutMs);
    this.emit('finishedInitID');
    return this.message('onSetMyHeartbeat', 0, timeoutMs);
  }

  close() {
    this.socket.disconnect();
  }
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

module.exports = { startDevserver, request, postApi, control, download, RealtimeClient, sleep, SERVER };
