'use strict';
// The chat stamps of `--chat-stamps`: every avatar owns the stamps 1 to 6,
// stamps 1 to 3 are the presets and stand on favourite page 1, and the pages
// an avatar saved (status/update_favorite_chat_stamp.php, kept in its
// profile) stand beside them. Without the flag nobody owns a stamp but those
// granted this run (a present, an exchange), which join the owned ones.

const profiles = require('./profiles');

const OWNED = [1, 2, 3, 4, 5, 6];
const PRESETS = [1, 2, 3];

function enabled(req) {
  return Boolean(req.app.options['chat-stamps']);
}

// The stamp ids granted to the avatar this run.
function granted(req, avatarId) {
  if (!req.state.grantedStamps) req.state.grantedStamps = new Map();
  const key = String(avatarId);
  if (!req.state.grantedStamps.has(key)) req.state.grantedStamps.set(key, new Set());
  return req.state.grantedStamps.get(key);
}

// Owning a stamp twice is owning it: a second grant of one adds nothing.
function grant(req, avatarId, id) {
  if (!Number.isSafeInteger(id) || id <= 0) return false;
  granted(req, avatarId).add(id);
  return true;
}

function owned(req, avatarId) {
  const ids = new Set(enabled(req) ? OWNED : []);
  for (const id of granted(req, avatarId)) ids.add(id);
  return [...ids].sort((a, b) => a - b);
}

function stampRow(id) {
  return { chat_stamp_id: id, img_id: id, sort_id: id, kind: 1 };
}

// page -> slot -> stamp id (numbers as decimal keys), page 1 the presets.
function favorites(req, avatarId) {
  const saved = profiles.profile(req, avatarId).favorites || {};
  const pages = enabled(req) ? { 1: Object.fromEntries(PRESETS.map((id, i) => [String(i + 1), String(id)])) } : {};
  for (const [page, slots] of Object.entries(saved)) if (page !== '1') pages[page] = slots;
  return pages;
}

// The favourites as the client's rows, with the stamps' picture and order.
function favoriteRows(req, avatarId) {
  const rows = {};
  for (const [page, slots] of Object.entries(favorites(req, avatarId))) {
    for (const [slot, id] of Object.entries(slots)) {
      rows[`${page}_${slot}`] = { ...stampRow(Number(id)), page: Number(page), slot: Number(slot) };
    }
  }
  return rows;
}

// The chat download's stamp members.
function chatMembers(req, avatarId) {
  const stamps = Object.fromEntries(owned(req, avatarId).map((id) => [String(id), stampRow(id)]));
  if (!enabled(req)) return Object.keys(stamps).length ? { all_chat_stamp: stamps } : {};
  return {
    all_chat_stamp: stamps,
    chat_init_stamp: Object.fromEntries(PRESETS.map((id) => [String(id), { chat_stamp_id: id, sort_id: id }])),
    favorite_chat_stamp: favoriteRows(req, avatarId),
  };
}

module.exports = { chatMembers, favoriteRows, grant };
