'use strict';
// The guardians of the stand-in world: the master record of a kind at a
// level (fixtures/guardian/master.json), and the presents owned guardians
// hold. A present is taken once per avatar: the ledger of this run
// remembers it, so a claim resent after a cut is refused and the reward
// lands once; the login download shows a taken present as gone.

function master(req) {
  return req.fixtures.json('guardian/master.json');
}

// The kind's master record at the level (1 to its maximum), or null.
function baseRecord(req, guardianId, lv) {
  const kind = master(req).kinds[String(guardianId)];
  if (!kind || lv < 1 || lv > kind.lv_max) return null;
  const stat = (key) => kind.base[key] + kind.growth[key] * (lv - 1);
  const record = {
    guardian_id: Number(guardianId), lv, hp: stat('hp'), atk: stat('atk'), sp: stat('sp'),
  };
  for (const key of ['name', 'img_id', 'attr_id', 'rare_id', 'tribe_id', 'personality_id', 'lv_max', 'evolution_rank',
    'evolution_group', 'evolution_material', 'detail', 'default_lock', 'skill_learn']) record[key] = kind[key];
  for (let slot = 1; slot <= 5; slot += 1) record[`skill_id_${slot}`] = kind.skills[slot - 1] || '';
  return record;
}

// A master record as the master downloads answer it: the three evolution
// keys of a master record are spelt "evoliution_", as the client reads
// them; the rows of the guardian table keep "evolution_".
function masterAnswer(record) {
  const out = {};
  for (const [key, value] of Object.entries(record)) {
    out[['evolution_rank', 'evolution_group', 'evolution_material'].includes(key) ? key.replace('evolution_', 'evoliution_') : key] = value;
  }
  return out;
}

function ledger(state) {
  if (!state.guardianPresents) state.guardianPresents = new Set();
  return state.guardianPresents;
}

const presentKey = (avatarId, uid) => `${avatarId}:${uid}`;

function presentTaken(req, uid) {
  return ledger(req.state).has(presentKey(req.avatarId, uid));
}

function takePresent(req, uid) {
  ledger(req.state).add(presentKey(req.avatarId, uid));
}

function presentOf(req, uid) {
  return master(req).presents[String(uid)] || null;
}

// The download's guardian rows with the taken presents cleared.
function withTakenPresents(req, rows) {
  const out = {};
  for (const [key, row] of Object.entries(rows || {})) {
    out[key] = presentTaken(req, row.u_id) ? { ...row, present_flg: 0 } : row;
  }
  return out;
}

module.exports = { master, baseRecord, masterAnswer, presentTaken, takePresent, presentOf, withTakenPresents };
