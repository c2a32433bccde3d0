'use strict';
// "tutorial/equip/": the equipment lesson. equip_powerup_start.php grants the
// avatar the lesson's two items of fixtures/tutorial/equip_lesson.json (a base
// and a material, each with a fresh uid) into its owned equipment
// (lib/equipWorld.js) and answers the outfit, worn equipment, record, the
// whole owned table, the experience and intimacy tables and
// "tutorial_equip_change" {"base_equip_uid", "material_equip_uid"}. A start
// asked again (the lesson left half-way, or its answer lost) grants nothing
// more while the lesson's items are still owned; only an item the lesson's
// power-up used up is granted anew.
//
// equip_powerup.php: "base_id" (decimal text) must be the lesson's base and
// "material_list" exactly its material; it feeds the material to the base as
// every power-up does (lib/equipWorld.js: experience, level, stats, gold) and
// answers the whole owned table, the record, "big_success" 0 and
// "add_effect" "". One resent after a lost answer
// (the material already gone by that same power-up) is answered again and
// changes nothing. Anything else is BAD_REQUEST and changes nothing. Both
// need the player's own avatar.

const players = require('./players');
const equipWorld = require('./equipWorld');

const DECIMAL = /^\d{1,10}$/;

function fixture(req) {
  return req.fixtures.json('tutorial/equip_lesson.json');
}

function lessons(state) {
  if (!state.equipLessons) state.equipLessons = new Map();
  return state.equipLessons;
}

// A uid never used before by the avatar, also not by an item since used up.
function grant(req, world, lesson, record) {
  const uid = Math.max(fixture(req).first_uid, lesson.nextUid || 0, ...[...world.owned.keys()].map((u) => u + 1));
  lesson.nextUid = uid + 1;
  world.owned.set(uid, { ...record, u_id: uid });
  return uid;
}

function ownedAnswer(req, player, world) {
  return { user_equipment: equipWorld.ownedRows(world), avatar_data: equipWorld.avatarData(req, player) };
}

function start(req) {
  return players.withAvatar(req, (player) => {
    const world = equipWorld.of(req, player);
    const all = lessons(req.state);
    const key = String(req.avatarId);
    const lesson = all.get(key) || {};
    if (!world.owned.has(lesson.base)) lesson.base = grant(req, world, lesson, fixture(req).base);
    if (!world.owned.has(lesson.material)) lesson.material = grant(req, world, lesson, fixture(req).material);
    lesson.done = false;
    all.set(key, lesson);
    const equip = players.world(req).downloads['login/download_equip.php'];
    return req.ok({
      ...equipWorld.wornAnswer(req, player, world),
      ...ownedAnswer(req, player, world),
      equip_exp_table: equip.equip_exp_table,
      intimacy_table: equip.intimacy_table,
      tutorial_equip_change: { base_equip_uid: lesson.base, material_equip_uid: lesson.material },
    });
  });
}

function powerup(req) {
  const { base_id: baseText, material_list: materialText } = req.params;
  if (typeof baseText !== 'string' || !DECIMAL.test(baseText)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_base_id' });
  if (typeof materialText !== 'string' || !DECIMAL.test(materialText)) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_material_list' });
  }
  return players.withAvatar(req, (player) => {
    const world = equipWorld.of(req, player);
    const lesson = lessons(req.state).get(String(req.avatarId));
    if (!lesson || Number(baseText) !== lesson.base || !world.owned.has(lesson.base)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_base_id' });
    }
    if (Number(materialText) !== lesson.material) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_material_list' });
    if (!lesson.done) {
      if (!world.owned.has(lesson.material)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_material_list' });
      if (!equipWorld.powerUp(req, player, world, lesson.base, [lesson.material])) {
        return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_money' });
      }
      lesson.done = true;
    }
    return req.ok({ ...ownedAnswer(req, player, world), big_success: 0, add_effect: '' });
  });
}

module.exports = { start, powerup };
