'use strict';
// "tutorial/guardian/battle/": the guardian battle lesson. get_dummy_guardian
// lends the avatar a guardian for the lesson ("user_guardian" holding only
// it, which the client puts in place of its table); ready_get_npc answers the
// waiting screen's three computer opponents ("ready_npc", "u_id", "img_id",
// "tribe_id") and an empty "user_guardian" (the table kept); download_ready
// answers the start data of a battle the player hosts alone on entry 1
// against the computer on entries 2 to 4 (lib/guardianBattles.js, with the
// lesson's 60-second count and, beside the player's guardian's attack, the
// recovery skill the lesson teaches in slot 2); download_result is the normal result request
// on that battle (one answer per player and battle, a resent one answered
// again); download_finish gives the avatar's own guardians back as
// "user_guardian" and ends the lent one. Each needs the player's own avatar.

const players = require('./players');
const careLib = require('./guardianCare');
const gb = require('./guardianBattles');

function fixture(req) {
  return req.fixtures.json('tutorial/guardian_lesson.json');
}

function lessons(state) {
  if (!state.guardianLessons) state.guardianLessons = new Map();
  return state.guardianLessons;
}

// The avatar's own rows as an answer map, in u_id order.
function ownRows(req, player) {
  const rows = [...careLib.rowsNow(req, player).values()].sort((a, b) => Number(a.u_id) - Number(b.u_id));
  const map = {};
  rows.forEach((row, index) => { map[index] = row; });
  return map;
}

function dummyGuardian(req) {
  return players.withAvatar(req, (player) => {
    const own = Object.values(ownRows(req, player));
    const main = own.find((row) => row.main_flg) || own[0] || {};
    const row = { ...main, ...fixture(req).dummy_guardian, own_id: Number(player.own_id), avatar_id: Number(req.avatarId) };
    lessons(req.state).set(String(req.avatarId), { lent: row.u_id });
    return req.ok({ user_guardian: { 0: row } });
  });
}

function readyNpc(req) {
  return players.withAvatar(req, () => req.ok({ ready_npc: fixture(req).ready_npc, user_guardian: {} }));
}

function downloadReady(req) {
  return players.withAvatar(req, () => {
    const fx = fixture(req);
    const slots = [{ own_id: String(req.ownId), avatar_id: String(req.avatarId) }];
    while (slots.length < gb.MAX_MEMBERS) slots.push({ own_id: '0', avatar_id: '0' });
    const battle = gb.createBattle(req.state, {}, fx.grade, slots, req.ownId);
    const lesson = lessons(req.state).get(String(req.avatarId));
    if (lesson) lesson.battle = battle.room_name;
    const data = gb.startData(req, battle);
    data.guardian_battle_setting = { ...data.guardian_battle_setting, base: fx.setting_base };
    const own = data.guardian_battle_char[1];
    own.skill_data = { ...own.skill_data, [Object.keys(own.skill_data).length]: fx.heal_skill };
    return req.ok(data);
  });
}

function downloadFinish(req) {
  return players.withAvatar(req, (player) => {
    lessons(req.state).delete(String(req.avatarId));
    return req.ok({ user_guardian: ownRows(req, player) });
  });
}

// The normal result handler, which finds the lesson's battle by its room name.
function downloadResult(req) {
  const normal = require('../endpoints/guardian')['guardian/battle/download_result.php']; // eslint-disable-line global-require
  return players.withAvatar(req, () => normal(req));
}

module.exports = {
  endpoints: {
    'tutorial/guardian/battle/get_dummy_guardian.php': dummyGuardian,
    'tutorial/guardian/battle/ready_get_npc.php': readyNpc,
    'tutorial/guardian/battle/download_ready.php': downloadReady,
    'tutorial/guardian/battle/download_result.php': downloadResult,
    'tutorial/guardian/battle/download_finish.php': downloadFinish,
  },
};
