'use strict';
// The real-time host: Socket.IO namespaces, the four-message handshake, the
// heartbeat, and server events sent in pieces.
//
// Every server event is emitted as name + one argument, the JSON text of a
// piece {"key", "id", "max", "str"}; the "str" texts of one key joined in id
// order are the JSON text of the sealed envelope {"data", "h"} of the payload.
// Every client event carries one argument, the sealed envelope of a map with
// "own_id", "avatar_id" and "user_agent" (as JSON text, or as an object);
// messages that fail the check are logged and ignored.
//
// Order on a connection:
//   server "onSocketInitID"          {"socket_id"}     on connection
//   client "responseInitID"          {}+account
//   server "onSocketFinishedInitID"  {}
//   client "finishedInitID"          {}+account
//   server "onSetMyHeartbeat"        {"ms": interval}  (unless the interval is 0)
//   client "onMyHeartbeat" {"ms"}  -> server "onMyHeartbeat" {"ms": interval}
//   client "onResetMyHeartbeat" {"ms": n} -> the interval becomes n, and the
//          server sends "onSetMyHeartbeat" {"ms": n} to start it again
//   client "stopMyHeartbeat"         -> noted, no answer

const crypto = require('node:crypto');
const { Server } = require('socket.io');
const { openRequest, sealAnswer } = require('./envelope');
const { delay } = require('./httputil');

const HANDSHAKE_EVENTS = new Set(['responseInitID', 'finishedInitID', 'onMyHeartbeat', 'onResetMyHeartbeat', 'stopMyHeartbeat']);
// A namespace module's handler of a session that closed (no client can send
// an event of this name: handlerFor refuses it).
const CLOSED_EVENT = '$closed';
const DECIMAL = /^-?\d+$/;

// Splits a text into pieces of at most size characters, never more than 255
// pieces (the id and max are unsigned 8-bit on the client); at least two
// when atLeastTwo is set and the text has two characters or more.
function splitPieces(text, size, key, atLeastTwo = false) {
  if (text.length === 0) return [{ key, id: 0, max: 1, str: '' }];
  let n = Math.min(255, Math.ceil(text.length / Math.max(1, size)));
  if (atLeastTwo && n < 2 && text.length >= 2) n = 2;
  const step = Math.ceil(text.length / n);
  n = Math.ceil(text.length / step); // no empty pieces at the end
  const pieces = [];
  for (let id = 0; id < n; id += 1) {
    pieces.push({ key, id, max: n, str: text.slice(id * step, (id + 1) * step) });
  }
  return pieces;
}

// Checks a client message argument. Answers { ok, value, reason }.
function openClientMessage(privateKey, arg) {
  let envelope = arg;
  if (typeof arg === 'string') {
    try {
      envelope = JSON.parse(arg);
    } catch {
      return { ok: false, reason: 'not_json' };
    }
  }
  const opened = openRequest(privateKey, envelope);
  if (!opened.ok) return opened;
  const v = opened.value;
  if (typeof v.own_id !== 'string' || !DECIMAL.test(v.own_id)
      || typeof v.avatar_id !== 'string' || !DECIMAL.test(v.avatar_id)
      || typeof v.user_agent !== 'string') {
    return { ok: false, reason: 'missing_account_fields', value: v };
  }
  return opened;
}

class Session {
  constructor(rt, namespace, socket) {
    this.rt = rt;
    this.app = rt.app;
    this.namespace = namespace;
    this.socket = socket;
    this.id = socket.id;
    this.stage = 'connected';
    this.account = null;
    this.heartbeatMs = this.app.settings.heartbeat_ms;
    this.heartbeat = 'off';
    this.keyPrefix = crypto.randomBytes(4).toString('hex');
    this.keyCounter = 0;
    this.queue = Promise.resolve();
    this.faults = this.app.faults.takeConnection(namespace);
    this.closed = false;

    const hs = socket.handshake || {};
    this.app.log.add('socket', {
      namespace, socket: this.id, event: 'connect', direction: 'in',
      user_agent: (hs.headers && hs.headers['user-agent']) || '', eio: hs.query && hs.query.EIO,
      faults: Object.keys(this.faults),
    });
    socket.onAny((event, ...args) => this.onClientEvent(event, args));
    socket.on('disconnect', (reason) => {
      this.closed = true;
      rt.sessions.delete(this.id);
      if (this.disconnectTimer) clearTimeout(this.disconnectTimer);
      this.app.log.add('socket', { namespace, socket: this.id, event: 'disconnect', direction: 'in', reason });
      const events = rt.namespaceEvents.get(namespace);
      const closed = events && Object.prototype.hasOwnProperty.call(events, CLOSED_EVENT) ? events[CLOSED_EVENT] : null;
      if (typeof closed === 'function') {
        try {
          closed(this);
        } catch (err) {
          process.stderr.write(`devserver: closing ${namespace} session failed: ${err && err.stack ? err.stack : err}\n`);
        }
      }
    });
    rt.sessions.set(this.id, this);

    const withheld = this.faults.withhold_handshake;
    if (withheld && withheld.stage === 'init') {
      this.note('withheld', { withheld: 'onSocketInitID' });
    } else {
      this.stage = 'init_sent';
      this.send('onSocketInitID', { socket_id: this.id });
    }
  }

  note(event, fields = {}) {
    this.app.log.add('socket', { namespace: this.namespace, socket: this.id, event, direction: 'note', ...fields });
  }

  describe() {
    return {
      id: this.id,
      namespace: this.namespace,
      stage: this.stage,
      account: this.account,
      heartbeat: this.heartbeat,
      heartbeat_ms: this.heartbeatMs,
      rooms: [...this.socket.rooms].filter((r) => r !== this.id),
      faults: Object.keys(this.faults),
    };
  }

  onClientEvent(event, args) {
    try {
      this.handleClientEvent(event, args);
    } catch (err) {
      process.stderr.write(`devserver: socket event ${this.namespace}/${event} failed: ${err && err.stack ? err.stack : err}\n`);
    }
  }

  handleClientEvent(event, args) {
    const opened = openClientMessage(this.app.privateKey, args[0]);
    this.app.log.add('socket', {
      namespace: this.namespace, socket: this.id, event, direction: 'in', stage: this.stage,
      verified: opened.ok, reason: opened.ok ? undefined : opened.reason,
      payload: opened.value, args: args.length,
    });
    if (!opened.ok) return;
    const payload = opened.value;
    switch (event) {
      case 'responseInitID': {
        this.account = { own_id: payload.own_id, avatar_id: payload.avatar_id, user_agent: payload.user_agent };
        this.stage = 'init_answered';
        const withheld = this.faults.withhold_handshake;
        if (withheld && withheld.stage === 'finished') {
          this.note('withheld', { withheld: 'onSocketFinishedInitID' });
        } else {
          this.stage = 'finish_sent';
          this.send('onSocketFinishedInitID', {});
        }
        return;
      }
      case 'finishedInitID':
        this.account = { own_id: payload.own_id, avatar_id: payload.avatar_id, user_agent: payload.user_agent };
        this.stage = 'ready';
        if (this.heartbeatMs > 0) {
          this.heartbeat = 'on';
          this.send('onSetMyHeartbeat', { ms: this.heartbeatMs });
        }
        if (this.faults.disconnect) {
          this.disconnectTimer = setTimeout(() => {
            this.note('scripted_disconnect');
            this.socket.disconnect(true);
          }, this.faults.disconnect.delay_ms);
        }
        return;
      case 'onMyHeartbeat':
        if (this.faults.silent_heartbeat) {
          this.note('silent_heartbeat');
          return;
        }
        this.send('onMyHeartbeat', { ms: this.heartbeatMs });
        return;
      case 'onResetMyHeartbeat': {
        const ms = Math.trunc(Number(payload.ms));
        if (Number.isFinite(ms) && ms > 0 && ms <= 3600000) {
          this.heartbeatMs = ms;
          this.heartbeat = 'on';
          this.send('onSetMyHeartbeat', { ms });
        } else {
          this.note('bad_heartbeat_reset', { ms: payload.ms });
        }
        return;
      }
      case 'stopMyHeartbeat':
        this.heartbeat = 'stopped';
        return;
      default:
        break;
    }
    const handler = this.rt.handlerFor(this.namespace, event);
    if (!handler) return;
    Promise.resolve()
      .then(() => handler(this, payload))
      .catch((err) => {
        this.note('handler_failed', { handler: event, error: String(err && err.stack ? err.stack : err) });
        process.stderr.write(`devserver: ${this.namespace}/${event} handler failed: ${err && err.stack ? err.stack : err}\n`);
      });
  }

  // Sends one server event, sealed and in pieces, in order after the
  // events sent before it (a delayed event holds back the later ones).
  send(event, payload = {}) {
    const fault = this.app.faults.take('realtime', this.namespace, { scope: 'event', event });
    const key = `${this.keyPrefix}-${this.keyCounter}`;
    this.keyCounter += 1;
    this.queue = this.queue.then(async () => {
      if (fault && fault.delay_ms > 0) await delay(fault.delay_ms);
      if (this.closed || !this.socket.connected) return;
      const envelope = sealAnswer(this.app.privateKey, payload, { badTag: Boolean(fault && fault.fault === 'bad_tag') });
      const text = JSON.stringify(envelope);
      const outOfOrder = Boolean(fault && fault.fault === 'pieces_out_of_order');
      const size = (outOfOrder && fault.piece_size) || this.app.settings.piece_size;
      const pieces = splitPieces(text, size, key, outOfOrder);
      if (outOfOrder) pieces.reverse();
      for (const piece of pieces) this.socket.emit(event, JSON.stringify(piece));
      this.app.log.add('socket', {
        namespace: this.namespace, socket: this.id, event, direction: 'out', payload, key,
        pieces: pieces.length, order: pieces.map((p) => p.id), fault: fault ? fault.fault : undefined,
      });
    }).catch((err) => {
      process.stderr.write(`devserver: sending ${this.namespace}/${event} failed: ${err && err.stack ? err.stack : err}\n`);
    });
    return this.queue;
  }

  // Sends to the other sessions of this namespace (in a room when given; this
  // one too with includeSelf).
  broadcast(event, payload = {}, { room, includeSelf = false } = {}) {
    let n = 0;
    for (const s of this.rt.sessionsOf(this.namespace)) {
      if (!includeSelf && s === this) continue;
      if (room !== undefined && !s.socket.rooms.has(room)) continue;
      s.send(event, payload);
      n += 1;
    }
    return n;
  }

  join(room) {
    this.socket.join(room);
  }

  leave(room) {
    this.socket.leave(room);
  }
}

class Realtime {
  constructor(app, namespaceEvents) {
    this.app = app;
    this.namespaceEvents = namespaceEvents; // Map namespace -> { event: handler }
    this.sessions = new Map();
    this.io = null;
  }

  attach(httpServer) {
    this.io = new Server(httpServer, {
      allowEIO3: true,
      serveClient: false,
      maxHttpBufferSize: 1e6,
      connectTimeout: 45000,
    });
    for (const namespace of this.namespaceEvents.keys()) {
      this.io.of(`/${namespace}`).on('connection', (socket) => {
        try {
          new Session(this, namespace, socket); // eslint-disable-line no-new
        } catch (err) {
          process.stderr.write(`devserver: connection to ${namespace} failed: ${err && err.stack ? err.stack : err}\n`);
          socket.disconnect(true);
        }
      });
    }
    return this;
  }

  handlerFor(namespace, event) {
    if (HANDSHAKE_EVENTS.has(event) || event === CLOSED_EVENT) return null;
    const events = this.namespaceEvents.get(namespace);
    const handler = events && Object.prototype.hasOwnProperty.call(events, event) ? events[event] : null;
    return typeof handler === 'function' ? handler : null;
  }

  sessionsOf(namespace) {
    return [...this.sessions.values()].filter((s) => s.namespace === namespace);
  }

  // Control: sends an event to every session of a namespace (or one socket).
  emit(namespace, event, payload, socketId) {
    let sessions = this.sessionsOf(namespace);
    if (socketId !== undefined) sessions = sessions.filter((s) => s.id === socketId);
    for (const s of sessions) s.send(event, payload);
    return sessions.map((s) => s.id);
  }

  disconnect(namespace, socketId) {
    let sessions = namespace === '*' ? [...this.sessions.values()] : this.sessionsOf(namespace);
    if (socketId !== undefined) sessions = sessions.filter((s) => s.id === socketId);
    for (const s of sessions) s.socket.disconnect(true);
    return sessions.map((s) => s.id);
  }

  describe() {
    return [...this.sessions.values()].map((s) => s.describe());
  }

  close() {
    return new Promise((resolve) => {
      if (!this.io) {
        resolve();
        return;
      }
      this.io.close(() => resolve());
    });
  }
}

module.exports = { Realtime, Session, splitPieces, openClientMessage, CLOSED_EVENT };
