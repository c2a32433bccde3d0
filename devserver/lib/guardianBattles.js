'use strict';
// The guardian battles of this run: the matching rooms of the
// guardianBattleReady namespace, the battles the room hosts ask for
// ("guardian/battle/download_ready.php"), which the guests fetch by room name,
// and the results, one per player and battle.
//
// A matching room holds up to four members in slots 0 to 3; slot 0 is the
// room's host while the room waits. Once matched the slots stay as they are
// and a member who leaves leaves an empty slot; the host's part goes to the
// first member left. A battle keeps the slots' accounts, its host (changed
// with the room's) and, per player, the first result answer: a result sent
// again answers it again and grants nothing.

const grants = require('./grants');
const friends = require('./friends');
const holdings = require('./holdings');
const profiles = require('./profiles');
const players = require('./players');
const equipWorld = require('./equipWorld');
const guardianCare = require('./guardianCare');

const MAX_MEMBERS = 4;

function fixture(app) {
  return app.fixtures.json('guardian/battle.json');
}

function store(state) {
  if (!state.guardianBattles) {
    state.guardianBattles = { rooms: [], nextRoom: 1, battles: new Map(), nextBattle: 1, perf: new Map() };
  }
  return state.guardianBattles;
}

function integer(value) {
  if (Number.isInteger(value)) return value;
  if (typeof value === 'string' && /^-?\d+$/.test(value)) return Number(value);
  return null;
}

const ownIdOf = (session) => String(session.account ? session.account.own_id : '');

// --- Matching rooms ---

function roomOf(state, session) {
  return store(state).rooms.find((room) => room.members.some((m) => m && m.session === session)) || null;
}

function slotOf(room, session) {
  return room.members.findIndex((m) => m && m.session === session);
}

function liveMembers(room) {
  return room.members.filter(Boolean);
}

function hostOf(room) {
  return room.members[room.host] || null;
}

function join(state, session, member, countInit) {
  const rooms = store(state);
  let room = rooms.rooms.find((r) => !r.matched && r.grade === member.grade && liveMembers(r).length < MAX_MEMBERS);
  if (!room) {
    room = { id: rooms.nextRoom, grade: member.grade, members: [], host: 0, count: countInit, matched: false, battle: '' };
    rooms.nextRoom += 1;
    rooms.rooms.push(room);
  }
  room.members.push({ session, ...member });
  return room;
}

function removeRoom(state, room) {
  const rooms = store(state);
  rooms.rooms = rooms.rooms.filter((r) => r !== room);
}

// What "roomInfo" says of a member.
function describe(member) {
  return {
    own_id: Number(member.own_id), avatar_id: Number(member.avatar_id), img_id: member.img_id, tribe_id: member.tribe_id,
    own_name: member.own_name,
  };
}

function roomInfo(room) {
  const info = { count: room.count };
  room.members.forEach((member, slot) => {
    if (!member) return;
    info[slot === 0 ? 'host' : `gest${slot}`] = describe(member);
  });
  return info;
}

// A member leaves: a waiting room closes its ranks; a matched one keeps the
// slot empty and hands the host's part on. Answers what the rest must hear.
function leave(state, session) {
  const room = roomOf(state, session);
  if (!room) return null;
  const slot = slotOf(room, session);
  const member = room.members[slot];
  if (!room.matched) {
    room.members.splice(slot, 1);
    if (room.members.length === 0) removeRoom(state, room);
    return { room, member, matched: false };
  }
  room.members[slot] = null;
  let newHost = null;
  // After the download the battle's relay moves its host.
  if (room.host === slot && !room.downloadEnded) {
    const next = room.members.findIndex(Boolean);
    if (next >= 0) {
      room.host = next;
      newHost = room.members[next];
      const battle = store(state).battles.get(room.battle);
      if (battle) battle.host_own_id = String(newHost.own_id);
    }
  }
  if (liveMembers(room).length === 0) removeRoom(state, room);
  return { room, member, matched: true, newHost };
}

// --- Battles ---

function battleOf(state, roomName) {
  return store(state).battles.get(String(roomName)) || null;
}

function createBattle(state, room, grade, slots, hostOwnId) {
  const rooms = store(state);
  const name = `gb-${rooms.nextBattle}`;
  rooms.nextBattle += 1;
  const battle = { room_name: name, grade, slots, host_own_id: String(hostOwnId), results: new Map(), outcome: null };
  rooms.battles.set(name, battle);
  room.battle = name;
  return battle;
}

// The entry (1 to 4) of a player in the battle, 0 when it is none of its humans.
function entryOf(battle, ownId) {
  const slot = battle.slots.findIndex((s) => s.own_id !== '0' && s.own_id === String(ownId));
  return slot < 0 ? 0 : slot + 1;
}

const groupOf = (entry) => (entry <= 2 ? 1 : 2);

// The start data every member of the battle downloads.
function startData(req, battle) {
  const fx = fixture(req);
  const ownEntry = {};
  const groups = {};
  const chars = {};
  const people = {};
  battle.slots.forEach((slot, index) => {
    const entry = index + 1;
    const human = slot.own_id !== '0';
    if (human) ownEntry[slot.own_id] = entry;
    groups[entry] = groupOf(entry);
    chars[entry] = {
      ...fx.char, entry_id: entry, ai_type: human ? fx.ai_type_human : fx.ai_type_cpu, u_id: 9000 + entry,
      own_id: Number(slot.own_id), name: `ペルモ${entry}`,
    };
    people[entry] = {
      entry_id: entry, own_id: Number(slot.own_id), avatar_id: Number(slot.avatar_id), player_flg: human ? 1 : 0,
      patron: fx.patron, name: `player${entry}`,
    };
    if (human) people[entry].appear_data = equipWorld.appearanceOf(req, slot.own_id, slot.avatar_id);
  });
  return {
    guardian_battle_define: fx.define,
    guardian_battle_setting: fx.setting,
    base_data: { room_name: battle.room_name, grade: battle.grade, host_own_id: Number(battle.host_own_id) },
    own_entry: ownEntry,
    guardian_battle_group: groups,
    guardian_battle_char: chars,
    guardian_battle_player: people,
    guardian_battle_cheer: {},
    effect_resources: {},
  };
}

// The flag of an entry from the battle's outcome (the first result fixes it:
// a later player's own claim does not change who won).
function flagOf(battle, entry, claimed) {
  if (battle.outcome === null) {
    const group = groupOf(entry);
    if (claimed === 1) battle.outcome = { winner: group };
    else if (claimed === 2) battle.outcome = { winner: group === 1 ? 2 : 1 };
    else battle.outcome = { winner: claimed === 0 ? 0 : -1 };
  }
  const { winner } = battle.outcome;
  if (winner === -1) return 3;
  if (winner === 0) return 0;
  return winner === groupOf(entry) ? 1 : 2;
}

// The avatar's weekly record: the period, its battles and wins, and the win
// count of the next step reward (0 once every step is reached).
function perfRecord(req) {
  const fx = fixture(req);
  const perf = store(req.state).perf.get(String(req.avatarId)) || { battle_cnt_month: 0, win_cnt_month: 0 };
  const steps = Object.keys(fx.step_reward).map(Number).sort((a, b) => a - b);
  const next = steps.find((wins) => wins > perf.win_cnt_month) || 0;
  return {
    caution: { title: '週間バトル', msg_vec: { 0: '勝利数で報酬がもらえます' } },
    ...fx.period,
    battle_cnt_month: perf.battle_cnt_month, win_cnt_month: perf.win_cnt_month, next_reward_num: next, load_time: req.now(),
  };
}

// The step rewards by weekly wins.
function stepRewards(req) {
  return fixture(req).step_reward;
}

// The player's result answer, the first time with its grant.
function result(req, battle, entry, claimed, guardianUid) {
  const key = String(req.ownId);
  if (battle.results.has(key)) return battle.results.get(key);
  const fx = fixture(req);
  const flag = flagOf(battle, entry, claimed);
  const reward = fx.rewards[String(flag)];
  const rooms = store(req.state);
  const perf = rooms.perf.get(String(req.avatarId)) || { battle_cnt_month: 0, win_cnt_month: 0 };
  perf.battle_cnt_month += 1;
  if (flag === 1) perf.win_cnt_month += 1;
  rooms.perf.set(String(req.avatarId), perf);
  grants.grant(req.state, req.avatarId, 'guardian_battle', battle.room_name, { gold: reward.gold, exp: reward.exp });
  const others = battle.slots.filter((s) => s.own_id !== '0').map((s) => s.avatar_id);
  // The gold goes to the avatar and the experience to the guardian that
  // fought, as it entered the battle ("prev_guardian"). Its level's end
  // ("next_exp") is all the stand-in knows of its table: the experience
  // stops short of it, so no level is gained.
  const define = req.fixtures.json('define/general.json');
  holdings.add(req, { reward_id: define.DEF_REWARD_KIND_GAME_MONEY, reward_num: reward.gold });
  const { player } = players.lookup(req, { checkAgent: false });
  const fought = player ? guardianCare.rowsNow(req, player).get(guardianUid) : undefined;
  const after = fought && {
    ...fought, exp: Math.min(Number(fought.exp) + reward.exp, Math.max(Number(fought.next_exp) - 1, Number(fought.exp))),
  };
  if (after) guardianCare.setRow(req, guardianUid, after);
  const own = profiles.ownAvatarData(req);
  const answer = {
    ...(own ? { avatar_data: own } : {}),
    ...(after ? { user_guardian: { 0: after } } : {}),
    user_guardian_battle_perf: perfRecord(req),
    // The battle's other players whom a friend request may reach.
    apply_data: friends.candidatesAmong(req, req.avatarId, others),
    user_week_ranking_result: {},
    user_week_ranking_pantheon_result: {},
    result_page: {
      gold: reward.gold, exp: reward.exp, friend_id: 0, result_flg: flag, guardian_uid: guardianUid, gradeUpFlg: false,
      treasure_data: {}, step_reward: {}, lvup_guardian: {}, prev_guardian: fought || {},
    },
  };
  battle.results.set(key, answer);
  return answer;
}

module.exports = {
  MAX_MEMBERS, fixture, store, integer, ownIdOf, roomOf, slotOf, liveMembers, hostOf, join, roomInfo, removeRoom, leave,
  battleOf, createBattle, entryOf, startData, result, perfRecord, stepRewards,
};
