'use strict';
// "equip/": the avatar's outfit. set_avatar_appearance takes the eighteen
// part slots ("hair_front" ... "head_acc_second", decimal texts) and, when
// sent, "head_acc_off" ("0" or "1"), for a registered player's avatar. It
// keeps the outfit per avatar in state.avatarOutfits and answers the base
// appearance of the download fixture, the outfit just saved and the
// player's avatar slots. A missing or malformed key answers BAD_REQUEST and
// changes nothing.

const players = require('../lib/players');

const PARTS = [
  'hair_front', 'hair_back', 'hair_color', 'eyebrow', 'eye', 'mouth', 'skin', 'weapon', 'clothes', 'shoes',
  'body_acc', 'skin_acc', 'face_acc', 'head_acc', 'body_acc_second', 'skin_acc_second', 'face_acc_second',
  'head_acc_second',
];
const DECIMAL = /^\d{1,10}$/;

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
};
