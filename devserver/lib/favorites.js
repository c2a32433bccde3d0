'use strict';
// The favourite locks and the main guardian the players set on the detail
// pages, per avatar for this run. The login downloads show them, so a lock
// set before a new login is still there after it.

const players = require('./players');

// A login download of the player's world with the ids put in.
function download(req, player, path) {
  return players.fill(players.world(req).downloads[path] || {}, player, req.avatarId);
}

function ledger(state, avatarId) {
  if (!state.favorites) state.favorites = new Map();
  const key = String(avatarId);
  if (!state.favorites.has(key)) state.favorites.set(key, { equip: new Map(), deposit: new Map(), guardian: new Map(), main: 0 });
  return state.favorites.get(key);
}

const depositKey = (slot, uid) => `${slot}:${uid}`;

function withFlag(row, flag) {
  return flag === undefined ? row : { ...row, favorite_flg: flag };
}

// The download's owned equipment rows with this run's locks.
function equipRows(req, rows) {
  const own = ledger(req.state, req.avatarId);
  const out = {};
  for (const [key, row] of Object.entries(rows || {})) out[key] = withFlag(row, own.equip.get(Number(row.u_id)));
  return out;
}

// The warehouse rows by slot with this run's locks.
function depositRows(req, slots) {
  const own = ledger(req.state, req.avatarId);
  const out = {};
  for (const [slot, rows] of Object.entries(slots || {})) {
    out[slot] = {};
    for (const [key, row] of Object.entries(rows || {})) {
      out[slot][key] = withFlag(row, own.deposit.get(depositKey(slot, Number(row.u_id))));
    }
  }
  return out;
}

// The guardian rows with this run's locks and main guardian.
function guardianRows(req, rows) {
  const own = ledger(req.state, req.avatarId);
  const out = {};
  for (const [key, row] of Object.entries(rows || {})) {
    let next = withFlag(row, own.guardian.get(Number(row.u_id)));
    if (own.main) next = { ...next, main_flg: Number(row.u_id) === own.main ? 1 : 0 };
    out[key] = next;
  }
  return out;
}

function setEquip(req, uid, flag) { ledger(req.state, req.avatarId).equip.set(uid, flag); }
function setDeposit(req, slot, uid, flag) { ledger(req.state, req.avatarId).deposit.set(depositKey(slot, uid), flag); }
function setGuardian(req, uid, flag) { ledger(req.state, req.avatarId).guardian.set(uid, flag); }
function setMain(req, uid) { ledger(req.state, req.avatarId).main = uid; }

const ENTRY = /^(\d{1,10}):([01])$/;

// "uid:flag" joined with ",": [[uid, flag], ...], [] for the empty text,
// null when the text is malformed.
function updateList(text) {
  if (typeof text !== 'string') return null;
  if (text === '') return [];
  const out = [];
  for (const entry of text.split(',')) {
    const m = ENTRY.exec(entry);
    if (!m) return null;
    out.push([Number(m[1]), Number(m[2])]);
  }
  return out;
}

function byUid(rows) {
  const out = new Map();
  for (const row of Object.values(rows || {})) out.set(Number(row.u_id), row);
  return out;
}

module.exports = { download, updateList, byUid, equipRows, depositRows, guardianRows, setEquip, setDeposit, setGuardian, setMain };
