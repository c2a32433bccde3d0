'use strict';
// "status/": the player's own profile and other players' statuses, over the
// run's profiles (lib/profiles.js). Every request must come from one of the
// player's own avatars. Texts ("name", "comment") arrive JSON-escaped and
// are checked by the stand-in's rules (empty, length, NG words), answering
// the input-error codes; a malformed member answers BAD_REQUEST with the
// member's name. A success answers what the client writes: "avatar_data"
// (and "avatar_slot_data" for the name and a slot), "favorite_chat_stamp",
// "voice_list", "partner_data", "resource_data" or the six maps of another
// player's status. The weekly ranking's players are the world's others, whom
// no client plays: their status is their ranking row's name and look.

const chatStamps = require('../lib/chatStamps');
const friends = require('../lib/friends');
const equipWorld = require('../lib/equipWorld');
const guardians = require('../lib/guardians');
const players = require('../lib/players');
const profiles = require('../lib/profiles');
const resourceList = require('../lib/resourceList');
const stones = require('../lib/stones');

const DECIMAL = /^\d{1,10}$/;

function isFlag(value) {
  return value === 0 || value === 1;
}

// Runs answer(player) for a request from one of the player's avatars.
function own(req, answer) {
  return players.withAvatar(req, answer);
}

function bad(req, member) {
  return req.fail(req.codes.BAD_REQUEST, { error: `bad_${member}` });
}

function decimal(req, member) {
  const value = req.params[member];
  return typeof value === 'string' && DECIMAL.test(value) ? Number(value) : null;
}

function avatarAnswer(req, player, extra = {}) {
  return req.ok({ avatar_data: profiles.avatarData(req, player, req.avatarId), ...extra });
}

// A free text member, checked; { text } or { error: answer }.
function text(req, member, min, max) {
  const value = profiles.unescape(req.params[member]);
  if (value === null) return { error: bad(req, member) };
  const refused = profiles.checkText(req, value, min, max);
  return refused ? { error: req.fail(refused, { error_title: member }) } : { text: value };
}

function world(req) {
  return req.fixtures.json('status/world.json');
}

// The player and avatar of "get_avatar_id" ("get_own_id" 0 or the owner's id).
// Another player's main guardian: the fixture's kind and level, owned by
// that avatar; an empty map when the master lacks the kind.
function mainGuardian(req, owner, avatarId) {
  const { u_id: uid, guardian_id: guardianId, lv } = world(req).other_guardian || {};
  const record = guardians.baseRecord(req, guardianId, lv);
  return record ? { ...record, u_id: uid, own_id: owner.own_id, avatar_id: avatarId, main_flg: 1 } : {};
}

// A player of the weekly ranking's rows (fixtures/week_ranking/ranking.json)
// that no known player is, by avatar id (and own id unless 0); null for none.
function rankedAvatar(req, ownId, avatarId) {
  const rows = [];
  const walk = (value) => {
    if (value === null || typeof value !== 'object') return;
    if (Number.isInteger(value.avatar_id) && Number.isInteger(value.own_id)) rows.push(value);
    else Object.values(value).forEach(walk);
  };
  walk(req.fixtures.json('week_ranking/ranking.json'));
  return rows.find((r) => r.avatar_id === avatarId && (ownId === 0 || r.own_id === ownId)) || null;
}

function rankedStatus(req, row) {
  return req.ok({
    status_data: {
      ...world(req).other_status,
      own_id: row.own_id, avatar_id: row.avatar_id, name: row.name, rank: 1,
      birth_view_flg: 0, usual_login_time: 0, birthday: '', comment: '', last_login_date: friends.lastLoginDate(req),
    },
    equip_data: {},
    avatar_equip_data: {},
    appear_data: equipWorld.lookOfRow(req, row),
    guardian_data: mainGuardian(req, row, row.avatar_id),
    partner_data: {},
  });
}

function findAvatar(req, ownId, avatarId) {
  for (const player of players.world(req).players.values()) {
    if (ownId !== 0 && player.own_id !== ownId) continue;
    if (players.avatarOf(player, String(avatarId))) return player;
  }
  return null;
}

// A page map of the favourites: page -> slot -> stamp id, all decimals.
function stampPages(value) {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return null;
  for (const [page, slots] of Object.entries(value)) {
    if (!DECIMAL.test(page) || slots === null || typeof slots !== 'object' || Array.isArray(slots)) return null;
    for (const [slot, id] of Object.entries(slots)) {
      if (!DECIMAL.test(slot) || typeof id !== 'string' || !DECIMAL.test(id)) return null;
    }
  }
  return value;
}

module.exports = {
  'status/change_main_avatar.php': (req) => own(req, (player) => {
    const slot = req.params.slot_id;
    if (typeof slot !== 'string' || !/^\d{1,3}$/.test(slot) || !player.avatars[String(Number(slot))]) {
      return bad(req, 'slot_id');
    }
    player.main_slot = String(Number(slot));
    return req.ok({ avatar_id: player.avatars[player.main_slot] });
  }),

  // A slot number without a record opens for DEF_AVATAR_SLOT_RELEASE_PRICE
  // stones, free ones first. The purchase of a slot the player has bought
  // already is answered as it was, charging nothing (a retry after a lost
  // answer); too few stones or a slot holding an avatar spend nothing.
  'status/release_avatar_slot.php': (req) => own(req, (player) => {
    const g = profiles.general(req);
    const slot = decimal(req, 'slot_id');
    if (slot === null || slot < 1 || slot > g.DEF_MAX_AVATAR_SLOT) return bad(req, 'slot_id');
    const answer = () => avatarAnswer(req, player, { avatar_slot_data: profiles.slotData(req, player) });
    if ((player.released_slots || []).includes(slot)) return answer();
    if (profiles.slotData(req, player)[String(slot)]) return req.fail(req.codes.BAD_REQUEST, { error: 'slot_open' });
    const wallet = stones.wallet(req, player, req.avatarId);
    const price = g.DEF_AVATAR_SLOT_RELEASE_PRICE;
    if (wallet.give_point + wallet.purchase_point < price) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_points' });
    }
    const free = Math.min(wallet.give_point, price);
    wallet.give_point -= free;
    wallet.purchase_point -= price - free;
    player.released_slots = [...(player.released_slots || []), slot];
    return answer();
  }),

  'status/set_avatar_name.php': (req) => own(req, (player) => {
    const g = profiles.general(req);
    const name = text(req, 'name', g.DEF_USER_NAME_LENGTH_MIN, g.DEF_USER_NAME_LENGTH_MAX);
    if (name.error) return name.error;
    profiles.setAvatar(req, req.avatarId, { name: name.text });
    return avatarAnswer(req, player, { avatar_slot_data: profiles.slotData(req, player) });
  }),

  // Line breaks come as "#n"; they count as one character each.
  'status/set_comment.php': (req) => own(req, (player) => {
    const g = profiles.general(req);
    const raw = profiles.unescape(req.params.comment);
    if (raw === null) return bad(req, 'comment');
    const refused = profiles.checkText(req, raw.replaceAll('#n', '\n'), g.DEF_STATUS_COMMENT_LENGTH_MIN,
      g.DEF_STATUS_COMMENT_LENGTH_MAX);
    if (refused) return req.fail(refused, { error_title: 'comment' });
    profiles.setAvatar(req, req.avatarId, { comment: raw });
    return avatarAnswer(req, player);
  }),

  // Pages 2 .. DEF_CHAT_STAMP_PAGE_MAX only; both maps required.
  'status/update_favorite_chat_stamp.php': (req) => own(req, () => {
    const g = profiles.general(req);
    const updates = stampPages(req.params.update_favorite_data);
    if (!updates) return bad(req, 'update_favorite_data');
    const deletes = stampPages(req.params.delete_favorite_data);
    if (!deletes) return bad(req, 'delete_favorite_data');
    const pages = [...Object.keys(updates), ...Object.keys(deletes)].map(Number);
    if (pages.some((page) => page < 2 || page > g.DEF_CHAT_STAMP_PAGE_MAX)) return bad(req, 'page');
    const p = profiles.profile(req, req.avatarId);
    const favorites = p.favorites || {};
    for (const [page, slots] of Object.entries(deletes)) {
      for (const slot of Object.keys(slots)) if (favorites[page]) delete favorites[page][slot];
    }
    for (const [page, slots] of Object.entries(updates)) {
      favorites[page] = { ...(favorites[page] || {}), ...slots };
    }
    p.favorites = favorites;
    return req.ok({ favorite_chat_stamp: chatStamps.favoriteRows(req, req.avatarId) });
  }),

  'status/get_voice_list.php': (req) => own(req, () => req.ok({ voice_list: world(req).voice_list })),

  'status/set_voice.php': (req) => own(req, (player) => {
    const voice = decimal(req, 'voice_id');
    if (voice === null || !Object.values(world(req).voice_list).some((v) => v.voice_id === voice)) {
      return bad(req, 'voice_id');
    }
    profiles.setAvatar(req, req.avatarId, { voice_id: voice });
    return avatarAnswer(req, player);
  }),

  // The flag is an integer, not a text.
  'status/birth_view_change.php': (req) => own(req, (player) => {
    if (!isFlag(req.params.birth_view_flg)) return bad(req, 'birth_view_flg');
    profiles.setAvatar(req, req.avatarId, { birth_view_flg: req.params.birth_view_flg });
    return avatarAnswer(req, player);
  }),

  'status/set_login_time.php': (req) => own(req, (player) => {
    const value = decimal(req, 'login_time');
    if (value === null || value > 255) return bad(req, 'login_time');
    profiles.setAvatar(req, req.avatarId, { usual_login_time: value });
    return avatarAnswer(req, player);
  }),

  // The fixture world has no partners.
  'status/get_my_status.php': (req) => own(req, () => req.ok({ partner_data: {} })),

  'status/download_voice.php': (req) => own(req, () => {
    const voice = decimal(req, 'voice_id');
    const entry = voice === null ? null : Object.values(world(req).voice_list).find((v) => v.voice_id === voice);
    if (!entry) return bad(req, 'voice_id');
    const prefix = `${world(req).voice_pack_prefix}${entry.voice_file_id}/`;
    return req.ok({ resource_data: resourceList.resourceData(req, [prefix]) });
  }),

  // "get_own_id" 0 finds the avatar's owner; an unknown avatar is
  // USER_NOT_EXIST. The comment travels with "#n", the birthday only when
  // its owner shows it.
  'status/get_other_status.php': (req) => own(req, () => {
    const ownId = decimal(req, 'get_own_id');
    if (ownId === null) return bad(req, 'get_own_id');
    const avatarId = decimal(req, 'get_avatar_id');
    if (avatarId === null || avatarId === 0) return bad(req, 'get_avatar_id');
    const owner = findAvatar(req, ownId, avatarId);
    const ranked = owner ? null : rankedAvatar(req, ownId, avatarId);
    if (ranked) return rankedStatus(req, ranked);
    if (!owner) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, { error: 'unknown_avatar' });
    // A peer the rooms announce shows the same name and look here; its rank
    // is the login's and its results' (as in the rooms); the player's own
    // changes still win.
    const known = req.fixtures.json('room/avatars.json', {})[String(avatarId)] || {};
    const changed = profiles.avatarData(req, owner, avatarId);
    const data = {
      ...changed,
      ...(known.avatar_name ? { name: known.avatar_name } : {}),
      ...profiles.changedAvatar(req, avatarId),
    };
    const user = players.world(req).downloads['login/download_user.php'] || {};
    const shows = Number(data.birth_view_flg) === 1;
    return req.ok({
      status_data: {
        ...world(req).other_status,
        own_id: owner.own_id,
        avatar_id: avatarId,
        name: data.name,
        rank: data.rank,
        birth_view_flg: shows ? 1 : 0,
        usual_login_time: data.usual_login_time || 0,
        birthday: shows ? (user.user_data || {}).birthday || '' : '',
        comment: data.comment || '',
        // Japan time as text, as the client reads it.
        last_login_date: friends.lastLoginDate(req),
        ...(data.voice_id ? { voice_id: data.voice_id } : {}),
      },
      equip_data: {},
      avatar_equip_data: {},
      appear_data: known.appear_data || user.avatar_appearance || {},
      guardian_data: mainGuardian(req, owner, avatarId),
      partner_data: {},
    });
  }),
};
