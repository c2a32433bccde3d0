'use strict';
// The registered players of one run, shared by the "regist/", "login/" and
// "push/" endpoints. The world starts with the known players of
// fixtures/login/world.json; a fresh device registers a new one. A player
// holds its avatars by slot, its main slot once changed, the user agent it is bound to (null until the
// first user-agent update, or for a known player until the first request),
// its tutorial flags, and the rows the post-login download sends it.

function world(req) {
  if (!req.state.players) {
    const fixture = req.fixtures.json('login/world.json');
    const players = new Map();
    for (const p of fixture.known_players) players.set(String(p.own_id), { ...p, avatars: { ...p.avatars } });
    req.state.players = {
      players,
      nextOwnId: fixture.next_own_id,
      nextAvatarId: fixture.next_avatar_id,
      fresh: fixture.new_player,
      downloads: fixture.downloads,
      avatarNames: fixture.avatar_names || {},
    };
  }
  return req.state.players;
}

function register(req) {
  const w = world(req);
  const ownId = w.nextOwnId;
  w.nextOwnId += 1;
  const player = { ...JSON.parse(JSON.stringify(w.fresh)), own_id: ownId, avatars: {}, user_agent: null };
  // A registration is given its transfer password, which the tutorial shows
  // beside the transfer id before the player ever changes it.
  if (!player.pass) player.pass = `p${ownId}`;
  // --begin-tutorial-at: a run that starts the tutorial further on.
  if (req.app.options['begin-tutorial-at']) player.tutorial_flg_new = req.app.options['begin-tutorial-at'];
  w.players.set(String(ownId), player);
  return player;
}

function addAvatar(req, player, slot) {
  const w = world(req);
  if (!player.avatars[slot]) {
    player.avatars[slot] = w.nextAvatarId;
    w.nextAvatarId += 1;
  }
  return player.avatars[slot];
}

// The player the request names, or a failure answer: an unknown own id is
// USER_NOT_EXIST; a player bound to another user agent gets the user-agent
// error (the account lives on another device). A player not yet bound
// accepts any agent.
function lookup(req, { checkAgent = true } = {}) {
  const record = req.codes.record;
  const player = req.ownId !== null ? world(req).players.get(req.ownId) : undefined;
  if (!player) return { error: req.fail(record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, { error: 'unknown_own_id' }) };
  if (checkAgent && player.user_agent !== null && player.user_agent !== req.userAgent) {
    return { error: req.fail(record.DEF_RETURN_CODE_ERROR_USER_AGENT, { error: 'other_user_agent' }) };
  }
  return { player };
}

// Runs answer(player) for the request's player when it owns the request's
// avatar; a failure answer otherwise (lookup's, or USER_NOT_EXIST for an
// avatar of someone else).
function withAvatar(req, answer) {
  const { player, error } = lookup(req);
  if (error) return error;
  if (!avatarOf(player, req.avatarId)) {
    return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, { error: 'unknown_avatar_id' });
  }
  return answer(player);
}

// The avatar the account logs in with: that of its main slot (slot 1, or the
// first one, until the player changes it), 0 when it has none.
function mainAvatar(player) {
  if (player.main_slot !== undefined && player.avatars[player.main_slot]) return player.avatars[player.main_slot];
  const ids = Object.keys(player.avatars).sort();
  return ids.length === 0 ? 0 : player.avatars[ids.includes('1') ? '1' : ids[0]];
}

function avatarOf(player, avatarId) {
  return Object.values(player.avatars).some((id) => String(id) === avatarId);
}

// The player holding the avatar, undefined for one no player holds.
function ownerOf(req, avatarId) {
  for (const player of world(req).players.values()) {
    if (avatarOf(player, String(avatarId))) return player;
  }
  return undefined;
}

// A download template of world.json with the player's own id and the
// avatar id put in for "$own_id" and "$avatar_id".
function fill(value, player, avatarId) {
  const text = JSON.stringify(value)
    .replaceAll('"$own_id"', String(player.own_id))
    .replaceAll('"$avatar_id"', avatarId);
  return JSON.parse(text);
}

// The player's options: the user download's as the fixture has them, then
// those the player changed ("user/user_option_setting.php").
function userSetting(req, player) {
  const user = world(req).downloads['login/download_user.php'] || {};
  return { ...(user.user_setting || {}), ...(player.user_setting || {}) };
}

// The download's avatar data is one template for every known player: each
// known avatar's own name is laid over it, so no two players share one.
function ownAvatarData(req, avatarId, data) {
  const name = world(req).avatarNames[String(avatarId)];
  return name ? { ...data, name } : data;
}

module.exports = {
  world, register, addAvatar, lookup, withAvatar, mainAvatar, avatarOf, fill, userSetting, ownAvatarData, ownerOf,
};
