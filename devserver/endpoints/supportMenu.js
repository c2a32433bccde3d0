'use strict';
// "supportMenu/": what the title's support menu needs before any login.
// get_avatar_data names a registered player (its own id, bound to the
// request's user agent as the login checks it) and answers the avatar of
// its main slot (0 when it has none), its avatar slots (each avatar's name,
// rank and total strength from its records), and the
// support screens' packs (none in the stand-in world).

const players = require('../lib/players');
const profiles = require('../lib/profiles');

module.exports = {
  'supportMenu/get_avatar_data.php': (req) => {
    const { player, error } = players.lookup(req);
    if (error) return error;
    const avatarId = players.mainAvatar(player);
    // Each avatar's name, rank and strength as its records hold them.
    const held = profiles.slotData(req, player);
    const slots = {};
    for (const [slot, id] of Object.entries(player.avatars)) {
      const { name, rank, total_point: totalPoint, appear_data: appearData } = held[slot] || {};
      slots[slot] = {
        slot_id: Number(slot), own_id: player.own_id, avatar_id: id, name, rank, point: 100, total_point: totalPoint, appear_data: appearData || {},
      };
    }
    return req.ok({ avatar_id: avatarId, avatar_slot_data: slots, resource_data: {} });
  },
};
