'use strict';
// The API host: POST "/app/" + endpoint path, with the forced-download
// version as the whole query ("?3"), the body being the client's envelope;
// every answer is a sealed envelope. GET "/app/" + path serves the API
// host's plain files (fixtures "api_files/"), and GET "/sysFiles/" + path
// those of "sysFiles/". "/_control/" is the test
// control surface (control.js).
//
// A handler marked `receipt` (the store's settlement posts) takes instead a
// form body: the client's signed pair "h" and "data" (its account ids), the
// store's receipt beside it, and answers plain JSON, which the store hands
// to the game as it is.

const { openRequest, sealAnswer } = require('./envelope');
const { relativeRequestPath } = require('./files');
const { serveFile } = require('./download');
const {
  BodyTooLarge, readBody, send, sendText, refuseTooLarge, delay, requestUrl, dropConnection,
} = require('./httputil');

const JSON_TYPE = 'application/json; charset=utf-8';

// The context an endpoint handler receives.
function makeRequestContext(app, { path, query, params, headers }) {
  const { codes } = app;
  return {
    path,
    query,
    params,
    headers,
    version: params.version,
    ownId: typeof params.own_id === 'string' ? params.own_id : null,
    avatarId: typeof params.avatar_id === 'string' ? params.avatar_id : null,
    userAgent: typeof headers['user-agent'] === 'string' ? headers['user-agent'] : '',
    app,
    codes,
    fixtures: app.fixtures,
    settings: app.settings,
    state: app.state,
    now: () => app.now(),
    ok: (members = {}) => ({ code: codes.SUCCESS, ...safeCopy(members) }),
    fail: (code, members = {}) => ({ ...safeCopy(members), code }),
  };
}

// A shallow copy without "__proto__" and similar keys.
function safeCopy(obj) {
  const out = {};
  if (obj === null || typeof obj !== 'object') return out;
  for (const key of Object.keys(obj)) {
    if (key === '__proto__' || key === 'constructor' || key === 'prototype') continue;
    out[key] = obj[key];
  }
  return out;
}

function createApiHandler(app, control) {
  const { log, faults, codes } = app;

  const sealed = (res, status, answer, fault, entry) => {
    entry.status = status;
    entry.answer = answer;
    if (fault && fault.fault === 'non_json') {
      send(res, status, '<html><body><h1>502 Bad Gateway</h1></body></html>', 'text/html; charset=utf-8');
      return;
    }
    if (fault && fault.fault === 'unsealed') {
      send(res, status, JSON.stringify(answer), JSON_TYPE);
      return;
    }
    const envelope = sealAnswer(app.privateKey, answer, { badTag: Boolean(fault && fault.fault === 'bad_tag') });
    send(res, status, JSON.stringify(envelope), JSON_TYPE);
  };

  const plainAnswer = (res, status, answer, fault, entry) => {
    entry.status = status;
    entry.answer = answer;
    send(res, status, JSON.stringify(answer), JSON_TYPE);
  };

  async function handlePost(req, res, rel, url) {
    const query = url.search.startsWith('?') ? url.search.slice(1) : url.search;
    const entry = log.add('http', {
      host: 'api', method: 'POST', path: rel, query, user_agent: req.headers['user-agent'] || '',
    });
    let body;
    try {
      body = await readBody(req, app.options['max-body']);
    } catch (err) {
      if (err instanceof BodyTooLarge) {
        entry.result = 'body_too_large';
        entry.status = 413;
        const answer = { code: codes.BAD_REQUEST, error: 'body_too_large' };
        refuseTooLarge(res, JSON.stringify(sealAnswer(app.privateKey, answer)), JSON_TYPE);
        return;
      }
      entry.result = 'read_error';
      dropConnection(req);
      return;
    }
    const fault = faults.take('api', rel);
    if (fault) entry.fault = fault.fault;
    if (fault && fault.delay_ms > 0) await delay(fault.delay_ms);
    if (res.destroyed) return;
    if (fault && fault.fault === 'drop') {
      entry.result = 'dropped';
      dropConnection(req);
      return;
    }
    if (fault && fault.fault === 'http500') {
      entry.result = 'http_status';
      entry.status = fault.status;
      sendText(res, fault.status, `${fault.status} scripted failure`);
      return;
    }

    const handler = app.endpoints.get(rel);
    if (!handler) {
      entry.result = 'unknown_endpoint';
      sealed(res, 404, { code: codes.UNKNOWN_ENDPOINT, error: 'unknown_endpoint', path: rel }, fault, entry);
      return;
    }
    const answerWith = handler.receipt ? plainAnswer : sealed;
    let envelope;
    let receipt = {};
    if (handler.receipt) {
      const form = new URLSearchParams(body.toString('utf8'));
      envelope = { data: form.get('data') || '', h: form.get('h') || '' };
      for (const [key, value] of form) {
        if (key !== 'data' && key !== 'h') receipt[key] = value;
      }
      receipt = safeCopy(receipt);
    } else {
      try {
        envelope = JSON.parse(body.toString('utf8'));
      } catch {
        entry.result = 'body_not_json';
        sealed(res, 200, { code: codes.BAD_REQUEST, error: 'body_not_json' }, fault, entry);
        return;
      }
    }
    const opened = openRequest(app.privateKey, envelope);
    if (!opened.ok) {
      entry.result = opened.reason;
      answerWith(res, 200, { code: codes.BAD_REQUEST, error: opened.reason }, fault, entry);
      return;
    }
    entry.params = opened.value;
    if (handler.receipt) entry.receipt = receipt;
    let answer;
    if (fault && fault.fault === 'answer') {
      answer = fault.answer;
    } else {
      try {
        const ctx = makeRequestContext(app, { path: rel, query, params: opened.value, headers: req.headers });
        ctx.receipt = receipt;
        answer = await handler(ctx);
        if (answer === null || typeof answer !== 'object' || Array.isArray(answer)) {
          throw new Error('the endpoint answered no object');
        }
      } catch (err) {
        entry.result = 'endpoint_failed';
        entry.error = String(err && err.stack ? err.stack : err);
        process.stderr.write(`devserver: endpoint ${rel} failed: ${entry.error}\n`);
        answerWith(res, 500, { code: codes.SERVER_ERROR, error: 'endpoint_failed' }, fault, entry);
        return;
      }
    }
    // The endpoint did its work; the answer is lost on the way back.
    if (fault && fault.fault === 'cut') {
      entry.result = 'cut';
      entry.answer = answer;
      dropConnection(req);
      return;
    }
    entry.result = 'answered';
    answerWith(res, 200, answer, fault, entry);
  }

  async function handleGet(req, res, rel) {
    const entry = log.add('http', { host: 'api', method: req.method, path: rel });
    const fault = faults.take('api', rel, { kinds: ['http500', 'delay', 'drop'] });
    await serveFile(app, req, res, app.apiFiles.lookup(rel), fault, entry);
  }

  return async function handleApi(req, res) {
    try {
      const url = requestUrl(req);
      if (!url) {
        sendText(res, 400, 'bad request line');
        return;
      }
      if (url.pathname === '/_control' || url.pathname.startsWith('/_control/')) {
        await control(req, res, url);
        return;
      }
      // The catalogue's first copies lie at the root, outside the API path.
      const root = relativeRequestPath(url.pathname, '/sysFiles/');
      if (root !== null && root !== '' && (req.method === 'GET' || req.method === 'HEAD')) {
        await handleGet(req, res, `sysFiles/${root}`);
        return;
      }
      // So do the gacha banner packs.
      const banner = relativeRequestPath(url.pathname, '/img/gacha/banner/');
      if (banner !== null && banner !== '' && (req.method === 'GET' || req.method === 'HEAD')) {
        await handleGet(req, res, `img/gacha/banner/${banner}`);
        return;
      }
      const rel = relativeRequestPath(url.pathname, '/app/');
      if (rel === null || rel === '') {
        sendText(res, 404, 'not found: the API lives under /app/');
        return;
      }
      if (req.method === 'POST') {
        await handlePost(req, res, rel, url);
      } else if (req.method === 'GET' || req.method === 'HEAD') {
        await handleGet(req, res, rel);
      } else {
        sendText(res, 405, 'method not allowed', { Allow: 'GET, HEAD, POST' });
      }
    } catch (err) {
      process.stderr.write(`devserver: API request failed: ${err && err.stack ? err.stack : err}\n`);
      if (!res.headersSent) sendText(res, 500, 'internal error');
      else res.destroy();
    }
  };
}

module.exports = { createApiHandler, makeRequestContext, safeCopy };
