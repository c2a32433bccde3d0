'use strict';
// Evolution, feeding and farewell in the stand-in world: per avatar, the
// guardian rows these requests changed or removed this run, laid over the
// login download's rows. With --guardian-care the known avatars also own a
// guardian at its level cap (fixtures/guardian/master.json "care") and the
// soul and food items to evolve and feed it. Items live in lib/shop.js's
// store and gold in lib/profiles.js, so the login downloads show every
// change.

const players = require('./players');
const shop = require('./shop');
const profiles = require('./profiles');
const guardians = require('./guardians');

function care(req) {
  return req.app.options['guardian-care'] ? guardians.master(req).care : null;
}

function ledger(req) {
  if (!req.state.guardianCare) req.state.guardianCare = new Map();
  const key = String(req.avatarId);
  if (!req.state.guardianCare.has(key)) req.state.guardianCare.set(key, { rows: new Map(), seeded: false, keys: new Set() });
  return req.state.guardianCare.get(key);
}

// The avatar's items (lib/shop.js), the care items added once.
function ownedItems(req) {
  const items = shop.items(req);
  const own = ledger(req);
  const extra = care(req);
  if (extra && !own.seeded) {
    for (const item of extra.items) if (!items.has(item.item_id)) items.set(item.item_id, { ...item });
  }
  own.seeded = true;
  return items;
}

// The item catalogue (an object keyed "0".."n-1") with the master records
// of the care items, so that the client knows the souls and the food.
function withMasterItems(req, catalogue) {
  const extra = care(req);
  const list = Object.values(catalogue || {});
  if (extra) {
    for (const item of extra.items) {
      if (list.some((known) => Number(known.item_id) === item.item_id)) continue;
      const { num, ...record } = item;
      list.push(record);
    }
  }
  const out = {};
  list.forEach((item, at) => { out[String(at)] = item; });
  return out;
}

// The download's rows (an object keyed "0".."n-1") with the care guardian
// and this run's changes; removed rows are left out.
function withChanges(req, rows) {
  const list = Object.values(rows || {});
  const extra = care(req);
  if (extra && list.length > 0) {
    const template = list[0];
    list.push({ ...template, ...guardians.baseRecord(req, extra.guardian.guardian_id, extra.guardian.lv), ...extra.guardian,
      own_id: template.own_id, avatar_id: template.avatar_id });
  }
  const changes = ledger(req).rows;
  const out = {};
  let at = 0;
  const listed = new Set();
  for (const row of list) {
    const uid = Number(row.u_id);
    listed.add(uid);
    const next = changes.has(uid) ? changes.get(uid) : row;
    if (next) out[String(at++)] = next;
  }
  // Guardians granted this run follow the download's own.
  for (const [uid, row] of changes) if (row && !listed.has(uid)) out[String(at++)] = row;
  return out;
}

// The avatar's rows now, by u_id.
function rowsNow(req, player) {
  const download = players.fill(players.world(req).downloads['login/download_guardian.php'] || {}, player, req.avatarId);
  const rows = withChanges(req, guardians.withTakenPresents(req, download.guardian_data));
  return new Map(Object.values(rows).map((row) => [Number(row.u_id), row]));
}

function setRow(req, uid, row) { ledger(req).rows.set(uid, row); }

// Adds count guardians of the kind at level 1, as the master makes them, to
// the avatar's rows, each with a uid no guardian of the run has had. The new
// rows, or null (nothing added) for a kind the master does not know.
function grantGuardians(req, player, guardianId, count) {
  const base = guardians.baseRecord(req, guardianId, 1);
  if (!base) return null;
  const now = rowsNow(req, player);
  const download = players.fill(players.world(req).downloads['login/download_guardian.php'] || {}, player, req.avatarId);
  const template = Object.values(download.guardian_data || {})[0] || {};
  const rows = [];
  for (let n = 0; n < count; n += 1) {
    const uid = Math.max(Number(req.state.nextGuardianUid) || 0, ...[...now.keys()].map((known) => known + 1), 1);
    req.state.nextGuardianUid = uid + 1;
    const skills = {};
    for (let slot = 1; slot <= 5; slot += 1) skills[`skill_id_${slot}_json`] = base[`skill_id_${slot}`];
    const row = {
      ...template, ...base, ...skills, u_id: uid, own_id: template.own_id, avatar_id: template.avatar_id,
      exp: 0, start_exp: 0, main_flg: 0, favorite_flg: 0, treasure_flg: 0, scout_flg: 0, present_flg: 0, purchase_flg: 0,
    };
    setRow(req, uid, row);
    now.set(uid, row);
    rows.push(row);
  }
  return rows;
}

// The request keys of the avatar's requests that succeeded.
function keyUsed(req, key) { return ledger(req).keys.has(key); }
function useKey(req, key) { ledger(req).keys.add(key); }

function general(req) { return req.fixtures.json('define/general.json'); }

// "id:count,..." -> [[id, count]], null when malformed.
function materials(text) {
  if (typeof text !== 'string') return null;
  if (text === '') return [];
  const out = [];
  for (const part of text.split(',')) {
    const m = /^(\d+):(\d+)$/.exec(part);
    if (!m) return null;
    out.push([Number(m[1]), Number(m[2])]);
  }
  return out;
}

function avatar(req, player) { return profiles.avatarData(req, player, req.avatarId); }

function spendGold(req, player, gold) {
  profiles.setAvatar(req, req.avatarId, { money: (Number(avatar(req, player).money) || 0) - gold });
}

function answerOf(req, player, extra) {
  return { avatar_data: avatar(req, player), user_item: shop.itemsAnswer(req), ...extra };
}

module.exports = { ownedItems, withMasterItems, withChanges, rowsNow, setRow, grantGuardians, keyUsed, useKey, general, materials, avatar, spendGold, answerOf };
