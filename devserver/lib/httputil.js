'use strict';
// Small helpers shared by the HTTP hosts.

class BodyTooLarge extends Error {}

// Reads the whole request body, at most max bytes; rejects with BodyTooLarge
// (also at once when Content-Length says more).
function readBody(req, max) {
  return new Promise((resolve, reject) => {
    const declared = Number(req.headers['content-length']);
    if (Number.isFinite(declared) && declared > max) {
      reject(new BodyTooLarge());
      return;
    }
    const chunks = [];
    let size = 0;
    let done = false;
    req.on('data', (chunk) => {
      if (done) return;
      size += chunk.length;
      if (size > max) {
        done = true;
        reject(new BodyTooLarge());
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => {
      if (done) return;
      done = true;
      resolve(Buffer.concat(chunks));
    });
    req.on('error', (err) => {
      if (done) return;
      done = true;
      reject(err);
    });
  });
}

function send(res, status, body, type, extra = {}) {
  if (res.headersSent || res.destroyed) return;
  const bytes = Buffer.isBuffer(body) ? body : Buffer.from(body, 'utf8');
  res.writeHead(status, { 'Content-Type': type, 'Content-Length': bytes.length, 'Cache-Control': 'no-store', ...extra });
  res.end(res.req && res.req.method === 'HEAD' ? undefined : bytes);
}

function sendJson(res, status, value, extra) {
  send(res, status, JSON.stringify(value), 'application/json; charset=utf-8', extra);
}

function sendText(res, status, text, extra) {
  send(res, status, `${text}\n`, 'text/plain; charset=utf-8', extra);
}

// Ends a response whose body was too large: answer, then close the connection.
function refuseTooLarge(res, body, type) {
  send(res, 413, body, type, { Connection: 'close' });
  res.on('finish', () => setTimeout(() => res.socket && res.socket.destroy(), 50));
}

function delay(ms) {
  return new Promise((resolve) => {
    const t = setTimeout(resolve, ms);
    if (t.unref) t.unref();
  });
}

// Parses a request's URL; null when it cannot be parsed.
function requestUrl(req) {
  try {
    return new URL(req.url, 'http://127.0.0.1');
  } catch {
    return null;
  }
}

function dropConnection(req) {
  if (req.socket) req.socket.destroy();
}

module.exports = { BodyTooLarge, readBody, send, sendJson, sendText, refuseTooLarge, delay, requestUrl, dropConnection };
