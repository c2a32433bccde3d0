'use strict';
// The avatars' profiles of one run: what the "status/", "status_point/" and
// "emphais/" requests change (name, comment, voice, birthday visibility,
// usual login time, status points and costs, the notice word, released
// avatar slots, favourite stamps), laid over the user download's avatar
// data. Free texts arrive JSON-escaped, as the client sends them, and are
// checked by the stand-in's rules: empty NONE_WORD, shorter or longer than
// the limits UNDER_WORD or OVER_WORD, a word of NG_WORDS NG_WORD.

const players = require('./players');
const stones = require('./stones');

// lib/gachas.js keeps the recycle points and requires this file: required when first used.
const gachas = () => require('./gachas');
// lib/equipWorld.js counts the worn equipment and requires this file too.
const equipWorld = () => require('./equipWorld');

// The words the stand-in refuses in any free text.
const NG_WORDS = ['NGWORD', 'ばか'];

function table(state) {
  if (!state.profiles) state.profiles = new Map();
  return state.profiles;
}

// The avatar's changes so far (an empty object until the first one).
function profile(req, avatarId) {
  const profiles = table(req.state);
  const key = String(avatarId);
  if (!profiles.has(key)) profiles.set(key, {});
  return profiles.get(key);
}

// The avatar data the user download would send now: the fixture's, the
// wallet, the experience, the profile's changes and the recycle points over it.
function avatarData(req, player, avatarId) {
  return {
    ...overlay(req, avatarId, stones.avatarData(req, player, avatarId)),
    recycle_pt: gachas().avatarState(req, avatarId).recyclePt,
  };
}

// The avatar's experience as the own status reads it: the total the battle
// results brought it to (lib/battleResult.js keeps each avatar's standing;
// the result world's start before the first) and "next_exp", the total at
// which its rank is left and the one at which it began, 0 at the top rank.
function experience(req, avatarId) {
  const world = req.fixtures.json('battle/result.json');
  const me = (req.state.resultPlayers && req.state.resultPlayers.get(String(avatarId))) || world.start;
  const at = (rank) => Number(world.exp_table[String(rank)]) || 0;
  return { exp: me.exp, next_exp: `${at(me.rank)}:${at(me.rank - 1)}` };
}

// What other players see of an avatar: its data, its name and rank, and for
// an avatar no player holds a plain record of its id.
function shownAvatar(req, avatarId) {
  const owner = players.ownerOf(req, avatarId);
  const data = owner ? avatarData(req, owner, avatarId) : {};
  return { ...data, name: data.name || `avatar${avatarId}`, rank: Number(data.rank) || 1 };
}

// The requesting player's own avatar data; null for an avatar that no
// registered player holds.
function ownAvatarData(req) {
  const { player } = players.lookup(req, { checkAgent: false });
  return player && players.avatarOf(player, String(req.avatarId)) ? avatarData(req, player, req.avatarId) : null;
}

// What the player changed of the avatar's record (name, comment, ...).
function changedAvatar(req, avatarId) {
  return profile(req, avatarId).avatar || {};
}

function overlay(req, avatarId, data) {
  const changes = table(req.state).get(String(avatarId));
  return { ...data, ...experience(req, avatarId), ...(changes && changes.avatar ? changes.avatar : {}) };
}

function setAvatar(req, avatarId, fields) {
  const p = profile(req, avatarId);
  p.avatar = { ...(p.avatar || {}), ...fields };
}

// The first of the names the record holds, as a number.
function firstNumber(data, names) {
  for (const name of names) if (data[name] !== undefined) return Number(data[name]) || 0;
  return undefined;
}

const START_STATUS_POINTS = 10;

// The status points the avatar holds now: what its last distribution left,
// else what the run starts it with (--status-points, else 10).
function statusPointsLeft(req, data) {
  const stored = firstNumber(data, ['status_pt', 'status_point']);
  if (stored !== undefined) return stored;
  const start = req.app.options['status-points'];
  return start >= 0 ? start : START_STATUS_POINTS;
}

// The login's avatar data with the status points the avatar holds, so the
// lobby offers their distribution; without --status-points it stays as the
// fixture has it (no "status_pt").
function withStatusPoints(req, data) {
  if (!(req.app.options['status-points'] >= 0)) return data;
  const left = statusPointsLeft(req, data);
  return { ...data, status_pt: left, status_point: left };
}

// The requesting avatar's data with the notice word the run starts it with
// (--slot-notices) until a read has changed it.
function withSlotNotices(req, data) {
  const start = req.app.options['slot-notices'];
  if (!(start >= 0) || changedAvatar(req, req.avatarId).emphais_flg !== undefined) return data;
  return { ...data, emphais_flg: start >>> 0 };
}

// The text the client escaped, or null when it is no JSON string body.
function unescape(text) {
  if (typeof text !== 'string') return null;
  try {
    const value = JSON.parse(`"${text}"`);
    return typeof value === 'string' ? value : null;
  } catch {
    return null;
  }
}

// The input-error code of a text, or 0 when the stand-in accepts it.
function checkText(req, text, min, max) {
  const record = req.codes.record;
  const length = [...text].length;
  if (length === 0) return record.DEF_RETURN_CODE_ERROR_NONE_WORD;
  if (NG_WORDS.some((word) => text.includes(word))) return record.DEF_RETURN_CODE_ERROR_NG_WORD;
  if (length < min) return record.DEF_RETURN_CODE_ERROR_UNDER_WORD;
  if (length > max) return record.DEF_RETURN_CODE_ERROR_OVER_WORD;
  return 0;
}

function general(req) {
  return req.fixtures.json('define/general.json');
}

// The player's open avatar slots among 1 .. DEF_MAX_AVATAR_SLOT (release
// rank 0): those holding an avatar or bought. A slot number without a record
// is one the player can buy for DEF_AVATAR_SLOT_RELEASE_PRICE stones.
function slotData(req, player) {
  const g = general(req);
  const released = player.released_slots || [];
  const slots = {};
  for (let slot = 1; slot <= g.DEF_MAX_AVATAR_SLOT; slot += 1) {
    const avatarId = player.avatars[String(slot)] || 0;
    if (avatarId === 0 && !released.includes(slot)) continue;
    const data = avatarId ? avatarData(req, player, avatarId) : null;
    slots[String(slot)] = {
      slot_id: slot,
      own_id: player.own_id,
      avatar_id: avatarId,
      name: data ? data.name : '',
      rank: data ? Number(data.rank) || 0 : 0,
      point: 0,
      release_rank: 0,
      total_point: avatarId ? equipWorld().equippedTotals(req, avatarId).total : 0,
      // The slot's bust is drawn from this look; without it it stays on the loading look.
      appear_data: avatarId ? equipWorld().appearanceOf(req, player.own_id, avatarId) : {},
    };
  }
  return slots;
}

module.exports = {
  NG_WORDS, profile, avatarData, shownAvatar, ownAvatarData, changedAvatar, overlay, setAvatar, unescape, checkText, general, slotData, players,
  firstNumber, statusPointsLeft, withStatusPoints, withSlotNotices,
};
