'use strict';
// "shop/": the items on sale (fixtures/shop/shop.json) and the extensions
// bought with stones. Every purchase spends free stones first, then paid
// ones, from the avatar's wallet (lib/stones.js), and answers the avatar
// data with the new balance:
// - get_shop_list: the items on sale, the running purchase campaigns and the
//   first-limited offer (as settlement/get_settlement_list.php has them).
// - buy_item: "item_id" of an item on sale adds its base_num of base_id to
//   the avatar's items; answers "user_item" (every owned item), "avatar_data"
//   and "item_name".
// - extension_equipment, extension_guardian: DEF_EXTENSION_NUM_* more
//   equipment or guardian places, refused at DEF_EXTENSION_LIMIT_*.
// - extension_equipment_repository: opens the first storage that is neither
//   open nor opened by rank (up to DEF_EQUIPMENT_REPOSITORY_MAX).
// - extension_equipment_repository_size: "slot_id" of an open storage gets
//   DEF_EXTENSION_NUM_EQUIPMENT_REPOSITORY_SIZE places, refused from
//   DEF_EXTENSION_LIMIT_EQUIPMENT_REPOSITORY.
// Both storage requests answer "equipment_repository" and "avatar_data".
// Too few stones, a limit or a bad key is BAD_REQUEST and spends nothing.
// A purchase may carry "request_key": a key answered once is answered again
// with its first answer and spends nothing more, so a purchase resent after a
// lost answer charges once. Without a key every request is a new purchase.

const players = require('../lib/players');
const profiles = require('../lib/profiles');
const stones = require('../lib/stones');
const {
  shop, state, repositories, repositoryAnswer, items, itemsAnswer,
} = require('../lib/shop');

const DECIMAL = /^\d{1,10}$/;
const KEY = /^[0-9A-Za-z_-]{8,64}$/;

function refuse(req, error) {
  return req.fail(req.codes.BAD_REQUEST, { error });
}

// Spends the price, free stones first; false when the avatar holds too few.
function spend(req, player, price) {
  const wallet = stones.wallet(req, player, req.avatarId);
  if (wallet.give_point + wallet.purchase_point < price) return false;
  const free = Math.min(wallet.give_point, price);
  wallet.give_point -= free;
  wallet.purchase_point -= price - free;
  return true;
}

// A purchase: checks the key, runs buy (which answers an error answer, or
// the members of a success after spending), and keeps a success under its key.
function purchase(buy) {
  return (req) => players.withAvatar(req, (player) => {
    const key = req.params.request_key;
    if (key !== undefined && (typeof key !== 'string' || !KEY.test(key))) return refuse(req, 'bad_request_key');
    const answered = state(req).answered;
    const slot = key === undefined ? null : `${req.avatarId}:${req.path}:${key}`;
    if (slot !== null && answered.has(slot)) return answered.get(slot);
    const answer = buy(player);
    if (slot !== null && answer.code === req.codes.SUCCESS) answered.set(slot, answer);
    return answer;
  });
}

function avatarAnswer(req, player, members) {
  return req.ok({ ...members, avatar_data: profiles.avatarData(req, player, req.avatarId) });
}

function decimal(req, name) {
  const value = req.params[name];
  return typeof value === 'string' && DECIMAL.test(value) ? Number(value) : null;
}

// An avatar maximum (equipment_max, guardian_max) extended by its step.
function extend(req, player, field, kind) {
  const g = profiles.general(req);
  const now = Number(profiles.avatarData(req, player, req.avatarId)[field]) || 0;
  if (now >= g[`DEF_EXTENSION_LIMIT_${kind}`]) return refuse(req, 'limit');
  if (!spend(req, player, g[`DEF_SHOP_PRICE_${kind}_EXTENSION`])) return refuse(req, 'not_enough_points');
  profiles.setAvatar(req, req.avatarId, { [field]: Math.min(now + g[`DEF_EXTENSION_NUM_${kind}`], g[`DEF_EXTENSION_LIMIT_${kind}`]) });
  return avatarAnswer(req, player, {});
}

module.exports = {
  'shop/get_shop_list.php': (req) => players.withAvatar(req, (player) => {
    const packs = req.fixtures.json('settlement/packs.json');
    const bought = stones.ledger(req.state).firstLimitedBought.has(String(player.own_id));
    return req.ok({
      shop_list: shop(req).shop_list,
      payment_campaign_data: packs.campaigns,
      user_first_limited_buy_data: { first_limited_id: bought ? '' : String(packs.first_limited_no) },
    });
  }),

  'shop/buy_item.php': (req) => purchase((player) => {
    const id = decimal(req, 'item_id');
    if (id === null) return refuse(req, 'missing_item_id');
    const entry = Object.values(shop(req).shop_list).find((item) => item.item_id === id);
    if (!entry) return refuse(req, 'unknown_item_id');
    if (!spend(req, player, entry.price)) return refuse(req, 'not_enough_points');
    const owned = items(req);
    const base = owned.get(entry.base_id)
      || { item_id: entry.base_id, img_id: entry.img_id, frame_id: entry.frame_id, sort_id: entry.base_id, name: entry.base_name, num: 0 };
    owned.set(entry.base_id, { ...base, num: Number(base.num) + entry.base_num });
    return avatarAnswer(req, player, { user_item: itemsAnswer(req), item_name: entry.name });
  })(req),

  'shop/extension_equipment.php': (req) => purchase((player) => extend(req, player, 'equipment_max', 'EQUIPMENT'))(req),
  'shop/extension_guardian.php': (req) => purchase((player) => extend(req, player, 'guardian_max', 'GUARDIAN'))(req),

  'shop/extension_equipment_repository.php': (req) => purchase((player) => {
    const g = profiles.general(req);
    const { slots, release } = repositories(req);
    let next = 0;
    for (let id = 1; id <= g.DEF_EQUIPMENT_REPOSITORY_MAX && next === 0; id += 1) {
      const open = slots.has(id) && Number(slots.get(id).max) > 0;
      if (!open && release[String(id)] === undefined) next = id;
    }
    if (next === 0) return refuse(req, 'limit');
    if (!spend(req, player, g.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_NUM_EXTENSION)) return refuse(req, 'not_enough_points');
    slots.set(next, { slot_id: next, max: shop(req).new_repository_max, name: `倉庫${next}` });
    return avatarAnswer(req, player, { equipment_repository: repositoryAnswer(req) });
  })(req),

  'shop/extension_equipment_repository_size.php': (req) => purchase((player) => {
    const g = profiles.general(req);
    const id = decimal(req, 'slot_id');
    if (id === null) return refuse(req, 'missing_slot_id');
    const slot = repositories(req).slots.get(id);
    if (!slot || Number(slot.max) === 0) return refuse(req, 'unknown_slot_id');
    if (Number(slot.max) >= g.DEF_EXTENSION_LIMIT_EQUIPMENT_REPOSITORY) return refuse(req, 'limit');
    if (!spend(req, player, g.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_SIZE_EXTENSION)) return refuse(req, 'not_enough_points');
    slot.max = Number(slot.max) + g.DEF_EXTENSION_NUM_EQUIPMENT_REPOSITORY_SIZE;
    return avatarAnswer(req, player, { equipment_repository: repositoryAnswer(req) });
  })(req),
};
