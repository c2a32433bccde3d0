'use strict';
// "guardian/": the master record of a guardian kind at a level, and the
// present an owned guardian holds.
//
// download_guardian_base and get_guardian_base need "guardian_id" (a kind
// of fixtures/guardian/master.json) and "lv" (an integer; 0 reads as 1, up
// to the kind's maximum) and answer "guardian_data". present needs
// "guardian_uid", a guardian of the avatar holding a present not taken yet:
// it answers the reward ("reward_present"), the avatar's updated guardian
// row ("user_guardian", present_flg 0), the item it adds ("user_item") and
// the guardian's "message", and records the present as taken (a second
// claim, a resent one too, is refused). detail_update takes "main_update"
// (a guardian uid, 0 for no change) and "fav_update_map" (guardian uid to
// 0 or 1), keeps them for the login download (lib/favorites.js) and
// answers the changed rows as "user_guardian"; a malformed or unknown uid
// changes nothing. Anything else is BAD_REQUEST.
//
// The battle (lib/guardianBattles.js): battle/download_match_scene answers a
// registered avatar's weekly record ("user_guardian_battle_perf") and the step
// rewards by weekly wins ("guardian_battle_step_reward"). battle/download_ready is the matched
// room's host asking for its battle with "grade" and "entry_user" {"0".."3":
// {own_id, avatar_id}}, each slot its room member or 0 for one under computer
// control; it answers the start data (the same battle again when asked
// again). battle/download_ready_cache is a player of that battle fetching it
// by "room_name". battle/download_result takes a player's "entry_id",
// "grade", "room_name", "result_flg" (0 to 3) and "entry_data" (the six keys
// of every entry, whole numbers): the battle's first result decides who won,
// whatever a later player claims; each player's first answer is kept and
// answered again to a resent request, which grants nothing more. The answer's
// "apply_data" lists the battle's other players whom a friend request may reach.

const players = require('../lib/players');
const guardians = require('../lib/guardians');
const favorites = require('../lib/favorites');
const gachas = require('../lib/gachas');
const gb = require('../lib/guardianBattles');
const careLib = require('../lib/guardianCare');
const treasures = require('../lib/guardianTreasures');
const stones = require('../lib/stones');

const DECIMAL = /^\d+$/;

function integer(value) {
  if (Number.isInteger(value) && value >= 0) return value;
  if (typeof value === 'string' && DECIMAL.test(value)) return Number(value);
  return null;
}

function base(req) {
  const guardianId = integer(req.params.guardian_id);
  const lv = integer(req.params.lv);
  if (guardianId === null || guardianId === 0 || lv === null) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'guardian_id and lv expected' });
  }
  return players.withAvatar(req, () => {
    const record = guardians.baseRecord(req, guardianId, lv === 0 ? 1 : lv);
    if (!record) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_guardian_or_level' });
    return req.ok({ guardian_data: guardians.masterAnswer(record) });
  });
}

const ENTRY_KEYS = ['own_id', 'group_id', 'avatar_id', 'guardian_uid', 'guardian_lv', 'player_flg'];

function downloadReady(req) {
  const grade = integer(req.params.grade);
  const entryUser = req.params.entry_user;
  if (grade === null || grade > 127 || entryUser === null || typeof entryUser !== 'object' || Array.isArray(entryUser)) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'grade and entry_user expected' });
  }
  const room = gb.store(req.state).rooms.find((r) => {
    const host = r.matched && gb.hostOf(r);
    return host && host.own_id === String(req.ownId) && host.avatar_id === String(req.avatarId);
  });
  if (!room) return req.fail(req.codes.BAD_REQUEST, { error: 'not_the_host_of_a_matched_room' });
  const slots = [];
  for (let slot = 0; slot < gb.MAX_MEMBERS; slot += 1) {
    const user = entryUser[String(slot)];
    const ownId = user && typeof user === 'object' ? integer(user.own_id) : null;
    const avatarId = user && typeof user === 'object' ? integer(user.avatar_id) : null;
    if (ownId === null || avatarId === null || ownId < 0 || avatarId < 0) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_entry_user', slot });
    }
    const member = room.members[slot];
    if (ownId !== 0 && (!member || member.own_id !== String(ownId) || member.avatar_id !== String(avatarId))) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'not_a_room_member', slot });
    }
    slots.push({ own_id: String(ownId), avatar_id: String(avatarId) });
  }
  const battle = gb.battleOf(req.state, room.battle) || gb.createBattle(req.state, room, grade, slots, req.ownId);
  return req.ok(gb.startData(req, battle));
}

function downloadReadyCache(req) {
  const battle = typeof req.params.room_name === 'string' ? gb.battleOf(req.state, req.params.room_name) : null;
  if (!battle) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_room_name' });
  if (gb.entryOf(battle, req.ownId) === 0) return req.fail(req.codes.BAD_REQUEST, { error: 'not_a_player' });
  return req.ok(gb.startData(req, battle));
}

function downloadResult(req) {
  const p = req.params;
  const battle = typeof p.room_name === 'string' ? gb.battleOf(req.state, p.room_name) : null;
  const entry = integer(p.entry_id);
  const flag = integer(p.result_flg);
  if (!battle) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_room_name' });
  if (entry === null || entry !== gb.entryOf(battle, req.ownId)) return req.fail(req.codes.BAD_REQUEST, { error: 'not_the_players_entry' });
  if (flag === null || flag > 3 || integer(p.grade) === null) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_result' });
  const data = p.entry_data;
  if (data === null || typeof data !== 'object' || Array.isArray(data)) return req.fail(req.codes.BAD_REQUEST, { error: 'entry_data expected' });
  for (const record of Object.values(data)) {
    if (record === null || typeof record !== 'object' || ENTRY_KEYS.some((key) => integer(record[key]) === null)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_entry_data' });
    }
  }
  const own = data[String(entry)];
  if (!own) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_entry_data' });
  return req.ok(gb.result(req, battle, entry, flag, integer(own.guardian_uid)));
}

function downloadMatchScene(req) {
  return players.withAvatar(req, () => req.ok({
    user_guardian_battle_perf: gb.perfRecord(req),
    guardian_battle_step_reward: gb.stepRewards(req),
  }));
}

function flag(value) {
  if (value === true || value === 1 || value === '1' || value === 'true') return true;
  if (value === false || value === 0 || value === '0' || value === 'false') return false;
  return null;
}

// The next stage of the kind's evolution chain, or null at its end.
function nextKind(req, kindId) {
  const kinds = guardians.master(req).kinds;
  const kind = kinds[String(kindId)];
  if (!kind) return null;
  const next = Object.keys(kinds).find((id) => kinds[id].evolution_group === kind.evolution_group
    && kinds[id].evolution_rank === kind.evolution_rank + 1);
  return next ? Number(next) : null;
}

// A guardian that evolved has another kind: the same request resent after a
// cut no longer names it and is refused.
function evolve(req) {
  const uid = integer(req.params.guardian_uid);
  const kindId = integer(req.params.guardian_id);
  const stay = flag(req.params.stay_img_flg);
  if (!uid || !kindId || stay === null) return req.fail(req.codes.BAD_REQUEST, { error: 'guardian_uid, guardian_id and stay_img_flg expected' });
  return players.withAvatar(req, (player) => {
    const row = careLib.rowsNow(req, player).get(uid);
    if (!row || Number(row.guardian_id) !== kindId) return req.fail(req.codes.BAD_REQUEST, { error: 'not_that_guardian' });
    const next = nextKind(req, kindId);
    const needs = careLib.materials(row.evolution_material);
    if (next === null || needs === null) return req.fail(req.codes.BAD_REQUEST, { error: 'no_evolution' });
    if (Number(row.lv) < Number(row.lv_max) || row.treasure_flg) return req.fail(req.codes.BAD_REQUEST, { error: 'cannot_evolve_now' });
    const define = careLib.general(req);
    const gold = define.DEF_GUARDIAN_EVOLVE_GOLD_BASE + define.DEF_GUARDIAN_EVOLVE_GOLD_ADD * (Number(row.evolution_rank) - 1);
    const items = careLib.ownedItems(req);
    if ((Number(careLib.avatar(req, player).money) || 0) < gold) return req.fail(req.codes.BAD_REQUEST, { error: 'gold_short' });
    if (needs.some(([id, count]) => !items.has(id) || items.get(id).num < count)) return req.fail(req.codes.BAD_REQUEST, { error: 'material_short' });
    for (const [id, count] of needs) items.set(id, { ...items.get(id), num: items.get(id).num - count });
    careLib.spendGold(req, player, gold);
    const evolved = { ...row, ...guardians.baseRecord(req, next, Number(row.lv)) };
    // The look is the image and the body it is drawn on: an image pack is
    // its tribe's, so keeping the look keeps the tribe too.
    if (stay) Object.assign(evolved, { img_id: row.img_id, tribe_id: row.tribe_id });
    careLib.setRow(req, uid, evolved);
    return req.ok(careLib.answerOf(req, player, { user_guardian: { 0: evolved } }));
  });
}

const REQUEST_KEY = /^[0-9A-Za-z_-]{8,64}$/;

// Feeding takes the items; the server decides the gain (the client's
// preview rule, with the avatar's patron left out). A "request_key" the
// avatar fed with before is a resend after a lost answer: refused, it takes
// nothing more.
function food(req) {
  const uid = integer(req.params.guardian_uid);
  const num = integer(req.params.num);
  const itemId = integer(req.params.item_id);
  const key = req.params.request_key;
  if (!uid || !num || !itemId) return req.fail(req.codes.BAD_REQUEST, { error: 'guardian_uid, num and item_id expected' });
  if (key !== undefined && (typeof key !== 'string' || !REQUEST_KEY.test(key))) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_request_key' });
  return players.withAvatar(req, (player) => {
    if (key !== undefined && careLib.keyUsed(req, key)) return req.fail(req.codes.BAD_REQUEST, { error: 'already_fed' });
    const row = careLib.rowsNow(req, player).get(uid);
    const items = careLib.ownedItems(req);
    const item = items.get(itemId);
    const define = careLib.general(req);
    if (!row || row.treasure_flg) return req.fail(req.codes.BAD_REQUEST, { error: 'not_that_guardian' });
    if (!item || item.kind !== define.DEF_ITEM_KIND_EMOTIONALLY) return req.fail(req.codes.BAD_REQUEST, { error: 'not_a_food' });
    if (item.num < num) return req.fail(req.codes.BAD_REQUEST, { error: 'food_short' });
    items.set(itemId, { ...item, num: item.num - num });
    const match = item.personality === 100 || item.personality === Number(row.personality_id);
    let points = num * item.rising_value * 100;
    if (match) points = Math.trunc(points * define.DEF_GUARDIAN_FOOD_PERSON_MATCH_COEF);
    const fed = {
      ...row,
      emotionally: Math.min(define.DEF_GUARDIAN_MAX_EMOTIONALLY, Number(row.emotionally) + Math.trunc(points / 100)),
      motivation: Math.min(100, Number(row.motivation) + num * define.DEF_GUARDIAN_FOOD_UP_MOTIVATION),
    };
    careLib.setRow(req, uid, fed);
    if (key !== undefined) careLib.useKey(req, key);
    return req.ok(careLib.answerOf(req, player, { user_guardian: { 0: fed } }));
  });
}

const SALE_MAX = 10;

// Farewell: the guardians leave, their soul items and recycle points come.
// A guardian that left is no longer owned: a resent farewell is refused.
function sale(req) {
  const map = req.params.sale_map;
  if (map === null || typeof map !== 'object' || Array.isArray(map)) return req.fail(req.codes.BAD_REQUEST, { error: 'sale_map expected' });
  const uids = Object.values(map).map(integer);
  if (uids.length === 0 || uids.length > SALE_MAX || uids.some((uid) => !uid) || new Set(uids).size !== uids.length) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_sale_map' });
  }
  return players.withAvatar(req, (player) => {
    const rows = careLib.rowsNow(req, player);
    const leaving = uids.map((uid) => rows.get(uid));
    if (leaving.some((row) => !row)) return req.fail(req.codes.BAD_REQUEST, { error: 'not_owned' });
    if (leaving.some((row) => row.main_flg || row.favorite_flg || row.treasure_flg)) return req.fail(req.codes.BAD_REQUEST, { error: 'locked' });
    const define = careLib.general(req);
    const items = careLib.ownedItems(req);
    const attrs = [define.DEF_ATTR_FIRE, define.DEF_ATTR_WATER, define.DEF_ATTR_WOOD, define.DEF_ATTR_SHINE, define.DEF_ATTR_DARK];
    const kinds = ['NORMAL', 'EVENT', 'PAID'];
    const rarities = { [define.DEF_RARE_R]: 'R', [define.DEF_RARE_SR]: 'SR', [define.DEF_RARE_UR]: 'UR' };
    let points = 0;
    for (const row of leaving) {
      careLib.setRow(req, Number(row.u_id), null);
      const kind = kinds.find((k) => define[`DEF_PURCHASE_FLG_${k}`] === Number(row.purchase_flg));
      const rare = rarities[Number(row.rare_id)];
      if (kind && rare) points += define[`DEF_GUARDIAN_SALE_RECYCLE_PT_${kind}_${rare}`];
      const attr = attrs.indexOf(Number(row.attr_id));
      if (attr < 0) continue;
      const step = Math.min(3, Math.max(1, Number(row.rare_id) - 1));
      const id = 6 + attr * 3 + (step - 1);
      const count = Math.floor(Number(row.lv) / define.DEF_GUARDIAN_SALE_ITEM_INTERVAL) * define.DEF_GUARDIAN_SALE_ITEM_COEF
        + define.DEF_GUARDIAN_SALE_ITEM_INTERCEPT;
      const owned = items.get(id) || { item_id: id, num: 0 };
      items.set(id, { ...owned, num: owned.num + count });
    }
    // The recycle points the recycle trade spends (lib/gachas.js).
    const wallet = gachas.avatarState(req);
    wallet.recyclePt += points;
    const sellList = {};
    uids.forEach((uid, at) => { sellList[String(at)] = uid; });
    const answer = careLib.answerOf(req, player, { sell_list: sellList });
    return req.ok(answer);
  });
}

// Expeditions (lib/guardianTreasures.js): today's offer and the slots; a
// start, a result, a cancel, a shortcut and the skill a result offered.
// Each needs "guardian_uid" and a "slot_id" of 1 to 3; a request that finds
// the slot in another state (a resend after a lost answer among them) is
// BAD_REQUEST and changes nothing.
function treasureInputs(req, extra) {
  const uid = integer(req.params.guardian_uid);
  const slot = integer(req.params.slot_id);
  if (!uid || !treasures.isSlot(slot)) return { error: req.fail(req.codes.BAD_REQUEST, { error: 'guardian_uid and slot_id expected' }) };
  const out = { uid, slot };
  for (const name of extra) {
    out[name] = integer(req.params[name]);
    if (out[name] === null) return { error: req.fail(req.codes.BAD_REQUEST, { error: `${name} expected` }) };
  }
  return out;
}

function treasureRows(req, changed) {
  const rows = {};
  changed.forEach((row, at) => { rows[String(at)] = row; });
  return { user_guardian_treasure: treasures.slotsAnswer(req), user_guardian: rows };
}

// The slot's running or ended expedition of that guardian, or null.
function awayIn(req, slot, uid) {
  const record = treasures.world(req).slots.get(slot);
  return record && record.guardian_uid === uid ? record : null;
}

function treasureStart(req) {
  const input = treasureInputs(req, ['guardian_treasure_id']);
  if (input.error) return input.error;
  return players.withAvatar(req, (player) => {
    const treasure = treasures.expedition(req, input.guardian_treasure_id);
    // Not in today's offer: the day changed since the client's download.
    if (!treasure) return req.ok({ err_day_to_day: true });
    if (treasures.world(req).slots.has(input.slot)) return req.fail(req.codes.BAD_REQUEST, { error: 'slot_taken' });
    const row = careLib.rowsNow(req, player).get(input.uid);
    if (!row) return req.fail(req.codes.BAD_REQUEST, { error: 'not_owned' });
    if (row.main_flg || row.treasure_flg || row.scout_flg) return req.fail(req.codes.BAD_REQUEST, { error: 'locked' });
    treasures.start(req, input.slot, treasure, row);
    const away = { ...row, treasure_flg: 1 };
    careLib.setRow(req, input.uid, away);
    return req.ok({ err_day_to_day: false, ...treasureRows(req, [away]) });
  });
}

function treasureResult(req) {
  const input = treasureInputs(req, []);
  if (input.error) return input.error;
  return players.withAvatar(req, (player) => {
    const record = awayIn(req, input.slot, input.uid);
    if (!record) return req.fail(req.codes.BAD_REQUEST, { error: 'no_expedition' });
    if (req.now() < record.end_time) return req.fail(req.codes.BAD_REQUEST, { error: 'not_ended' });
    const row = careLib.rowsNow(req, player).get(input.uid);
    if (!row) return req.fail(req.codes.BAD_REQUEST, { error: 'not_owned' });
    const haul = treasures.haul(req, record);
    const items = careLib.ownedItems(req);
    for (const [id, count] of Object.entries(haul.itemIds)) {
      const owned = items.get(Number(id)) || { item_id: Number(id), num: 0 };
      items.set(Number(id), { ...owned, num: owned.num + count });
    }
    let back = { ...row, treasure_flg: 0 };
    let skillSet = 0;
    const skill = haul.skill;
    if (skill && treasures.skillIdOf(row[treasures.TREASURE_SKILL]) === 0) {
      back = { ...back, [treasures.TREASURE_SKILL]: JSON.stringify(skill) };
      skillSet = 1;
    } else if (skill && treasures.skillIdOf(row[treasures.TREASURE_SKILL]) !== skill.skill_id) {
      treasures.world(req).offers.set(input.slot, { uid: input.uid, skill });
    }
    treasures.free(req, input.slot);
    careLib.setRow(req, input.uid, back);
    const list = {};
    haul.items.forEach((item, at) => { list[String(at)] = item; });
    return req.ok({ ...treasureRows(req, [back]), get_item_list: list, get_skill: skill || {}, skill_set_flg: skillSet });
  });
}

function treasureCancel(req) {
  const input = treasureInputs(req, []);
  if (input.error) return input.error;
  return players.withAvatar(req, (player) => {
    const record = awayIn(req, input.slot, input.uid);
    const row = careLib.rowsNow(req, player).get(input.uid);
    if (!record || !row) return req.fail(req.codes.BAD_REQUEST, { error: 'no_expedition' });
    treasures.free(req, input.slot);
    const back = { ...row, treasure_flg: 0 };
    careLib.setRow(req, input.uid, back);
    return req.ok(treasureRows(req, [back]));
  });
}

// Items bring the end nearer by their unit each, as many as the rest needs
// and the avatar owns; stones end it at once, the free ones spent first.
function treasureShortcut(req) {
  const input = treasureInputs(req, ['item_flg']);
  if (input.error) return input.error;
  const key = req.params.request_key;
  if (typeof key !== 'string' || !REQUEST_KEY.test(key) || (input.item_flg !== 0 && input.item_flg !== 1)) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'item_flg and request_key expected' });
  }
  return players.withAvatar(req, (player) => {
    const own = treasures.world(req);
    if (own.keys.has(key)) return req.fail(req.codes.BAD_REQUEST, { error: 'already_shortened' });
    const record = awayIn(req, input.slot, input.uid);
    const now = req.now();
    if (!record || now >= record.end_time) return req.fail(req.codes.BAD_REQUEST, { error: 'not_running' });
    const define = careLib.general(req);
    const rest = record.end_time - now;
    const units = (minutes) => Math.ceil(rest / 60 / Math.max(1, minutes));
    if (input.item_flg === 1) {
      const unit = define.DEF_GUARDIAN_TREASURE_SHORTCUT_ITEM_MINUTS;
      const items = careLib.ownedItems(req);
      const item = items.get(define.DEF_GUARDIAN_TREASURE_SHORTCUT_ITEM_ID);
      const used = Math.min(item ? item.num : 0, units(unit));
      if (used === 0) return req.fail(req.codes.BAD_REQUEST, { error: 'no_items' });
      items.set(item.item_id, { ...item, num: item.num - used });
      record.end_time = Math.max(now, record.end_time - used * Math.max(1, unit) * 60);
    } else {
      const price = units(define.DEF_GUARDIAN_TREASURE_SHORTCUT_POINT_MINUTS);
      const wallet = stones.wallet(req, player, req.avatarId);
      if (wallet.give_point + wallet.purchase_point < price) return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_points' });
      const freePart = Math.min(wallet.give_point, price);
      wallet.give_point -= freePart;
      wallet.purchase_point -= price - freePart;
      record.end_time = now;
    }
    own.keys.add(key);
    return req.ok(careLib.answerOf(req, player, { user_guardian_treasure: treasures.slotsAnswer(req) }));
  });
}

function treasureSkillUpdate(req) {
  const input = treasureInputs(req, ['skill_id']);
  if (input.error) return input.error;
  return players.withAvatar(req, (player) => {
    const offers = treasures.world(req).offers;
    const offer = offers.get(input.slot);
    const row = careLib.rowsNow(req, player).get(input.uid);
    if (!offer || offer.uid !== input.uid || offer.skill.skill_id !== input.skill_id || !row) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'no_skill_offer' });
    }
    offers.delete(input.slot);
    const learnt = { ...row, [treasures.TREASURE_SKILL]: JSON.stringify(offer.skill) };
    careLib.setRow(req, input.uid, learnt);
    return req.ok(treasureRows(req, [learnt]));
  });
}

module.exports = {
  'guardian/evolve.php': evolve,
  'guardian/food.php': food,
  'guardian/sale.php': sale,
  'guardian/battle/download_match_scene.php': downloadMatchScene,
  'guardian/battle/download_ready.php': downloadReady,
  'guardian/battle/download_ready_cache.php': downloadReadyCache,
  'guardian/battle/download_result.php': downloadResult,
  'guardian/download_guardian_base.php': base,
  'guardian/get_guardian_base.php': base,
  'guardian/present.php': (req) => {
    const uid = integer(req.params.guardian_uid);
    if (uid === null || uid === 0) return req.fail(req.codes.BAD_REQUEST, { error: 'guardian_uid expected' });
    return players.withAvatar(req, (player) => {
      const rows = players.fill(players.world(req).downloads['login/download_guardian.php'] || {}, player, req.avatarId).guardian_data || {};
      const row = Object.values(rows).find((r) => Number(r.u_id) === uid);
      const present = guardians.presentOf(req, uid);
      if (!row || !row.present_flg || !present) return req.fail(req.codes.BAD_REQUEST, { error: 'no_present' });
      if (guardians.presentTaken(req, uid)) return req.fail(req.codes.BAD_REQUEST, { error: 'present_already_taken' });
      guardians.takePresent(req, uid);
      return req.ok({
        user_guardian: { 0: { ...row, present_flg: 0 } },
        user_item: { 0: { item_id: present.item.item_id, num: present.item.num } },
        reward_present: present.reward,
        message: present.message,
      });
    });
  },

  'guardian/detail_update.php': (req) => {
    const main = integer(req.params.main_update);
    const map = req.params.fav_update_map;
    if (main === null) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_main_update' });
    // An empty map may arrive as an empty list.
    const entries = Array.isArray(map) && map.length === 0 ? [] : (map && typeof map === 'object' && !Array.isArray(map) ? Object.entries(map) : null);
    if (!entries) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_fav_update_map' });
    const list = [];
    for (const [key, value] of entries) {
      const uid = integer(key);
      const flag = integer(value);
      if (uid === null || (flag !== 0 && flag !== 1)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_fav_update_map' });
      list.push([uid, flag]);
    }
    return players.withAvatar(req, (player) => {
      const rows = favorites.byUid(favorites.guardianRows(req, favorites.download(req, player, 'login/download_guardian.php').guardian_data));
      if (list.some(([uid]) => !rows.has(uid)) || (main !== 0 && !rows.has(main))) {
        return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_u_id' });
      }
      const touched = new Set(list.map(([uid]) => uid));
      for (const [uid, flag] of list) favorites.setGuardian(req, uid, flag);
      if (main !== 0) {
        for (const [uid, row] of rows) if (row.main_flg) touched.add(uid);
        touched.add(main);
        favorites.setMain(req, main);
      }
      const after = favorites.byUid(favorites.guardianRows(req, favorites.download(req, player, 'login/download_guardian.php').guardian_data));
      const changed = {};
      [...touched].sort((a, b) => a - b).forEach((uid, index) => { changed[index] = after.get(uid); });
      return req.ok({ user_guardian: changed });
    });
  },
  'guardian/download_treasure.php': (req) => players.withAvatar(req, () => req.ok({
    user_guardian_treasure: treasures.slotsAnswer(req), today_guardian_treasure: treasures.fixture(req).today,
  })),
  'guardian/treasure_start.php': treasureStart,
  'guardian/treasure_result.php': treasureResult,
  'guardian/treasure_cancel.php': treasureCancel,
  'guardian/treasure_shortcut.php': treasureShortcut,
  'guardian/treasure_skill_update.php': treasureSkillUpdate,
};
