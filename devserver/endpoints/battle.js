'use strict';
// "battle/get_quest_data.php", and "battle/matching/": the cooperative rooms
// (lib/matching.js). A room made by one client is found and joined by the
// others, by its name, its lock key, among friends' rooms or as any open room
// of the quest kind. The host only
// may lock the room or take back its start; an unknown room answers
// DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM.

const matching = require('../lib/matching');
const guilds = require('../lib/guilds');
const partners = require('../lib/partners');
const teasers = require('../lib/teasers');

const DECIMAL = /^\d+$/;
// The battle download's endpoints share the rooms (lib/battleFlow.js).
const battleFlow = require('../lib/battleFlow');
// The result of a cleared battle (lib/battleResult.js).
const battleResult = require('../lib/battleResult');

function isDecimal(v) {
  return typeof v === 'string' && DECIMAL.test(v);
}

function roomOf(req) {
  const name = req.params.room_name;
  if (typeof name !== 'string' || name === '') return { error: req.fail(req.codes.BAD_REQUEST, { error: 'missing_room_name' }) };
  const room = matching.findRoom(req.state, req.fixtures, name);
  if (!room) return { error: req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM) };
  return { room };
}

// The places of a guild quest's room that guild companions fill: the
// quest's party size less the entrants, at most the host's other members.
function guildShortage(req, room) {
  const define = req.fixtures.json('define/general.json');
  if (String(room.quest_kind) !== String(define.DEF_QUEST_KIND_GUILD)) return 0;
  const guild = guilds.guildOf(req, Number(room.host_id));
  const lenders = guild ? guild.members.length - 1 : 0;
  const free = (Number(room.quest.battle_user_num) || 0) - room.entrants.length;
  return Math.max(0, Math.min(free, lenders));
}

// The invitation parameters of a friend teaser: the five texts, the ranks decimal.
const INVITE_KEYS = ['room_name', 'lock_key', 'quest_kind', 'rank_min', 'rank_max'];
function isInvitation(post) {
  if (post === null || typeof post !== 'object' || Array.isArray(post)) return false;
  if (!INVITE_KEYS.every((k) => typeof post[k] === 'string')) return false;
  return isDecimal(post.quest_kind) && isDecimal(post.rank_min) && isDecimal(post.rank_max);
}

// A guild or partner teaser: quest id and kind checked, the avatar's group
// looked up, the time of sending kept as the next cool-down's start.
function groupTeaser(req, groups, sent) {
  const { quest_id: questId, quest_kind: kind } = req.params;
  if (!isDecimal(questId) || !isDecimal(kind)) return { error: req.fail(req.codes.BAD_REQUEST, { error: 'bad_teaser_params' }) };
  const id = groups[String(req.avatarId)];
  if (!id) return { error: req.fail(req.codes.BAD_REQUEST, { error: 'no_group' }) };
  const now = req.now();
  sent.set(String(req.avatarId), now);
  return { id, now };
}

function hostOnly(req, room) {
  return room.host_id === String(req.avatarId) ? null : req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MATCHING_NOT_MEET);
}

// The room a search names: by key (a locked room), by name, the first open
// one of the searcher's pair (a partner or partner battle quest, by the
// pair's id or free) or guild (a guild or guild battle quest, by the
// guild's id or free),
// or the first open one (friends' rooms only with the friend flag); null
// when none.
function searchedRoom(req, { name, key, kind, friendOnly, searchId }) {
  const avatarId = String(req.avatarId);
  const define = req.fixtures.json('define/general.json');
  if ([define.DEF_QUEST_KIND_PARTNER, define.DEF_QUEST_KIND_PARTNER_BATTLE].map(String).includes(kind)) {
    const w = partners.world(req.state, req.fixtures);
    const pair = partners.pairOf(w, avatarId);
    // Only a member of the pair finds its rooms, by its id or by a free search.
    if (pair === 0 || (searchId !== '0' && String(pair) !== searchId)) return null;
    return matching.openRooms(req.state, req.fixtures, { avatarId, questKind: kind, friendOnly: false })
      .find((room) => partners.pairOf(w, room.host_id) === pair) || null;
  }
  if (name === '' && key === '' && [define.DEF_QUEST_KIND_GUILD, define.DEF_QUEST_KIND_GUILD_BATTLE].map(String).includes(kind)) {
    const guild = guilds.guildOf(req, Number(avatarId));
    // Only a member of the guild finds its rooms, by its id or by a free
    // search; a room's name or key is known only to whom its host told it.
    if (!guild || (searchId !== '0' && String(guild.guild_id) !== searchId)) return null;
    return matching.openRooms(req.state, req.fixtures, { avatarId, questKind: kind, friendOnly: false })
      .find((room) => guilds.guildOf(req, Number(room.host_id)) === guild) || null;
  }
  if (key !== '') {
    const w = matching.world(req.state, req.fixtures);
    for (const room of w.rooms.values()) {
      if (!room.lesson && room.locked && room.room_key === key && room.quest_kind === kind) return room;
    }
    return null;
  }
  if (name !== '') {
    const room = matching.findRoom(req.state, req.fixtures, name);
    return room && !room.lesson && room.quest_kind === kind ? room : null;
  }
  return matching.openRooms(req.state, req.fixtures, { avatarId, questKind: kind, friendOnly })[0] || null;
}

// A revive item spent in a battle played alone. Every avatar starts with the
// stock of fixtures/battle/revive_items.json ({"items": {item_id: count}});
// an item it does not hold any more is refused and nothing is spent.
function reviveStock(req) {
  if (!req.state.reviveItems) req.state.reviveItems = new Map();
  const key = String(req.avatarId);
  if (!req.state.reviveItems.has(key)) req.state.reviveItems.set(key, req.fixtures.json('battle/revive_items.json').items);
  return req.state.reviveItems.get(key);
}

// The avatar's points for revivals without an item; free points pay first.
function payRevive(req) {
  if (!req.state.revivePoints) req.state.revivePoints = new Map();
  const key = String(req.avatarId);
  if (!req.state.revivePoints.has(key)) req.state.revivePoints.set(key, { ...req.fixtures.json('battle/revive_items.json').points });
  const wallet = req.state.revivePoints.get(key);
  const price = req.fixtures.json('define/battle.json').DEF_BATTLE_REVIVE_CONSUME_REAL_MONEY;
  if (wallet.give_point + wallet.purchase_point < price) return null;
  const fromGive = Math.min(wallet.give_point, price);
  wallet.give_point -= fromGive;
  wallet.purchase_point -= price - fromGive;
  return wallet;
}

module.exports = {
  'battle/consume_revive.php': (req) => {
    const id = req.params.item_id;
    if (typeof id !== 'string' || !/^\d+$/.test(id)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_item_id' });
    if (id === '0') {
      const wallet = payRevive(req);
      if (!wallet) return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_points' });
      return req.ok({ item_id: 0, give_point: wallet.give_point, purchase_point: wallet.purchase_point });
    }
    const stock = reviveStock(req);
    if (!(stock[id] > 0)) return req.fail(req.codes.BAD_REQUEST, { error: 'no_revive_item' });
    stock[id] -= 1;
    return req.ok({ item_id: Number(id), item_num: stock[id] });
  },

  // The avatar's quests of one kind afresh (after a period end): the kind's
  // quests of the fixture world, keyed by quest id.
  'battle/get_quest_data.php': (req) => {
    const { quest_kind: kind, quest_id: questId } = req.params;
    if (!isDecimal(kind) || !isDecimal(questId)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_quest_params' });
    return req.ok({ user_quest_data: matching.questsOfKind(req.state, req.fixtures, kind) });
  },
  ...battleFlow.endpoints,
  ...battleResult.endpoints,

  // The chosen friends are told of the invitation: ids "" or decimal ids
  // joined by ",", each a friend of the sender; the message a text and the
  // invitation parameters their five texts.
  'battle/set_teaser_friend.php': (req) => {
    const { friend_avatar_id_data: ids, message, img_post_data: post } = req.params;
    if (typeof ids !== 'string' || !/^(\d+(,\d+)*)?$/.test(ids) || typeof message !== 'string' || !isInvitation(post)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_teaser_params' });
    }
    const friends = matching.world(req.state, req.fixtures).friends[String(req.avatarId)] || [];
    const list = ids === '' ? [] : ids.split(',');
    if (!list.every((id) => friends.includes(id))) return req.fail(req.codes.BAD_REQUEST, { error: 'not_a_friend' });
    teasers.world(req.state, req.fixtures).friendTeasers.push({ from: String(req.avatarId), friends: list, message, img_post_data: post });
    return req.ok();
  },

  'battle/set_teaser_guild.php': (req) => {
    const w = teasers.world(req.state, req.fixtures);
    const { id, now, error } = groupTeaser(req, w.guilds, w.guildSent);
    if (error) return error;
    return req.ok({ user_guild: { guild_id: id, teaser_recovery_date: now } });
  },

  'battle/set_teaser_partner.php': (req) => {
    const w = teasers.world(req.state, req.fixtures);
    const { id, now, error } = groupTeaser(req, w.partners, w.partnerSent);
    if (error) return error;
    return req.ok({ user_partner: { partner_id: id, teaser_recovery_date: now }, push_flg: w.partnerPushFlg });
  },

  'battle/matching/make_room.php': (req) => {
    const { quest_kind: kind, quest_id: questId, difficulty } = req.params;
    if (![kind, questId, difficulty].every(isDecimal)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_room_params' });
    }
    const room = matching.makeRoom(req.state, req.fixtures, { hostId: String(req.avatarId), questKind: kind, questId, difficulty });
    if (!room) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_quest' });
    return req.ok({ room_data: matching.roomData(room), resource_data: {} });
  },

  'battle/matching/search_room.php': (req) => {
    const { room_name: name, quest_kind: kind, room_key: key, search_id: searchId, friend_flg: friendFlg } = req.params;
    if (typeof name !== 'string' || typeof key !== 'string' || !isDecimal(kind) || !isDecimal(searchId)
      || (friendFlg !== '0' && friendFlg !== '1')) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_search_params' });
    }
    const room = searchedRoom(req, { name, key, kind, friendOnly: friendFlg === '1', searchId: String(searchId) });
    if (!room) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM);
    const avatarId = String(req.avatarId);
    if (!room.entrants.includes(avatarId)) {
      const refused = matching.refusal(room, req.codes.record, { byKey: key !== '' });
      if (refused !== null) return req.fail(refused);
      matching.join(room, avatarId);
    }
    return req.ok({ room_data: matching.roomData(room), resource_data: {} });
  },

  'battle/matching/get_room_list.php': (req) => {
    const { quest_kind: kind, search_id: searchId } = req.params;
    if (!isDecimal(kind) || !isDecimal(searchId)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_list_params' });
    const rooms = matching.openRooms(req.state, req.fixtures, { avatarId: String(req.avatarId), questKind: kind, friendOnly: false });
    const list = {};
    rooms.forEach((room, i) => {
      list[String(i)] = { quest_data: { 0: room.quest }, room_name: room.room_name, count: room.entrants.length };
    });
    return req.ok({ room_list: list });
  },

  'battle/matching/lock_room.php': (req) => {
    const { room, error } = roomOf(req);
    if (error) return error;
    const refused = hostOnly(req, room);
    if (refused) return refused;
    if (!room.locked) {
      room.locked = true;
      room.room_key = String(10000 + ((Number(room.room_name.replace(/\D/g, '')) * 7919) % 90000));
    }
    return req.ok({ room_key: room.room_key });
  },

  'battle/matching/unset_start.php': (req) => {
    const { room, error } = roomOf(req);
    if (error) return error;
    const refused = hostOnly(req, room);
    if (refused) return refused;
    room.start = false;
    return req.ok();
  },

  // Asking marks the start in progress until it is taken back. The members
  // and their ready states come with the waiting room's socket. A guild
  // quest's free places are filled with the host's guild companions, as
  // many as its guild has other members; the other quests of the fixture
  // world are played alone or with whoever joined, so their host is never
  // short.
  'battle/matching/check_departure.php': (req) => {
    const { room, error } = roomOf(req);
    if (error) return error;
    room.start = true;
    const allReady = room.ready.length >= room.entrants.length - 1;
    return req.ok({
      not_enough_member: guildShortage(req, room),
      all_ready: allReady ? 1 : 0,
      ready: room.ready.map(String),
    });
  },
};
