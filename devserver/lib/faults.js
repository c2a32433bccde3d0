'use strict';
// Scripted faults. Each fault names a host ("api", "download" or
// "realtime"), what it matches (an endpoint path, a download path, or a
// namespace; "*" matches all), a kind, and how many times it applies
// ("count", default 1; -1 = until cleared). The first matching fault in the
// order they were added wins, and each use takes one from its count.
//
// What one use does:
//   api       http500   HTTP 500 (or "status"), plain text, no envelope
//             bad_tag   the right answer whose "h" signs another digest
//             non_json  HTTP 200 with an HTML body
//             unsealed  HTTP 200 with the plain answer JSON
//             answer    the given "answer" object, sealed, in the endpoint's place
//             delay     the endpoint's answer after "delay_ms"
//             drop      the connection closed, the endpoint not run
//             cut       the endpoint run (its state stands), the connection closed
//                       before the answer: a lost answer, for retries that grant
//   download  http500, delay, drop as above; corrupt: one middle byte changed
//             (MD5 and CRC fail); truncate: the first half with a matching length
//   realtime  withhold_handshake  no "onSocketInitID" ("stage" "init") or no
//                       "onSocketFinishedInitID" ("finished"), one connection
//             silent_heartbeat    "onMyHeartbeat" never answered, one connection
//             disconnect          closed "delay_ms" after "finishedInitID"
//             pieces_out_of_order an event's pieces last to first ("piece_size")
//             delay               one event later; those behind it wait (order kept)
//             bad_tag             one event's envelope tag does not verify
// Any fault may carry "delay_ms"; "event" narrows a realtime one to an event.

const KINDS = {
  api: new Set(['http500', 'bad_tag', 'non_json', 'delay', 'drop', 'cut', 'answer', 'unsealed']),
  download: new Set(['http500', 'delay', 'drop', 'corrupt', 'truncate']),
  realtime: new Set(['withhold_handshake', 'silent_heartbeat', 'disconnect', 'pieces_out_of_order', 'delay', 'bad_tag']),
};

// Realtime faults that are taken once per connection, when it is made; the
// others are taken once per server event.
const CONNECTION_KINDS = new Set(['withhold_handshake', 'silent_heartbeat', 'disconnect']);

const MAX_DELAY_MS = 600000;

class FaultError extends Error {}

function normPath(host, p) {
  if (typeof p !== 'string' || p === '' || p.length > 1024) throw new FaultError('"path" must be a non-empty text');
  let out = p;
  if (host === 'api' && out.startsWith('/app/')) out = out.slice(5);
  while (out.startsWith('/')) out = out.slice(1);
  return out === '' ? '*' : out;
}

class Faults {
  constructor(namespaces) {
    this.namespaces = new Set(namespaces);
    this.list = [];
    this.nextId = 1;
  }

  // Validates and adds one fault description; answers the stored fault.
  add(desc) {
    if (desc === null || typeof desc !== 'object' || Array.isArray(desc)) throw new FaultError('a fault must be an object');
    const host = desc.host !== undefined ? desc.host : (desc.namespace !== undefined ? 'realtime' : 'api');
    if (!Object.prototype.hasOwnProperty.call(KINDS, host)) throw new FaultError(`unknown host ${JSON.stringify(host)}`);
    const kind = desc.fault;
    if (typeof kind !== 'string' || !KINDS[host].has(kind)) {
      throw new FaultError(`unknown fault ${JSON.stringify(kind)} for host ${host}; known: ${[...KINDS[host]].join(', ')}`);
    }
    let match;
    if (host === 'realtime') {
      match = desc.namespace === undefined ? '*' : desc.namespace;
      if (typeof match === 'string' && match.startsWith('/')) match = match.slice(1);
      if (match !== '*' && !this.namespaces.has(match)) throw new FaultError(`unknown namespace ${JSON.stringify(desc.namespace)}`);
    } else {
      match = desc.path === undefined ? '*' : normPath(host, desc.path);
    }
    const count = desc.count === undefined ? 1 : desc.count;
    if (!Number.isInteger(count) || (count < 1 && count !== -1)) throw new FaultError('"count" must be a positive integer or -1');
    const delayMs = desc.delay_ms === undefined ? 0 : desc.delay_ms;
    if (!Number.isInteger(delayMs) || delayMs < 0 || delayMs > MAX_DELAY_MS) {
      throw new FaultError(`"delay_ms" must be an integer from 0 to ${MAX_DELAY_MS}`);
    }
    if (kind === 'delay' && delayMs === 0) throw new FaultError('a "delay" fault needs "delay_ms"');
    const fault = { id: this.nextId, host, match, fault: kind, count, delay_ms: delayMs, used: 0 };
    if (desc.event !== undefined) {
      if (typeof desc.event !== 'string') throw new FaultError('"event" must be a text');
      fault.event = desc.event;
    }
    if (kind === 'http500') {
      const status = desc.status === undefined ? 500 : desc.status;
      if (!Number.isInteger(status) || status < 100 || status > 599 || status === 200) {
        throw new FaultError('"status" must be an HTTP status other than 200');
      }
      fault.status = status;
    }
    if (kind === 'answer') {
      if (desc.answer === null || typeof desc.answer !== 'object' || Array.isArray(desc.answer)) {
        throw new FaultError('an "answer" fault needs "answer", a JSON object');
      }
      fault.answer = desc.answer;
    }
    if (kind === 'withhold_handshake') {
      const stage = desc.stage === undefined ? 'init' : desc.stage;
      if (stage !== 'init' && stage !== 'finished') throw new FaultError('"stage" must be "init" or "finished"');
      fault.stage = stage;
    }
    if (kind === 'pieces_out_of_order' && desc.piece_size !== undefined) {
      if (!Number.isInteger(desc.piece_size) || desc.piece_size < 1) throw new FaultError('"piece_size" must be a positive integer');
      fault.piece_size = desc.piece_size;
    }
    this.nextId += 1;
    this.list.push(fault);
    return { ...fault };
  }

  // Takes the first fault for host and key (and event, for the realtime
  // host's per-event kinds; opts.kinds limits the kinds); answers a copy or null.
  take(host, key, opts = {}) {
    for (let i = 0; i < this.list.length; i += 1) {
      const f = this.list[i];
      if (f.host !== host) continue;
      if (f.match !== '*' && f.match !== key) continue;
      if (opts.kinds && !opts.kinds.includes(f.fault)) continue;
      if (host === 'realtime') {
        const perConnection = CONNECTION_KINDS.has(f.fault);
        if (opts.scope === 'connection' ? !perConnection : perConnection) continue;
        if (f.event !== undefined && opts.event !== undefined && f.event !== opts.event) continue;
      }
      f.used += 1;
      if (f.count !== -1) {
        f.count -= 1;
        if (f.count === 0) this.list.splice(i, 1);
      }
      return { ...f };
    }
    return null;
  }

  // All the per-connection faults of a namespace at once (a connection may
  // be both silent and withheld, for instance), one of each kind.
  takeConnection(namespace) {
    const taken = {};
    for (const kind of CONNECTION_KINDS) {
      const idx = this.list.findIndex((f) => f.host === 'realtime' && f.fault === kind
        && (f.match === '*' || f.match === namespace));
      if (idx < 0) continue;
      const f = this.list[idx];
      f.used += 1;
      if (f.count !== -1) {
        f.count -= 1;
        if (f.count === 0) this.list.splice(idx, 1);
      }
      taken[kind] = { ...f };
    }
    return taken;
  }

  snapshot() {
    return this.list.map((f) => ({ ...f }));
  }

  clear() {
    this.list = [];
  }
}

module.exports = { Faults, FaultError, KINDS, CONNECTION_KINDS };
