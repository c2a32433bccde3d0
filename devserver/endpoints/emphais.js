'use strict';
// "emphais/": the player has read a slot-release notice. "emphais_kind" (a
// decimal of 0 .. 31) clears that bit of the avatar's notice word
// ("emphais_flg", kept unsigned; at the start --slot-notices), answered in
// "avatar_data".

const players = require('../lib/players');
const profiles = require('../lib/profiles');

module.exports = {
  'emphais/emphais_read.php': (req) => players.withAvatar(req, (player) => {
    const kind = req.params.emphais_kind;
    if (typeof kind !== 'string' || !/^\d{1,2}$/.test(kind) || Number(kind) > 31) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_emphais_kind' });
    }
    const data = profiles.withSlotNotices(req, profiles.avatarData(req, player, req.avatarId));
    const word = (Number(data.emphais_flg) || 0) & ~(1 << Number(kind));
    profiles.setAvatar(req, req.avatarId, { emphais_flg: word >>> 0 });
    return req.ok({ avatar_data: profiles.avatarData(req, player, req.avatarId) });
  }),
};
