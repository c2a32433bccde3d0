'use strict';
// "friend/": the friend hub's download, friend requests (the request-state
// lookup, search by avatar id, sending), accepting, refusing, releasing and
// greeting (which gives both sides friend coins), over the friendships of
// lib/friends.js; the friend exchange.
//
// get_status answers the friend-request state of the players named by
// "friend_own_id_data" and "friend_avatar_id_data" (decimal ids joined by
// ",", paired by position, "" for none). Both are required and must name as
// many ids; else BAD_REQUEST. "apply_data" lists, in the order asked, every
// named player of the world who owns the named avatar and is not the asker,
// with his status and request state; an unknown player or avatar is left
// out, as nobody to ask. apply.php takes the same lists and sends a request
// to each; a target refused (already a friend, request pending, his slots
// full, either list full) is skipped, and when none was sent the first
// refusal is the answer's code.

const players = require('../lib/players');
const profiles = require('../lib/profiles');
const friends = require('../lib/friends');
const friendTrades = require('../lib/friendTrades');

const ID_LIST = /^(?:\d+(?:,\d+)*)?$/;
const DECIMAL = /^\d+$/;

function idList(value) {
  if (typeof value !== 'string' || !ID_LIST.test(value)) return null;
  return value === '' ? [] : value.split(',');
}

function decimal(value) {
  return typeof value === 'string' && DECIMAL.test(value) ? value : null;
}

function general(req) {
  return req.fixtures.json('define/general.json');
}

function lists(req) {
  return {
    friend_data: friends.friendData(req, req.avatarId),
    friend_apply_data: friends.friendApplyData(req, req.avatarId),
  };
}

function pairedLists(req) {
  const ownIds = idList(req.params.friend_own_id_data);
  const avatarIds = idList(req.params.friend_avatar_id_data);
  if (!ownIds || !avatarIds || ownIds.length !== avatarIds.length) return null;
  return ownIds.map((ownId, i) => ({ ownId, avatarId: avatarIds[i] }));
}

// The named friend or request's avatar, or null when the ids are malformed
// or name nobody.
function namedAvatar(req) {
  const ownId = decimal(req.params.friend_own_id);
  const avatarId = decimal(req.params.friend_avatar_id);
  if (ownId === null || avatarId === null) return null;
  const other = players.world(req).players.get(ownId);
  return other && players.avatarOf(other, avatarId) ? avatarId : null;
}

function allFlag(req, key) {
  const flag = req.params[key];
  return flag === '0' || flag === '1' ? flag === '1' : null;
}

function badRequest(req, error) {
  return req.fail(req.codes.BAD_REQUEST, { error });
}

// The player who owns the avatar, or null.
function ownerOf(req, avatarId) {
  return [...players.world(req).players.values()].find((p) => players.avatarOf(p, String(avatarId))) || null;
}

module.exports = {
  // The friend exchange (lib/friendTrades.js).
  ...friendTrades.endpoints,
  'friend/download_start.php': (req) => players.withAvatar(req, () => req.ok({
    ...lists(req), greet_msg_data: { ...friends.GREET_MESSAGES },
  })),

  'friend/get_status.php': (req) => {
    const pairs = pairedLists(req);
    if (!pairs) return badRequest(req, 'friend_own_id_data and friend_avatar_id_data expected');
    const { player, error } = players.lookup(req);
    if (error) return error;
    const world = players.world(req);
    const applyData = {};
    for (const { ownId, avatarId } of pairs) {
      const other = world.players.get(ownId);
      if (!other || other === player || !players.avatarOf(other, avatarId)) continue;
      applyData[String(Object.keys(applyData).length)] = friends.candidate(req, req.avatarId, avatarId);
    }
    return req.ok({ apply_data: applyData });
  },

  'friend/search.php': (req) => players.withAvatar(req, (player) => {
    const wanted = decimal(req.params.search_avatar_id);
    const owner = wanted === null ? undefined : friends.ownerOf(req, wanted);
    if (!owner || owner === player) {
      return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, { error: 'no_such_avatar' });
    }
    return req.ok({ apply_data: { 0: friends.candidate(req, req.avatarId, wanted) } });
  }),

  'friend/apply.php': (req) => players.withAvatar(req, (player) => {
    const pairs = pairedLists(req);
    if (!pairs) return badRequest(req, 'friend_own_id_data and friend_avatar_id_data expected');
    const codes = req.codes.record;
    const g = general(req);
    const me = String(req.avatarId);
    let refusal = null;
    let sent = 0;
    for (const { ownId, avatarId } of pairs) {
      const other = players.world(req).players.get(ownId);
      if (!other || other === player || !players.avatarOf(other, avatarId)) {
        refusal = refusal || codes.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST;
        continue;
      }
      const pending = friends.pendingFor(req, avatarId);
      let code = null;
      if (friends.isFriend(req, me, avatarId)) code = codes.DEF_RETURN_CODE_ERROR_ALREADY_FRIEND;
      else if (pending.has(me)) code = codes.DEF_RETURN_CODE_ERROR_APPLYING;
      else if (friends.friendIds(req, me).length >= friends.FRIEND_MAX) code = codes.DEF_RETURN_CODE_ERROR_MY_MAX;
      else if (friends.friendIds(req, avatarId).length >= friends.FRIEND_MAX) code = codes.DEF_RETURN_CODE_ERROR_OPPONENT_MAX;
      else if (pending.size >= g.DEF_FRIEND_APPLY_MAX) code = codes.DEF_RETURN_CODE_ERROR_APPLY_MAX;
      if (code !== null) {
        refusal = refusal || code;
        continue;
      }
      pending.set(me, { own_id: Number(player.own_id), make_date: friends.japanDate(req.now()) });
      sent += 1;
    }
    if (sent === 0 && refusal !== null) return req.fail(refusal, { error: 'not_sent' });
    return req.ok(lists(req));
  }),

  'friend/consent.php': (req) => players.withAvatar(req, () => {
    const all = allFlag(req, 'all_flg');
    if (all === null) return badRequest(req, 'all_flg expected');
    const me = String(req.avatarId);
    const pending = friends.pendingFor(req, me);
    let targets;
    if (all) {
      targets = [...pending.keys()];
    } else {
      const named = namedAvatar(req);
      if (named === null) return badRequest(req, 'friend_own_id and friend_avatar_id expected');
      if (pending.has(named) && friends.friendIds(req, me).length >= friends.FRIEND_MAX) {
        return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MY_MAX, { error: 'my_max' });
      }
      if (pending.has(named) && friends.friendIds(req, named).length >= friends.FRIEND_MAX) {
        return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_OPPONENT_MAX, { error: 'opponent_max' });
      }
      targets = [named];
    }
    let made = 0;
    let notMade = 0;
    for (const from of targets) {
      const full = friends.friendIds(req, me).length >= friends.FRIEND_MAX
        || friends.friendIds(req, from).length >= friends.FRIEND_MAX;
      if (!pending.has(from) || friends.isFriend(req, me, from) || full) {
        notMade += 1;
        if (!full) pending.delete(from);
        continue;
      }
      friends.makeFriends(req, me, from);
      made += 1;
    }
    return req.ok({ ...lists(req), friend_cnt: made, not_friend_cnt: notMade });
  }),

  'friend/reject.php': (req) => players.withAvatar(req, () => {
    const all = allFlag(req, 'all_flg');
    if (all === null) return badRequest(req, 'all_flg expected');
    const pending = friends.pendingFor(req, req.avatarId);
    if (all) {
      pending.clear();
    } else {
      const named = namedAvatar(req);
      if (named === null) return badRequest(req, 'friend_own_id and friend_avatar_id expected');
      pending.delete(named);
    }
    return req.ok({ friend_apply_data: friends.friendApplyData(req, req.avatarId) });
  }),

  'friend/release.php': (req) => players.withAvatar(req, () => {
    const named = namedAvatar(req);
    if (named === null) return badRequest(req, 'friend_own_id and friend_avatar_id expected');
    friends.release(req, req.avatarId, named);
    return req.ok({ friend_data: friends.friendData(req, req.avatarId) });
  }),

  'friend/greet.php': (req) => players.withAvatar(req, (player) => {
    const all = allFlag(req, 'all_greet_flg');
    const msgId = decimal(req.params.msg_id);
    if (all === null || msgId === null || !friends.GREET_MESSAGES[msgId]) {
      return badRequest(req, 'all_greet_flg and a known msg_id expected');
    }
    const me = String(req.avatarId);
    let targets = friends.friendIds(req, me);
    if (!all) {
      const named = namedAvatar(req);
      targets = targets.filter(({ id }) => id === named);
      if (named === null || targets.length === 0) return badRequest(req, 'a friend expected');
    }
    const greeted = targets.filter(({ pair }) => !pair.greeted.has(me));
    for (const { pair } of greeted) pair.greeted.add(me);
    // A greeting gives the greeted friend coins too.
    for (const { id } of greeted) {
      const owner = ownerOf(req, id);
      const coins = owner ? Number(profiles.avatarData(req, owner, String(id)).friend_pt) || 0 : 0;
      profiles.setAvatar(req, id, { friend_pt: coins + friends.GREET_POINTS });
    }
    const points = greeted.length * friends.GREET_POINTS;
    const before = profiles.avatarData(req, player, me);
    profiles.setAvatar(req, me, { friend_pt: (Number(before.friend_pt) || 0) + points });
    return req.ok({
      friend_data: friends.friendData(req, me),
      greet_data: { greet_cnt: greeted.length, get_point: points },
      avatar_data: profiles.avatarData(req, player, me),
    });
  }),
};
