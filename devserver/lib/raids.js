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

const grants = require('./grants');

const STATE = { NONE: 0, WAIT: 2 };

function fixture(fixtures) {
  const { _comment, ...raid } = fixtures.json('special_event/raid.json');
  return raid;
}

function world(state) {
  if (!state.raids) state.raids = { avatars: new Map(), requests: new Map() };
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

// The run's --raid-norap, for the avatars' standings made from now on.
function configure(state, startNorap) {
  if (Number.isInteger(startNorap) && startNorap >= 0) world(state).startNorap = startNorap;
}

function standing(state, fixtures, avatarId) {
  const avatars = world(state).avatars;
  const key = String(avatarId);
  if (!avatars.has(key)) {
    const user = { ...fixture(fixtures).user_special_event_data };
    if (world(state).startNorap !== undefined) user.norap = world(state).startNorap;
    avatars.set(key, { user, trades: new Map() });
  }
  return avatars.get(key);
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
    user_special_event_battle_data: { user_data: {}, raid_data: { hp_max: raid.boss.hp_max } },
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

// The trade; { error } for a line that names none or cannot be traded.
function trade(state, fixtures, avatarId, tradeId) {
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
  grants.grant(state, avatarId, 'special_event/trade', Number(tradeId), line.reward_data);
  return {
    answer: {
      user_special_event_trade_data: userTradeData(avatar),
      user_special_event_data: { ...avatar.user },
      present_box_flg: 1,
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

function record(fixtures, request, viewer) {
  const boss = fixture(fixtures).boss;
  return {
    room_name: request.room_name,
    help_request_kind: request.help_request_kind,
    state: request.joined.get(String(viewer)) || STATE.NONE,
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
  const out = {};
  let i = 0;
  for (const request of world(state).requests.values()) {
    if (!pick(request)) continue;
    out[String(i)] = record(fixtures, request, viewer);
    i += 1;
  }
  return out;
}

function joinedList(state, fixtures, viewer) {
  return helpList(state, fixtures, viewer, (r) => r.joined.has(String(viewer)));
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

// The avatar's part in the room's battle ends (its result collected).
function leave(state, viewer, room) {
  const request = world(state).requests.get(room);
  if (!request) return false;
  request.joined.delete(String(viewer));
  return true;
}

module.exports = {
  configure, eventEntry, trade, tradePeriodOpen, setHelpRequest, helpList, joinedList, check, leave, fixture,
};
