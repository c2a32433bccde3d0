'use strict';
// "status/": the player's own profile changes. change_main_avatar makes the
// avatar of "slot_id" (a decimal naming one of the player's own slots that
// holds an avatar) the account's main one, which the next login's avatar
// check answers, and answers its "avatar_id". The request must come from one
// of the player's own avatars.

const players = require('../lib/players');

module.exports = {
  'status/change_main_avatar.php': (req) => {
    const { player, error } = players.lookup(req);
    if (error) return error;
    const record = req.codes.record;
    if (!players.avatarOf(player, req.avatarId)) {
      return req.fail(record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, { error: 'unknown_avatar_id' });
    }
    const slot = req.params.slot_id;
    if (typeof slot !== 'string' || !/^\d{1,3}$/.test(slot) || !player.avatars[String(Number(slot))]) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_slot_id' });
    }
    player.main_slot = String(Number(slot));
    return req.ok({ avatar_id: player.avatars[player.main_slot] });
  },
};
