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
// answered again to a resent request, which grants nothing more.

const players = require('../lib/players');
const guardians = require('../lib/guardians');
const favorites = require('../lib/favorites');
const gb = require('../lib/guardianBattles');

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
    return req.ok({ guardian_data: record });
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

module.exports = {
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
};
