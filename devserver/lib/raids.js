'use strict';
// The boss raid of one run (fixtures/special_event/raid.json), kept in
// state.raids: each avatar's standing (points, Norap, subjugation level) and
// trade counts, and the help requests by battle room. A rescue request sent
// in a battle room ("setHelpRequest" of battleMain) is kept under that room
// with the kinds asked so far; every other avatar sees it in its list, the
// organizer too. An avatar that passes the check of a request joins it
// (state WAIT for that avatar) until it reports the battle's success or
// failure. A trade spends the line's price at the avatar's level once per
// request; the protocol carries no token that tells a resend from a second
// trade, so the client never sends a second one while the first is unanswered.
//
// An avatar's own raid battle starts with the battle of a raid room it hosts,
// for its quest's need_norap (or, under --raid-own-battle, with its standing,
// in the flag's state, for nothing): its
// boss and the players joined go into the event download, and the request of
// its room, whose kinds stay 0 until help is asked, carries the owner's state
// (BATTLE while it fights). Only requests that asked someone show in the
// lists of others. A collected success (success_help_request, or the own
// battle in state SUCCESS) leaves one raid result for the avatar's next
// result download, which then returns to the event's quests.

const holdings = require('./holdings');

const STATE = { NONE: 0, BATTLE: 1, WAIT: 2, SUCCESS: 3, FAILURE: 4 };
const OWN_STATES = { battle: STATE.BATTLE, wait: STATE.WAIT, success: STATE.SUCCESS, failure: STATE.FAILURE };

function fixture(fixtures) {
  const { _comment, ...raid } = fixtures.json('special_event/raid.json');
  return raid;
}

function world(state) {
  if (!state.raids) state.raids = { avatars: new Map(), requests: new Map(), results: new Set() };
  return state.raids;
}

function japanText(seconds) {
  const d = new Date((seconds + 9 * 3600) * 1000);
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getUTCFullYear()}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())} `
    + `${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}`;
}

function japanSeconds(text) {
  const m = /^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})$/.exec(text || '');
  return m ? Date.UTC(+m[1], +m[2] - 1, +m[3], +m[4] - 9, +m[5], +m[6]) / 1000 : null;
}

// The run's --raid-norap and --raid-own-battle, for the avatars' standings
// made from now on, and the clock their own battles start by.
function configure(state, { startNorap, ownBattle, now } = {}) {
  const w = world(state);
  if (Number.isInteger(startNorap) && startNorap >= 0) w.startNorap = startNorap;
  if (OWN_STATES[ownBattle] !== undefined) w.ownState = OWN_STATES[ownBattle];
  if (Number.isInteger(now)) w.now = now;
}

function standing(state, fixtures, avatarId) {
  const w = world(state);
  const key = String(avatarId);
  if (!w.avatars.has(key)) {
    const user = { ...fixture(fixtures).user_special_event_data };
    if (w.startNorap !== undefined) user.norap = w.startNorap;
    w.avatars.set(key, { user, trades: new Map(), own: null });
    if (w.ownState !== undefined) {
      startOwnBattle(state, fixtures, { avatarId: key, room: `raid-own-${key}`, now: w.now || 0, ownerState: w.ownState });
    }
  }
  return w.avatars.get(key);
}

// The avatar's raid battle in its room starts: its own battle, and its
// room's request with the owner's state. A new battle costs its quest's
// Norap (fee); the same room started again (a resend) costs nothing.
// 'not_enough_norap' when the fee is not held, and nothing starts.
function startOwnBattle(state, fixtures, { avatarId, room, now, ownerState = STATE.BATTLE, fee = 0 }) {
  const key = String(avatarId);
  const avatar = standing(state, fixtures, key);
  const requests = world(state).requests;
  const again = Boolean(avatar.own && avatar.own.room === room);
  if (!again && avatar.user.norap < fee) return 'not_enough_norap';
  if (!again) avatar.user.norap -= fee;
  if (avatar.own && avatar.own.room !== room) requests.delete(avatar.own.room);
  avatar.own = { room, boss_hp: fixture(fixtures).boss.hp_max, since: now };
  const known = requests.get(room);
  const request = known || { room_name: room, avatar_id: key, help_request_kind: 0, joined: new Map(), since: now };
  request.ownerState = ownerState;
  requests.set(room, request);
  return 'started';
}

function ownBattleData(avatar, request) {
  if (!avatar.own) return {};
  return {
    join_num: Math.max(1, 1 + (request ? request.joined.size : 0)),
    boss_hp: avatar.own.boss_hp,
    update_date: japanText(avatar.own.since),
  };
}

function userTradeData(avatar) {
  const out = {};
  [...avatar.trades.entries()].forEach(([id, t], i) => {
    out[String(i)] = { trade_kind: t.trade_kind, id: Number(id), cnt: t.cnt, lv: t.lv };
  });
  return out;
}

// What the event download adds to the raid's entry for the avatar.
function eventEntry(state, fixtures, avatarId) {
  const raid = fixture(fixtures);
  const avatar = standing(state, fixtures, avatarId);
  return {
    user_special_event_data: { ...avatar.user },
    master_special_event_trade_data: raid.master_special_event_trade_data,
    user_special_event_trade_data: userTradeData(avatar),
    select_quest_id_data: raid.select_quest_id_data,
    help_request_data: helpList(state, fixtures, avatarId, () => true),
    user_special_event_battle_data: {
      user_data: ownBattleData(avatar, avatar.own && world(state).requests.get(avatar.own.room)),
      raid_data: { hp_max: raid.boss.hp_max },
    },
    user_special_event_quest_data: raid.user_special_event_quest_data,
    crushing_reward_data: raid.crushing_reward_data,
    normal_reward_data: raid.normal_reward_data,
  };
}

function tradePeriodOpen(eventData, now) {
  const start = japanSeconds(eventData.start_date);
  const end = japanSeconds(eventData.trade_end_date);
  return start !== null && end !== null && start <= now && now <= end;
}

// The trade; { error } for a line that names none or cannot be traded. The
// reward lands in the holdings, equipment too, whose answer then carries
// the avatar's owned equipment ("equipment_data"); a reward they cannot
// hold is left to the present box, as the answer's flag says.
function trade(req, state, avatarId, tradeId) {
  const { fixtures } = req;
  const raid = fixture(fixtures);
  const line = Object.values(raid.master_special_event_trade_data)
    .find((l) => String(l.special_event_trade_id) === tradeId);
  if (!line) return { error: 'unknown_trade' };
  const avatar = standing(state, fixtures, avatarId);
  const levels = line.trade_data.split(',').map((p) => p.split(':').map(Number));
  const own = avatar.trades.get(tradeId) || { trade_kind: line.trade_kind, cnt: 0, lv: 0 };
  if (own.lv >= levels.length) return { error: 'sold_out' };
  const [stock, price] = levels[own.lv];
  if (own.cnt >= stock) return { error: 'sold_out' };
  if (avatar.user.point < price) return { error: 'not_enough_point' };
  avatar.user.point -= price;
  own.cnt += 1;
  if (own.cnt >= stock && own.lv + 1 < levels.length) {
    own.lv += 1;
    own.cnt = 0;
  }
  avatar.trades.set(tradeId, own);
  const landed = holdings.grant(req, 'special_event/trade', Number(tradeId), line.reward_data, avatarId);
  const equipment = landed && Number(line.reward_data.reward_id) === req.fixtures.json('define/general.json').DEF_REWARD_KIND_EQUIPMENT;
  return {
    answer: {
      user_special_event_trade_data: userTradeData(avatar),
      user_special_event_data: { ...avatar.user },
      present_box_flg: landed ? 0 : 1,
      ...(equipment ? { equipment_data: holdings.equipmentAnswer(req, avatarId) } : {}),
      ...holdings.update(req),
    },
  };
}

// A rescue request of a battle room: kept with the kinds asked so far.
function setHelpRequest(state, fixtures, { room, organizer, kind, members, now }) {
  const requests = world(state).requests;
  const known = requests.get(room);
  const request = known || {
    room_name: room, avatar_id: organizer, help_request_kind: 0, joined: new Map(), since: now,
  };
  request.help_request_kind |= kind;
  request.members = members;
  requests.set(room, request);
  return record(fixtures, request, organizer);
}

function stateFor(request, viewer) {
  if (String(viewer) === String(request.avatar_id)) return request.ownerState || STATE.NONE;
  return request.joined.get(String(viewer)) || STATE.NONE;
}

function record(fixtures, request, viewer) {
  const boss = fixture(fixtures).boss;
  return {
    room_name: request.room_name,
    help_request_kind: request.help_request_kind,
    state: stateFor(request, viewer),
    avatar_id: Number(request.avatar_id),
    name: `Avatar${request.avatar_id}`,
    rank: 1,
    appear_data: {},
    subjugation_lv: boss.subjugation_lv,
    hp_now: boss.hp_max,
    hp_max: boss.hp_max,
    join_num: Math.max(request.members || 1, 1 + request.joined.size),
    time_limit_date: japanText(request.since),
    update_date: japanText(request.since),
  };
}

function helpList(state, fixtures, viewer, pick) {
  standing(state, fixtures, viewer);
  const out = {};
  let i = 0;
  for (const request of world(state).requests.values()) {
    const own = String(request.avatar_id) === String(viewer);
    // A room's request nobody has been asked to help shows only to its owner.
    if ((!own && request.help_request_kind === 0) || !pick(request)) continue;
    out[String(i)] = record(fixtures, request, viewer);
    i += 1;
  }
  return out;
}

function joinedList(state, fixtures, viewer) {
  return helpList(state, fixtures, viewer, (r) => stateFor(r, viewer) !== STATE.NONE);
}

// Joins the organizer's request: 'joined', or 'quest_end' when there is
// none and 'not_enough_norap' when the fee is not held. The fee
// (DEF_QUEST_SPECIAL_EVENT_RAID_CONFLUENCE_CONSUME_NORAP) is spent when the
// avatar joins, not again on a resend for a battle it is in already.
function check(state, fixtures, viewer, organizer) {
  for (const request of world(state).requests.values()) {
    if (String(request.avatar_id) !== organizer) continue;
    if (String(viewer) === organizer || request.joined.has(String(viewer))) return 'joined';
    const fee = fixtures.json('define/general.json').DEF_QUEST_SPECIAL_EVENT_RAID_CONFLUENCE_CONSUME_NORAP;
    const avatar = standing(state, fixtures, viewer);
    if (avatar.user.norap < fee) return 'not_enough_norap';
    avatar.user.norap -= fee;
    request.joined.set(String(viewer), STATE.WAIT);
    return 'joined';
  }
  return 'quest_end';
}

// The avatar's part in the room's battle ends (its result collected); a won
// one leaves the avatar a raid result to download. The owner's part ends its
// own battle and the room's request.
function leave(state, viewer, room) {
  const w = world(state);
  const request = w.requests.get(room);
  if (!request) return false;
  if (stateFor(request, viewer) === STATE.SUCCESS) w.results.add(String(viewer));
  if (String(viewer) === String(request.avatar_id)) {
    w.requests.delete(room);
    const avatar = w.avatars.get(String(viewer));
    if (avatar && avatar.own && avatar.own.room === room) avatar.own = null;
  } else {
    request.joined.delete(String(viewer));
  }
  return true;
}

// The owner fights its own battle again (the confluence download of its own
// avatar): the fee is spent when the battle leaves WAIT, so a resend while
// it is fought spends nothing. 'not_enough_norap' when the fee is not held.
function fightAgain(state, fixtures, avatarId) {
  const avatar = standing(state, fixtures, avatarId);
  const request = avatar.own && world(state).requests.get(avatar.own.room);
  if (!request || request.ownerState !== STATE.WAIT) return 'fighting';
  const fee = fixtures.json('define/general.json').DEF_QUEST_SPECIAL_EVENT_RAID_CONFLUENCE_CONSUME_NORAP;
  if (avatar.user.norap < fee) return 'not_enough_norap';
  avatar.user.norap -= fee;
  request.ownerState = STATE.BATTLE;
  return 'fighting';
}

// The owner's fight in its room ends with its result: the boss stands, so
// the owner may fight it again (WAIT).
function endOwnFight(state, avatarId, room) {
  const request = world(state).requests.get(room);
  if (request && String(request.avatar_id) === String(avatarId) && request.ownerState === STATE.BATTLE) {
    request.ownerState = STATE.WAIT;
  }
}

// Whether the avatar's result download is a raid's: a collected success, or
// its own battle won (the quest list's panel downloads that one directly),
// which the download ends. Each is taken once.
function takeResult(state, avatarId) {
  const w = world(state);
  const key = String(avatarId);
  if (w.results.delete(key)) return true;
  const avatar = w.avatars.get(key);
  const own = avatar && avatar.own && w.requests.get(avatar.own.room);
  if (!own || own.ownerState !== STATE.SUCCESS) return false;
  leave(state, key, own.room_name);
  w.results.delete(key);
  return true;
}

// The event points of one raid fight, from the battle's own totals: the
// damage score and the support score (heals, buffs and debuffs), no bonus;
// they are added to the avatar's standing, which the detail's totals show.
function fightPoints(state, fixtures, avatarId, totals) {
  const avatar = standing(state, fixtures, avatarId);
  const sum = (keys) => keys.reduce((n, k) => n + (Number(totals[k]) || 0), 0);
  const damage = { value: sum(['damage']), point: sum(['damage_point']) };
  const support = { value: sum(['heal', 'buff', 'debuff']), point: sum(['heal_point', 'buff_point', 'debuff_point']) };
  const gained = damage.point + support.point;
  avatar.user.point += gained;
  avatar.user.total_point += gained;
  const none = { flg: 0, mag: '1.0' };
  const level = avatar.user.subjugation_lv;
  return {
    damage_score: damage, support_score: support, cooperation_bonus: none, bonus_equip_data1: none, bonus_equip_data2: none,
    difficulty_bonus: none, clear_cnt_bonus: none, quest_rule_bonus: none,
    base_point: gained, total_point: gained, user_point: avatar.user.point, guild_point: 0,
    base_chip: 0, total_chip: 0, mvp_rate: '1.0', base_norap: 0, user_norap: avatar.user.norap,
    subjugation_data: { now_subjugation_lv: level, next_subjugation_lv: level },
  };
}

module.exports = {
  configure, eventEntry, trade, tradePeriodOpen, setHelpRequest, helpList, joinedList, check, leave, takeResult,
  startOwnBattle, endOwnFight, fightAgain, fightPoints, fixture, japanSeconds, STATE,
};
