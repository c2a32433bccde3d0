'use strict';
// "friend/": get_status answers the friend-request state of the players
// named by "friend_own_id_data" and "friend_avatar_id_data" (decimal ids
// joined by ",", paired by position, "" for none). Both are required and
// must name as many ids; else BAD_REQUEST. "apply_data" lists, in the order
// asked, every named player of the world who owns the named avatar and is
// not the asker, as {"status_data": {own_id, avatar_id}, "state": 0}; an
// unknown player or avatar is left out, as nobody to ask.

const players = require('../lib/players');

const ID_LIST = /^(?:\d+(?:,\d+)*)?$/;

function idList(value) {
  if (typeof value !== 'string' || !ID_LIST.test(value)) return null;
  return value === '' ? [] : value.split(',');
}

module.exports = {
  'friend/get_status.php': (req) => {
    const ownIds = idList(req.params.friend_own_id_data);
    const avatarIds = idList(req.params.friend_avatar_id_data);
    if (!ownIds || !avatarIds || ownIds.length !== avatarIds.length) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'friend_own_id_data and friend_avatar_id_data expected' });
    }
    const { player, error } = players.lookup(req);
    if (error) return error;
    const world = players.world(req);
    const applyData = {};
    ownIds.forEach((ownId, i) => {
      const other = world.players.get(ownId);
      if (!other || other === player || !players.avatarOf(other, avatarIds[i])) return;
      applyData[String(Object.keys(applyData).length)] = {
        status_data: { own_id: Number(ownId), avatar_id: Number(avatarIds[i]) }, state: 0,
      };
    });
    return req.ok({ apply_data: applyData });
  },
};
