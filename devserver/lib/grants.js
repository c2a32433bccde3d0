'use strict';
// The ledger of what the present box, the missions, the gacha draws, the
// exchanges and the stone purchases granted this run, and of the stones the
// draws spent: per avatar, one entry per grant ({source, id, reward}) and per
// spend ({source, id, spent}). A request resent after a cut must add nothing
// here; tests read it through the control surface (GET /_control/grants).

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

function spend(state, avatarId, source, id, spent) {
  const key = String(avatarId);
  const grants = ledger(state);
  if (!grants.has(key)) grants.set(key, []);
  grants.get(key).push({ source, id, spent });
}

function all(state) {
  return Object.fromEntries(ledger(state));
}

module.exports = { grant, spend, all };
