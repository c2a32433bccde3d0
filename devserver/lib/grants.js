'use strict';
// The ledger of what the present box, the missions, the gacha draws and the
// exchanges granted this run:
// per avatar, one entry per grant ({source, id, reward}). A request resent
// after a cut must add nothing here; tests read it through the control
// surface (GET /_control/grants).

function ledger(state) {
  if (!state.grants) state.grants = new Map();
  return state.grants;
}

function grant(state, avatarId, source, id, reward) {
  const key = String(avatarId);
  const grants = ledger(state);
  if (!grants.has(key)) grants.set(key, []);
  grants.get(key).push({ source, id, reward });
}

function all(state) {
  return Object.fromEntries(ledger(state));
}

module.exports = { grant, all };
