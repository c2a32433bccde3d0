'use strict';
// Guardian expeditions in the stand-in world: per avatar, the three slots
// (the guardian away, the expedition, its start and end on the server clock,
// time_offset included) and the expedition skill a result offered that the
// guardian has not taken yet. Today's offer and what each expedition brings
// back are fixtures/guardian/treasure.json. A guardian away carries
// treasure_flg 1 in its row (lib/guardianCare.js), so the login download
// shows it too.
//
// Every change names state that it then changes, so a request resent after
// a lost answer is refused: a second start finds its slot taken, a second
// result or cancel finds it free, a second skill update finds no offer. A
// shortcut carries a request key, as a shortcut paid with fewer items than
// the rest needs leaves the expedition running.

const SLOTS = [1, 2, 3];
const TREASURE_SKILL = 'skill_id_5_json';

function fixture(req) { return req.fixtures.json('guardian/treasure.json'); }

function world(req) {
  if (!req.state.guardianTreasures) req.state.guardianTreasures = new Map();
  const key = String(req.avatarId);
  if (!req.state.guardianTreasures.has(key)) {
    req.state.guardianTreasures.set(key, { slots: new Map(), offers: new Map(), keys: new Set() });
  }
  return req.state.guardianTreasures.get(key);
}

function isSlot(slot) { return SLOTS.includes(slot); }

// Today's expedition of that id, or null.
function expedition(req, treasureId) {
  return Object.values(fixture(req).today.today).find((t) => t.guardian_treasure_id === treasureId) || null;
}

// "user_guardian_treasure": the occupied slots keyed "0".."n-1".
function slotsAnswer(req) {
  const out = {};
  for (const slot of SLOTS) {
    const record = world(req).slots.get(slot);
    if (record) out[String(Object.keys(out).length)] = { ...record };
  }
  return out;
}

function start(req, slot, treasure, row) {
  const now = req.now();
  const record = {
    slot, guardian_uid: Number(row.u_id), guardian_treasure_id: treasure.guardian_treasure_id,
    guardian_treasure_name: treasure.name, start_time: now, end_time: now + treasure.minutes * 60,
  };
  world(req).slots.set(slot, record);
  return record;
}

function free(req, slot) { world(req).slots.delete(slot); }

// What the slot's expedition brings back: { items: [reward], itemIds: {id: count}, skill: map or null }.
function haul(req, record) {
  const result = fixture(req).results[String(record.guardian_treasure_id)] || {};
  return { items: result.items || [], itemIds: result.item_ids || {}, skill: result.skill || null };
}

function skillIdOf(json) {
  if (typeof json !== 'string' || json === '') return 0;
  try {
    return Number(JSON.parse(json).skill_id) || 0;
  } catch {
    return 0;
  }
}

module.exports = {
  TREASURE_SKILL, fixture, world, isSlot, expedition, slotsAnswer, start, free, haul, skillIdOf,
};
