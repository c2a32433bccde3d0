'use strict';
// Rewards that land in the avatar's own holdings: gold and friend coins in
// its avatar data (lib/profiles.js), free stones in its wallet
// (lib/stones.js), items among its owned items (lib/shop.js; gacha tickets
// in the gachas' count, lib/gachas.js), equipment among its owned equipment
// (lib/equipWorld.js), guardians among its guardian rows
// (lib/guardianCare.js) and chat stamps among its stamps
// (lib/chatStamps.js); a reward names the equipment, the guardian kind or
// the stamp by its "reward_u_id". A grant is recorded in the ledger
// (lib/grants.js) and added here at once, so every answer after it, the
// login downloads' too, holds it. Callers grant once per present, draw or
// trade, and answer a resend from what they kept, so nothing lands twice.
// An answer that granted tells the client the avatar data it left through
// the common update ("appli_update_data"/"appli_update_avatar").

const chatStamps = require('./chatStamps');
const equipWorld = require('./equipWorld');
const favorites = require('./favorites');
const grants = require('./grants');
const guardianCare = require('./guardianCare');
const players = require('./players');
const profiles = require('./profiles');
const shop = require('./shop');
const stones = require('./stones');

// lib/gachas.js records its draws through here: required when first used.
const gachas = () => require('./gachas');

function general(req) {
  return req.fixtures.json('define/general.json');
}

// Adds one reward ({reward_id, reward_num, ...}) to an avatar's holdings
// (the requesting one's unless named); false when its kind is not one the
// avatar holds, it names no master record or no player holds the avatar.
function add(req, reward, avatarId = req.avatarId) {
  const define = general(req);
  const count = Number(reward && reward.reward_num);
  if (!Number.isSafeInteger(count) || count <= 0) return false;
  const player = players.ownerOf(req, avatarId);
  if (!player) return false;
  const kind = Number(reward.reward_id);
  if (kind === define.DEF_REWARD_KIND_REAL_MONEY) {
    stones.wallet(req, player, avatarId).give_point += count;
    return true;
  }
  if (kind === define.DEF_REWARD_KIND_ITEM) return addItem(req, Number(reward.reward_u_id), count, avatarId);
  const masterId = Number(reward.reward_u_id);
  const own = ownContext(req, avatarId);
  if (kind === define.DEF_REWARD_KIND_EQUIPMENT) {
    return Number.isSafeInteger(masterId) && masterId > 0 && equipWorld.grantPieces(own, player, masterId, count) !== null;
  }
  if (kind === define.DEF_REWARD_KIND_GUARDIAN) {
    return Number.isSafeInteger(masterId) && guardianCare.grantGuardians(own, player, masterId, count) !== null;
  }
  if (kind === define.DEF_REWARD_KIND_CHAT_STAMP) return chatStamps.grant(own, avatarId, masterId);
  const field = kind === define.DEF_REWARD_KIND_GAME_MONEY ? 'money'
    : kind === define.DEF_REWARD_KIND_FRIEND_POINT ? 'friend_pt' : null;
  if (!field) return false;
  const now = Number(profiles.avatarData(req, player, avatarId)[field]) || 0;
  profiles.setAvatar(req, avatarId, { [field]: now + count });
  return true;
}

// The request as the avatar's own, for a grant to another avatar.
function ownContext(req, avatarId) {
  return String(avatarId) === String(req.avatarId) ? req : Object.assign(Object.create(req), { avatarId: String(avatarId) });
}

function addItem(req, itemId, count, avatarId) {
  if (!Number.isSafeInteger(itemId) || itemId <= 0) return false;
  const own = ownContext(req, avatarId);
  if (itemId === gachas().TICKET_ITEM) {
    gachas().avatarState(own).tickets += count;
    return true;
  }
  const items = guardianCare.ownedItems(own);
  const held = items.get(itemId);
  if (held) {
    items.set(itemId, { ...held, num: Number(held.num) + count });
  } else {
    // A first one of its kind carries the catalogue's record, as owned items do.
    const catalogue = (players.world(req).downloads['login/download_item.php'] || {}).global_item || {};
    const record = Object.values(catalogue).find((item) => Number(item.item_id) === itemId) || { item_id: itemId };
    items.set(itemId, { ...record, num: count });
  }
  return true;
}

// The avatar's owned items as answers carry them ("user_item"): the
// fixture's, with what purchases, grants and uses changed this run.
function itemsAnswer(req) {
  guardianCare.ownedItems(req);
  return gachas().userItem(req, shop.itemsAnswer(req));
}

// Records the grant and adds it to the holdings: one reward, or a map of
// them ("reward_data"); false when some of it is of a kind held in the
// ledger alone.
function grant(req, source, id, reward, avatarId = req.avatarId) {
  grants.grant(req.state, avatarId, source, id, reward);
  const single = reward && reward.reward_id !== undefined;
  let landed = true;
  for (const one of single ? [reward] : Object.values(reward || {})) landed = add(req, one, avatarId) && landed;
  return landed;
}

// The avatar's owned equipment as the login download answers it
// ("user_equipment"): this run's pieces with their locks.
function equipmentAnswer(req, avatarId = req.avatarId) {
  const own = ownContext(req, avatarId);
  const player = players.ownerOf(req, avatarId);
  return player ? favorites.equipRows(own, equipWorld.ownedRows(equipWorld.of(own, player))) : {};
}

// The common update's members that carry the avatar data as it stands now.
function update(req) {
  const own = profiles.ownAvatarData(req);
  return own ? { appli_update_data: { appli_update_avatar: own } } : {};
}

module.exports = { add, grant, update, itemsAnswer, equipmentAnswer };
