'use strict';
// The download host: GET (and HEAD) of the files and zip packs of the
// fixture folder "download/", by path below "/", the query (the
// forced-download version) being ignored.

const fs = require('node:fs');
const { relativeRequestPath, contentType } = require('./files');
const { sendText, delay, requestUrl, dropConnection } = require('./httputil');

// Serves one indexed file (or 404), applying a download fault: http500,
// delay, drop, corrupt (one byte in the middle changed), truncate (only the
// first half sent, with a matching Content-Length).
async function serveFile(app, req, res, item, fault, entry) {
  if (fault) entry.fault = fault.fault;
  if (fault && fault.delay_ms > 0) await delay(fault.delay_ms);
  if (res.destroyed) return;
  if (fault && fault.fault === 'drop') {
    entry.result = 'dropped';
    dropConnection(req);
    return;
  }
  if (fault && fault.fault === 'http500') {
    entry.status = fault.status;
    sendText(res, fault.status, `${fault.status} scripted failure`);
    return;
  }
  if (!item) {
    entry.status = 404;
    sendText(res, 404, 'not found');
    return;
  }
  let bytes;
  try {
    bytes = fs.readFileSync(item.file);
  } catch {
    entry.status = 404;
    sendText(res, 404, 'not found');
    return;
  }
  if (fault && fault.fault === 'corrupt' && bytes.length > 0) {
    bytes = Buffer.from(bytes);
    const at = Math.floor(bytes.length / 2);
    bytes[at] ^= 0xff;
  }
  if (fault && fault.fault === 'truncate') bytes = bytes.subarray(0, Math.floor(bytes.length / 2));
  entry.status = 200;
  entry.size = bytes.length;
  res.writeHead(200, {
    'Content-Type': contentType(entry.path),
    'Content-Length': bytes.length,
    'Cache-Control': 'no-store',
  });
  res.end(req.method === 'HEAD' ? undefined : bytes);
}

function createDownloadHandler(app) {
  return async function handleDownload(req, res) {
    try {
      const url = requestUrl(req);
      if (!url) {
        sendText(res, 400, 'bad request line');
        return;
      }
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        sendText(res, 405, 'method not allowed', { Allow: 'GET, HEAD' });
        return;
      }
      const rel = relativeRequestPath(url.pathname, '/');
      if (rel === null) {
        sendText(res, 400, 'bad path');
        return;
      }
      const entry = app.log.add('http', {
        host: 'download', method: req.method, path: rel, query: url.search.replace(/^\?/, ''),
      });
      const fault = app.faults.take('download', rel);
      await serveFile(app, req, res, rel === '' ? null : app.downloadFiles.lookup(rel), fault, entry);
    } catch (err) {
      process.stderr.write(`devserver: download request failed: ${err && err.stack ? err.stack : err}\n`);
      if (!res.headersSent) sendText(res, 500, 'internal error');
      else res.destroy();
    }
  };
}

module.exports = { serveFile, createDownloadHandler };
