'use strict';
// Read-only access to the fixture folder: JSON files by relative path,
// parsed once and handed out as deep copies so that no endpoint can change
// another's data.

const fs = require('node:fs');
const path = require('node:path');

function safeJoin(root, rel) {
  if (typeof rel !== 'string' || rel.includes('\0')) return null;
  const full = path.resolve(root, rel);
  const relative = path.relative(root, full);
  if (relative === '' || relative.startsWith('..') || path.isAbsolute(relative)) return null;
  return full;
}

class Fixtures {
  constructor(root) {
    this.root = path.resolve(root);
    this.cache = new Map();
  }

  path(rel) {
    const full = safeJoin(this.root, rel);
    if (!full) throw new Error(`fixture path outside the fixture folder: ${rel}`);
    return full;
  }

  exists(rel) {
    const full = safeJoin(this.root, rel);
    return Boolean(full) && fs.existsSync(full);
  }

  // The file's text; it throws when the file is missing.
  text(rel) {
    return fs.readFileSync(this.path(rel), 'utf8');
  }

  // The parsed JSON file (a fresh copy each call); fallback when the file is
  // missing and a fallback is given, else it throws.
  json(rel, fallback) {
    if (!this.cache.has(rel)) {
      const full = this.path(rel);
      if (!fs.existsSync(full)) {
        if (fallback !== undefined) return structuredClone(fallback);
        throw new Error(`missing fixture ${rel}`);
      }
      this.cache.set(rel, JSON.parse(fs.readFileSync(full, 'utf8')));
    }
    return structuredClone(this.cache.get(rel));
  }
}

module.exports = { Fixtures, safeJoin };
