'use strict';
// A served file tree: every file under its folders (a fixture folder and the
// application package's folder of the same host), plus one zip pack for
// every folder whose name ends in ".zip" (the folder "img/x.zip/" is packed
// at set-up, deterministically, into the state directory and served as
// "img/x.zip"; its own files are not served one by one). A path that two
// folders both hold stops the set-up, so no file silently hides another.
// Requests are answered only from the index built at set-up, never by
// walking the disk with a path from the request.

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { zipFolder } = require('./zip');
const { writeAtomic } = require('./keys');

const TYPES = {
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.zip': 'application/zip',
  '.json': 'application/json; charset=utf-8',
  '.plist': 'application/xml; charset=utf-8',
  '.xml': 'application/xml; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.sql': 'text/plain; charset=utf-8',
  '.ogg': 'audio/ogg',
  '.csb': 'application/json; charset=utf-8',
  '.sam': 'application/json; charset=utf-8',
  '.der': 'application/octet-stream',
};

function md5File(file) {
  return crypto.createHash('md5').update(fs.readFileSync(file)).digest('hex');
}

class FileTree {
  // `roots`: one folder or a list of them; a missing folder serves nothing.
  constructor(roots, packDir) {
    this.roots = [].concat(roots).map((r) => path.resolve(r));
    this.packDir = path.resolve(packDir);
    this.index = new Map();
  }

  build() {
    this.index.clear();
    for (const root of this.roots) {
      if (fs.existsSync(root)) this.walkRoot(root);
    }
    return this;
  }

  add(relName, entry, root) {
    const other = this.index.get(relName);
    if (other) throw new Error(`"${relName}" is served from both ${other.root} and ${root}`);
    this.index.set(relName, { ...entry, root });
  }

  walkRoot(root) {
    const walk = (dir, rel) => {
      for (const name of fs.readdirSync(dir).sort()) {
        const full = path.join(dir, name);
        const relName = rel ? `${rel}/${name}` : name;
        const stat = fs.statSync(full);
        if (stat.isDirectory() && name.endsWith('.zip')) {
          const bytes = zipFolder(full);
          const target = path.join(this.packDir, ...relName.split('/'));
          fs.mkdirSync(path.dirname(target), { recursive: true });
          if (!fs.existsSync(target) || !fs.readFileSync(target).equals(bytes)) writeAtomic(target, bytes);
          this.add(relName, {
            file: target,
            size: bytes.length,
            md5: crypto.createHash('md5').update(bytes).digest('hex'),
            pack: true,
          }, root);
        } else if (stat.isDirectory()) {
          walk(full, relName);
        } else if (stat.isFile()) {
          this.add(relName, { file: full, size: stat.size, md5: md5File(full), pack: false }, root);
        }
      }
    };
    walk(root, '');
  }

  lookup(rel) {
    return this.index.get(rel) || null;
  }

  // { "path": { "size", "md5", "pack" } } for the port file's index and for endpoints.
  describe() {
    const out = {};
    for (const [rel, e] of this.index) out[rel] = { size: e.size, md5: e.md5, pack: e.pack };
    return out;
  }
}

// The relative path of a request's URL path below a prefix ("/" or "/app/"):
// percent-decoded, empty segments dropped; null when it is not below the
// prefix, does not decode, or holds "." or ".." segments or a NUL or a backslash.
function relativeRequestPath(pathname, prefix) {
  if (!pathname.startsWith(prefix)) return null;
  let decoded;
  try {
    decoded = decodeURIComponent(pathname.slice(prefix.length));
  } catch {
    return null;
  }
  if (decoded.includes('\0') || decoded.includes('\\')) return null;
  const parts = decoded.split('/').filter((s) => s !== '');
  if (parts.some((s) => s === '.' || s === '..')) return null;
  return parts.join('/');
}

function contentType(rel) {
  return TYPES[path.extname(rel).toLowerCase()] || 'application/octet-stream';
}

module.exports = { FileTree, relativeRequestPath, contentType };
