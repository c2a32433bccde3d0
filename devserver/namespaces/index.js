'use strict';
// The seventeen namespaces of the real-time host, in the order of their
// SocketNameSpace values 1 to 17. The handshake and the heartbeat are common to
// all (lib/realtime.js). A namespace's own events live in a module named after
// it ("lobby.js"), exporting an object from event names to handlers:
//
//   module.exports = {
//     enterRoom: (session, payload) => {
//       session.join(payload.room_name);
//       session.send('enterRoom', { result: 1 });
//       session.broadcast('memberJoined', { own_id: payload.own_id }, { room: payload.room_name });
//     },
//   };
//
// payload is the verified content of the client's envelope (with own_id,
// avatar_id and user_agent); session offers send, broadcast, join, leave,
// account, namespace, app (fixtures, codes, settings, state, now) and socket.
// "common.js" holds events that every namespace answers.

const fs = require('node:fs');
const path = require('node:path');

const NAMESPACES = Object.freeze([
  'lobby', 'guild', 'battleWait', 'battleDownload', 'battleMain', 'battlePlayerCheck',
  'chatBattle', 'chatFriend', 'chatGuild', 'chatPartner', 'chatLobby',
  'guardianBattleReady', 'guardianBattleMain', 'chatGuardianBattle',
  'chatOfficial', 'chatBattleWait', 'chatInvite',
]);

const RESERVED = new Set(['onSocketInitID', 'responseInitID', 'onSocketFinishedInitID', 'finishedInitID',
  'onSetMyHeartbeat', 'onMyHeartbeat', 'onResetMyHeartbeat', 'stopMyHeartbeat']);

function checkEvents(file, mod) {
  if (mod === null || typeof mod !== 'object') throw new Error(`${file}: must export an object of event handlers`);
  for (const [event, handler] of Object.entries(mod)) {
    if (RESERVED.has(event)) throw new Error(`${file}: ${event} is a handshake or heartbeat event`);
    if (typeof handler !== 'function') throw new Error(`${file}: handler of ${event} is not a function`);
  }
  return mod;
}

// Map from namespace to its events (common events first, its own over them).
function loadNamespaces(dir = __dirname) {
  const common = checkEvents('common.js', require(path.join(dir, 'common.js'))); // eslint-disable-line global-require, import/no-dynamic-require
  const known = new Set(NAMESPACES);
  for (const file of fs.readdirSync(dir)) {
    if (!file.endsWith('.js') || file === 'index.js' || file === 'common.js') continue;
    if (!known.has(path.basename(file, '.js'))) throw new Error(`namespaces/${file} names no namespace`);
  }
  const out = new Map();
  for (const ns of NAMESPACES) {
    const file = path.join(dir, `${ns}.js`);
    const own = fs.existsSync(file) ? checkEvents(`${ns}.js`, require(file)) : {}; // eslint-disable-line global-require, import/no-dynamic-require
    out.set(ns, Object.freeze({ ...common, ...own }));
  }
  return out;
}

module.exports = { NAMESPACES, loadNamespaces };
