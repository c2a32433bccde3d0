'use strict';
// "battle/download_result.php": the result of a cleared battle. The client
// sends its figures (clear time, downs, cooperation kinds, bursts defended,
// tag summons, the battle-point totals of itself and of the other members);
// the answer grants experience against the fixture world's experience table
// (fixtures/battle/result.json), so a player's rank and experience carry
// over from one result to the next, and names the quest's return screen.
// The first result asked of a room's battle settles all its members at once.
// The battle is the one the caller's room started (lib/battleFlow.js); a
// player without one fought alone in the main quest. The other members who
// are not yet the caller's friends come back as request candidates. A raid's
// result (the caller's raid room, or a raid success it collected,
// lib/raids.js) returns to the event's quests, with the running events as
// the avatar's standing then is ("special_event_data"), a guild's quest to its
// guild's quest list. The result's coins are earned as its quest kind has
// them: a guild's quest's are guild coins (lib/guildSupports.js, counted in
// the member's and the guild's totals), a partner's quest's partner coins
// (lib/partners.js), any other's friend coins (the avatar data).

const battleFlow = require('./battleFlow');
const matching = require('./matching');
const { progressOf } = require('./tutorialProgress');
const friends = require('./friends');
const raids = require('./raids');
const { specialEventData } = require('./runningEvent');
const players = require('./players');
const equipWorld = require('./equipWorld');
const profiles = require('./profiles');
const holdings = require('./holdings');
const guilds = require('./guilds');
const guildSupports = require('./guildSupports');
const partners = require('./partners');

const DECIMAL = /^\d+$/;
const POINT_KEYS = ['damage', 'heal', 'buff', 'debuff', 'damage_point', 'heal_point', 'buff_point', 'debuff_point'];

function isMap(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

function decimals(map, keys) {
  return keys.every((k) => typeof map[k] === 'string' && DECIMAL.test(map[k]));
}

// Null when the figures are well formed, else the error's name.
function badFigures(p) {
  if (!decimals(p, ['clear_time', 'dead_num', 'burst_defence_cnt', 'tag_summon_cnt'])) return 'bad_figures';
  if (!isMap(p.coop_flg)) return 'bad_coop_flg';
  for (const [kind, flag] of Object.entries(p.coop_flg)) {
    if (!DECIMAL.test(kind) || (flag !== '0' && flag !== '1')) return 'bad_coop_flg';
  }
  const points = p.battle_point_data;
  if (!isMap(points) || !decimals(points, POINT_KEYS) || !isMap(points.other_battle_point_param)) return 'bad_battle_point_data';
  for (const [subject, totals] of Object.entries(points.other_battle_point_param)) {
    if (!DECIMAL.test(subject) || !isMap(totals) || !decimals(totals, POINT_KEYS)) return 'bad_battle_point_data';
  }
  return null;
}

function standing(req, world, avatarId) {
  if (!req.state.resultPlayers) req.state.resultPlayers = new Map();
  const key = String(avatarId);
  if (!req.state.resultPlayers.has(key)) req.state.resultPlayers.set(key, { ...world.start });
  return req.state.resultPlayers.get(key);
}

// A room of the main-quest lesson's battle quest (fixtures/tutorial/main_quest.json).
function isLessonRoom(req, room) {
  if (!room) return false;
  const lesson = matching.world(req.state, req.fixtures).lessonQuests[String(room.quest_id)];
  return Boolean(lesson) && lesson === room.quest;
}

// The main-quest lesson's battle step reports itself through its result: the
// avatar's beginning tutorial is past DEF_TUTORIAL_BEGIN_MAIN_QUEST_BATTLE
// (never set back), and the answer carries the progress. The battle quest
// counts one more clear by room; an avatar's first cleared room plays the
// lesson's area reward (fixtures/tutorial/main_quest.json "clear_reward"),
// granted once in the ledger. A result asked again for the same room (a
// lost answer) answers the same reward and grants nothing; later rooms none.
function lessonClear(req, room) {
  if (!isLessonRoom(req, room)) return {};
  const progress = progressOf(req);
  const step = req.fixtures.json('define/general.json').DEF_TUTORIAL_BEGIN_MAIN_QUEST_BATTLE;
  if (Number(progress.tutorial_begin_flg || 0) < step) progress.tutorial_begin_flg = step;
  if (!req.state.lessonClears) req.state.lessonClears = new Map();
  const key = String(req.avatarId);
  if (!req.state.lessonClears.has(key)) {
    const reward = req.fixtures.json('tutorial/main_quest.json').clear_reward;
    req.state.lessonClears.set(key, { rooms: new Set(), rewardRoom: room.room_name, reward });
    holdings.grant(req, 'lesson_clear', String(room.quest_id), reward);
  }
  const clears = req.state.lessonClears.get(key);
  if (!clears.rooms.has(room.room_name)) {
    clears.rooms.add(room.room_name);
    room.quest.clear_cnt = Number(room.quest.clear_cnt || 0) + 1;
    room.quest.complete_flg = 1;
    room.quest.new_flg = 0;
  }
  const reward = clears.rewardRoom === room.room_name ? clears.reward : {};
  return { user_avatar_tutorial: { ...progress }, reward_animation: reward };
}

// The latest started battle the caller is a member of (rooms stay for the run).
function battleRoomOf(req) {
  const avatarId = String(req.avatarId);
  let found = null;
  for (const room of battleFlow.rooms(req.state).values()) {
    if (room.battle && battleFlow.members(room).includes(avatarId)) found = room;
  }
  return found;
}

// Where the result screen goes: a raid to the event's quests, a guild
// quest or guild battle quest to its guild's quest list, any other battle
// to the main quest list of its stage.
function returnScene(define, room, quest, raid) {
  if (raid) return { return_scene: define.DEF_QUEST_RETURN_SCENE_SPECIAL_EVENT_QUEST, return_scene_detailed: Number(quest.stage_id || 0) };
  const byKind = {
    [define.DEF_QUEST_KIND_GUILD]: define.DEF_QUEST_RETURN_SCENE_GUILD_QUEST,
    [define.DEF_QUEST_KIND_GUILD_BATTLE]: define.DEF_QUEST_RETURN_SCENE_GUILD_BATTLE,
  };
  const guild = room ? byKind[Number(room.quest_kind)] : undefined;
  if (guild !== undefined) return { return_scene: guild, return_scene_detailed: 0 };
  return { return_scene: define.DEF_QUEST_RETURN_SCENE_ENTRY, return_scene_detailed: Number(quest.stage_id || 0) };
}

// The player's own look as the login download and this run's changes make it:
// the result screen dresses the winner in it.
function ownLook(req) {
  const { player } = players.lookup(req, { checkAgent: false });
  if (!player || !players.avatarOf(player, req.avatarId)) return { avatar_appearance: {}, avatar_appearance_foppery: {} };
  return {
    avatar_appearance: equipWorld.appearance(req, equipWorld.of(req, player)),
    avatar_appearance_foppery: equipWorld.outfit(req),
  };
}

// Which coins a battle of the room's quest kind earns.
function coinKind(define, room) {
  const kind = room ? Number(room.quest_kind) : define.DEF_QUEST_KIND_MAIN;
  if (kind === define.DEF_QUEST_KIND_GUILD || kind === define.DEF_QUEST_KIND_GUILD_BATTLE) return 'guild';
  if (kind === define.DEF_QUEST_KIND_PARTNER || kind === define.DEF_QUEST_KIND_PARTNER_BATTLE) return 'partner';
  return 'friend';
}

// Guild and partner coins go to their worlds; friend coins are the avatar's.
function earnCoins(req, avatarId, kind, coins) {
  if (kind === 'guild') {
    guildSupports.addCoins(req, avatarId, coins);
    guilds.countCoins(req, Number(avatarId), coins);
  } else if (kind === 'partner') {
    partners.addCoins(req.state, req.fixtures, avatarId, coins);
  }
}

// The coin holder's state the answer carries ("user_guild", "user_partner").
function coinHolder(req, kind) {
  if (kind === 'guild') return { user_guild: guilds.userGuild(req, Number(req.avatarId)) };
  if (kind === 'partner') return { user_partner: partners.userPartner(partners.world(req.state, req.fixtures), req.avatarId) };
  return {};
}

// One member's share of a won battle: the experience and the rank it
// reaches, the gold and the coins, kept where every later answer reads
// them (a registered player's avatar record). Its rank data.
function settle(req, avatarId, world, coins) {
  const me = standing(req, world, avatarId);
  const before = { rank: me.rank, exp: me.exp };
  me.exp += world.exp;
  while (world.exp_table[String(me.rank)] !== undefined && me.exp >= world.exp_table[String(me.rank)]) me.rank += 1;
  const rankData = { before_rank: before.rank, before_exp: before.exp, after_rank: me.rank, after_exp: me.exp };
  if (me.rank > before.rank) rankData.rank_up_data = { ...world.rank_up_data, before_friend_max: String(me.friendMax) };
  me.friendMax += me.rank > before.rank ? Number(world.rank_up_data.friend_up) : 0;
  earnCoins(req, avatarId, coins, world.coin);
  const owner = players.ownerOf(req, avatarId);
  if (owner && players.avatarOf(owner, String(avatarId))) {
    const own = profiles.avatarData(req, owner, String(avatarId));
    profiles.setAvatar(req, avatarId, {
      rank: me.rank, exp: me.exp, money: (Number(own.money) || 0) + world.gold,
      friend_pt: (Number(own.friend_pt) || 0) + (coins === 'friend' ? world.coin : 0),
    });
  }
  return rankData;
}

// A battle ends for all its members at once: the first result asked settles
// every registered member (and the asker), so each one's result shows the
// others as they are after it; one who asks later finds its share settled.
function settledRankData(req, room, world, coins) {
  const caller = String(req.avatarId);
  if (!room) return settle(req, caller, world, coins);
  if (!room.battle.settled) {
    room.battle.settled = new Map();
    for (const id of battleFlow.members(room)) {
      if (id === caller || players.ownerOf(req, id)) room.battle.settled.set(id, settle(req, id, world, coins));
    }
  }
  if (!room.battle.settled.has(caller)) room.battle.settled.set(caller, settle(req, caller, world, coins));
  return room.battle.settled.get(caller);
}

// The player's own avatar data as the result left it; an avatar that no
// registered player holds gets its ids and standing alone.
function resultAvatar(req, world) {
  const own = profiles.ownAvatarData(req);
  if (own) return own;
  const me = standing(req, world, req.avatarId);
  return { own_id: String(req.ownId), avatar_id: String(req.avatarId), rank: me.rank, exp: me.exp };
}

function download(req) {
  const p = req.params;
  const bad = badFigures(p);
  if (bad) return req.fail(req.codes.BAD_REQUEST, { error: bad });
  const world = req.fixtures.json('battle/result.json');
  const define = req.fixtures.json('define/general.json');
  const battleDefine = req.fixtures.json('define/battle.json');
  const room = battleRoomOf(req);
  // A result asked again (its answer cut) is the same result: the battle
  // grants its player once. Who may still be asked as a friend is as now.
  if (room && room.battle.results && room.battle.results.has(String(req.avatarId))) {
    const others = battleFlow.members(room).filter((id) => id !== String(req.avatarId));
    return req.ok({ ...room.battle.results.get(String(req.avatarId)), apply_data: friends.candidatesAmong(req, req.avatarId, others) });
  }
  const coop = Object.values(p.coop_flg).includes('1');
  const evaluation = {
    [battleDefine.DEF_BATTLE_EVALUATION_COOPERATION]: coop ? 1 : 0,
    [battleDefine.DEF_BATTLE_EVALUATION_NO_INJURIES]: p.dead_num === '0' ? 1 : 0,
    [battleDefine.DEF_BATTLE_EVALUATION_SPEED]: Number(p.clear_time) <= world.speed_seconds ? 1 : 0,
  };
  const others = room ? battleFlow.members(room).filter((id) => id !== String(req.avatarId)) : [];
  const faceMatching = {};
  others.forEach((id, i) => { faceMatching[String(i + 1)] = { matching_cnt: i + 1, add_point: world.face_matching_point }; });
  if (others.length) faceMatching.reward_status = { reward_rarity: world.face_matching_rarity };
  const quest = room ? room.quest || {} : {};
  const raidRoom = room && battleFlow.isRaidRoom(req, room);
  if (raidRoom) raids.endOwnFight(req.state, req.avatarId, room.room_name);
  const raid = raids.takeResult(req.state, req.avatarId) || raidRoom;
  const coins = coinKind(define, room);
  const rankData = settledRankData(req, room, world, coins);
  // The lesson's clear reward lands before the avatar data is read for the answer.
  const clear = lessonClear(req, room);
  const answer = {
    exp_table: world.exp_table,
    evaluation_data: evaluation,
    rank_data: rankData,
    point_data: {
      random_boost: room ? Number(room.battle.random_boost) : 0,
      exp: world.exp, gold: world.gold, gold_bonus_up: world.gold_bonus_up,
      coin: world.coin, coin_bonus_up: coop ? world.coin_bonus_up : 0, guild_point: 0, partner_point: 0,
    },
    treasure_data: world.treasure_data,
    rare_treasure_data: {},
    ...ownLook(req),
    result_special_event_data: raid ? { event_detail: raids.fightPoints(req.state, req.fixtures, req.avatarId, p.battle_point_data) } : {},
    // The raid's standing after the points above and the fee the battle took,
    // for the event screens the result returns to.
    ...(raid ? { special_event_data: specialEventData(req, players.ownerOf(req, req.avatarId)) } : {}),
    face_matching_bonus_data: faceMatching,
    lv_up_intimacy: {},
    ...returnScene(define, room, quest, raid),
    reward_animation: {},
    resource_data: {},
    // The other players of the battle whom a friend request may reach.
    apply_data: friends.candidatesAmong(req, req.avatarId, others),
    avatar_equip_data: world.avatar_equip_data,
    avatar_data: resultAvatar(req, world),
    ...clear,
    ...coinHolder(req, coins),
  };
  if (room) {
    if (!room.battle.results) room.battle.results = new Map();
    room.battle.results.set(String(req.avatarId), answer);
  }
  return req.ok(answer);
}

// Each avatar's rank and experience after the results it got this run.
function standings(state) {
  const out = {};
  for (const [avatarId, me] of state.resultPlayers || []) out[avatarId] = { rank: me.rank, exp: me.exp };
  return out;
}

module.exports = { endpoints: { 'battle/download_result.php': download }, standings };
