'use strict';
// The friendships of one run, kept by avatar: who is whose friend (with the
// date made and whether each side greeted the other since), and the friend
// requests waiting for an avatar's consent. "friend/" and the login's friend
// download answer from it.

const players = require('./players');
const profiles = require('./profiles');
const equipWorld = require('./equipWorld');

const FRIEND_MAX = 50;
const GREET_POINTS = 10;
const GREET_MESSAGES = {
  1: '1\t1\tよろしくお願いします!',
  2: '2\t0\tこんにちは!',
  3: '3\t0\tいつもありがとう!',
};

// With --friend-request the run starts with one request waiting: 2002 has
// asked the known player, 2001; with --friend the two are friends already.
const SEEDED_REQUEST = { from: '2002', fromOwn: 1002, to: '2001' };

function state(req) {
  if (!req.state.friends) {
    req.state.friends = { pairs: new Map(), applies: new Map() };
    if (req.app && req.app.options && req.app.options['friend-request']) {
      req.state.friends.applies.set(SEEDED_REQUEST.to, new Map([[SEEDED_REQUEST.from,
        { own_id: SEEDED_REQUEST.fromOwn, make_date: japanDate(req.now()) }]]));
    }
    if (req.app && req.app.options && req.app.options.friend) {
      req.state.friends.pairs.set(pairKey(SEEDED_REQUEST.from, SEEDED_REQUEST.to),
        { make_date: japanDate(req.now()), greeted: new Set() });
    }
  }
  return req.state.friends;
}

function pairKey(a, b) {
  return [String(a), String(b)].sort().join('|');
}

function japanDate(seconds) {
  const d = new Date((seconds + 9 * 3600) * 1000);
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getUTCFullYear()}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())} `
    + `${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}`;
}

// The player who owns the avatar, or undefined.
function ownerOf(req, avatarId) {
  return players.ownerOf(req, avatarId);
}

// When a player last logged in, as every screen tells it: the run keeps
// no login history, so each known player is taken to be playing now.
function lastLoginDate(req) {
  return japanDate(req.now());
}

function statusData(req, avatarId) {
  const owner = ownerOf(req, avatarId);
  const data = owner ? profiles.avatarData(req, owner, String(avatarId)) : {};
  const ownId = owner ? Number(owner.own_id) : 0;
  // The look the friend list and the letter's addressee draw.
  const look = { appear_data: equipWorld.appearanceOf(req, ownId, avatarId) };
  // Its hp, sp, attack and defence with its worn equipment, as its own status shows them.
  const totals = owner ? equipWorld.equippedTotals(req, avatarId) : null;
  const stats = totals ? { hp: totals.hp, sp: totals.sp, atk: totals.atk, def: totals.def } : {};
  return { ...look, last_login_date: lastLoginDate(req), ...data, ...stats, own_id: ownId, avatar_id: Number(avatarId) };
}

function friendIds(req, avatarId) {
  const ids = [];
  for (const [key, pair] of state(req).pairs) {
    const [a, b] = key.split('|');
    if (a === String(avatarId)) ids.push({ id: b, pair });
    else if (b === String(avatarId)) ids.push({ id: a, pair });
  }
  return ids;
}

function isFriend(req, a, b) {
  return state(req).pairs.has(pairKey(a, b));
}

function pendingFor(req, avatarId) {
  const s = state(req);
  if (!s.applies.has(String(avatarId))) s.applies.set(String(avatarId), new Map());
  return s.applies.get(String(avatarId));
}

function friendData(req, avatarId) {
  const data = {};
  friendIds(req, avatarId).forEach(({ id, pair }, i) => {
    data[String(i)] = {
      status_data: statusData(req, id), make_date: pair.make_date,
      greet_flg: pair.greeted.has(String(avatarId)) ? 1 : 0,
    };
  });
  return data;
}

function friendApplyData(req, avatarId) {
  const data = {};
  [...pendingFor(req, avatarId).entries()].forEach(([from, apply], i) => {
    data[String(i)] = { status_data: statusData(req, from), make_date: apply.make_date };
  });
  return data;
}

function makeFriends(req, a, b) {
  state(req).pairs.set(pairKey(a, b), { make_date: japanDate(req.now()), greeted: new Set() });
  pendingFor(req, a).delete(String(b));
  pendingFor(req, b).delete(String(a));
}

function release(req, a, b) {
  return state(req).pairs.delete(pairKey(a, b));
}

// The request state of another avatar as the asker sees it.
function applyState(req, me, other) {
  const g = req.fixtures.json('define/general.json');
  if (isFriend(req, me, other)) return g.DEF_FRIEND_APPLY_STATE_FRIEND;
  if (pendingFor(req, other).has(String(me))) return g.DEF_FRIEND_APPLY_STATE_APPLYING;
  if (pendingFor(req, other).size >= g.DEF_FRIEND_APPLY_MAX) return g.DEF_FRIEND_APPLY_STATE_APPLY_MAX;
  return g.DEF_FRIEND_APPLY_STATE_NONE;
}

// A request candidate: his status and his request state.
function candidate(req, me, other) {
  return { status_data: statusData(req, other), state: applyState(req, me, other) };
}

// The candidates among the avatars, in their order, who are not yet the
// asker's friends and are owned by a player ("apply_data").
function candidatesAmong(req, me, avatarIds) {
  const data = {};
  for (const other of avatarIds) {
    if (String(other) === String(me) || isFriend(req, me, other) || !ownerOf(req, other)) continue;
    data[String(Object.keys(data).length)] = candidate(req, me, other);
  }
  return data;
}

module.exports = {
  FRIEND_MAX, GREET_POINTS, GREET_MESSAGES, state, japanDate, lastLoginDate, ownerOf, statusData, friendIds, isFriend,
  pendingFor, friendData, friendApplyData, makeFriends, release, applyState, candidate, candidatesAmong,
};
