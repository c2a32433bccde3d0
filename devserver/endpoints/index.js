'use strict';
// Loads every endpoint module of this folder. A module is one endpoint
// family ("time.js" for "time/...", "guild.js" for "guild/..."); it exports
// an object from full endpoint paths (as the client writes them after
// "/app/") to handlers:
//
//   module.exports = {
//     'time/server_time.php': (req) => req.ok({ server_time: req.now() }),
//   };
//
// A handler gets the request context (api.js makeRequestContext: params,
// query, ownId, avatarId, userAgent, fixtures, codes, settings, state, now,
// ok, fail) and answers the answer object, or a promise of it. It may throw:
// the client then gets HTTP 500 with the code SERVER_ERROR.

const fs = require('node:fs');
const path = require('node:path');

const PATH = /^[A-Za-z0-9_-]+(?:\/[A-Za-z0-9_-]+)*\.php$/;

function loadEndpoints(dir = __dirname) {
  const endpoints = new Map();
  const files = fs.readdirSync(dir).filter((f) => f.endsWith('.js') && f !== 'index.js').sort();
  for (const file of files) {
    const family = path.basename(file, '.js');
    const mod = require(path.join(dir, file)); // eslint-disable-line global-require, import/no-dynamic-require
    for (const [p, handler] of Object.entries(mod)) {
      if (!PATH.test(p)) throw new Error(`${file}: bad endpoint path ${JSON.stringify(p)}`);
      if (p.split('/')[0] !== family) throw new Error(`${file}: endpoint ${p} is not of the family ${family}/`);
      if (typeof handler !== 'function') throw new Error(`${file}: endpoint ${p} is not a function`);
      if (endpoints.has(p)) throw new Error(`${file}: endpoint ${p} is defined twice`);
      endpoints.set(p, handler);
    }
  }
  return endpoints;
}

module.exports = { loadEndpoints };
