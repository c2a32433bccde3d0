'use strict';
// What the server saw: a bounded list of entries with rising sequence
// numbers, read by tests through GET /_control/log.

class EventLog {
  constructor(limit = 2000, verbose = false) {
    this.limit = limit;
    this.verbose = verbose;
    this.entries = [];
    this.seq = 0;
  }

  add(kind, fields) {
    this.seq += 1;
    const entry = { seq: this.seq, time: Date.now(), kind, ...fields };
    this.entries.push(entry);
    if (this.entries.length > this.limit) this.entries.splice(0, this.entries.length - this.limit);
    if (this.verbose) {
      const { seq, time, ...rest } = entry;
      process.stderr.write(`devserver: ${JSON.stringify(rest)}\n`);
    }
    return entry;
  }

  // Entries after the sequence number "since", optionally of one kind and
  // one namespace or path.
  query({ since = 0, kind, namespace, path } = {}) {
    return this.entries.filter((e) => e.seq > since
      && (kind === undefined || e.kind === kind)
      && (namespace === undefined || e.namespace === namespace)
      && (path === undefined || e.path === path));
  }

  clear() {
    this.entries = [];
  }
}

module.exports = { EventLog };
