'use strict';
// "equip/": the avatar's outfit. set_avatar_appearance takes the eighteen
// part slots ("hair_front" ... "head_acc_second", decimal texts) and, when
// sent, "head_acc_off" ("0" or "1"), for a registered player's avatar. It
// keeps the outfit per avatar in state.avatarOutfits and answers the base
// appearance of the download fixture, the outfit just saved and the
// player's avatar slots. A missing or malformed key answers BAD_REQUEST and
// changes nothing.
//
// equip_favorite_update takes "update_list", the text "uid:flag" joined
// with "," (flag 0 or 1; empty for none), over the avatar's owned
// equipment, and answers the changed rows as "user_equipment";
// equip_repository/deposit_equip_favorite_update takes the same list and
// "slot_id" (a warehouse slot, decimal text) over that slot's equipment and
// answers "add_deposit_data". A malformed list or an unknown uid or slot is
// BAD_REQUEST and changes nothing; the locks show in the login download
// (lib/favorites.js). A lock set twice is the same as once, so a request
// resent after a lost answer changes nothing more.

const players = require('../lib/players');
const favorites = require('../lib/favorites');

const PARTS = [
  'hair_front', 'hair_back', 'hair_color', 'eyebrow', 'eye', 'mouth', 'skin', 'weapon', 'clothes', 'shoes',
  'body_acc', 'skin_acc', 'face_acc', 'head_acc', 'body_acc_second', 'skin_acc_second', 'face_acc_second',
  'head_acc_second',
];
const DECIMAL = /^\d{1,10}$/;

function integer(value) {
  if (Number.isInteger(value) && value >= 0) return value;
  if (typeof value === 'string' && DECIMAL.test(value)) return Number(value);
  return null;
}

function slotsOf(player) {
  const slots = {};
  for (const [slot, avatarId] of Object.entries(player.avatars)) {
    slots[slot] = { slot_id: Number(slot), avatar_id: avatarId };
  }
  return slots;
}

module.exports = {
  'equip/set_avatar_appearance.php': (req) => {
    const { player, error } = players.lookup(req);
    if (error) return error;
    if (!players.avatarOf(player, req.avatarId)) {
      return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, { error: 'unknown_avatar_id' });
    }
    const outfit = {};
    for (const key of PARTS) {
      const value = req.params[key];
      if (typeof value !== 'string' || !DECIMAL.test(value)) {
        return req.fail(req.codes.BAD_REQUEST, { error: `bad_${key}` });
      }
      outfit[key] = Number(value);
    }
    const off = req.params.head_acc_off;
    if (off !== undefined) {
      if (off !== '0' && off !== '1') return req.fail(req.codes.BAD_REQUEST, { error: 'bad_head_acc_off' });
      outfit.head_acc_off = Number(off);
    }
    if (!req.state.avatarOutfits) req.state.avatarOutfits = new Map();
    req.state.avatarOutfits.set(req.avatarId, outfit);
    const base = players.world(req).downloads['login/download_user.php'].avatar_appearance || {};
    return req.ok({
      avatar_appearance: { ...base },
      avatar_appearance_foppery: { ...outfit },
      avatar_slot_data: slotsOf(player),
    });
  },

  'equip/equip_favorite_update.php': (req) => {
    const list = favorites.updateList(req.params.update_list);
    if (!list) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_update_list' });
    return players.withAvatar(req, (player) => {
      const rows = favorites.byUid(favorites.equipRows(req, favorites.download(req, player, 'login/download_equip.php').user_equipment));
      if (list.some(([uid]) => !rows.has(uid))) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_u_id' });
      const changed = {};
      list.forEach(([uid, flag], index) => {
        favorites.setEquip(req, uid, flag);
        changed[index] = { ...rows.get(uid), favorite_flg: flag };
      });
      return req.ok({ user_equipment: changed });
    });
  },

  'equip/equip_repository/deposit_equip_favorite_update.php': (req) => {
    const list = favorites.updateList(req.params.update_list);
    const slot = integer(req.params.slot_id);
    if (!list) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_update_list' });
    if (slot === null || slot === 0) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_slot_id' });
    return players.withAvatar(req, (player) => {
      const slots = favorites.depositRows(req, favorites.download(req, player, 'login/download_equip.php').user_equipment_deposit);
      if (!slots[String(slot)]) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_slot_id' });
      const rows = favorites.byUid(slots[String(slot)]);
      if (list.some(([uid]) => !rows.has(uid))) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_u_id' });
      const changed = {};
      list.forEach(([uid, flag], index) => {
        favorites.setDeposit(req, slot, uid, flag);
        changed[index] = { ...rows.get(uid), favorite_flg: flag };
      });
      return req.ok({ add_deposit_data: changed });
    });
  },
};
