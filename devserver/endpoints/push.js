'use strict';
// "push/": set_device_token stores the device's push token ("device_token",
// a text that is not empty) with the player and answers the user data.

const players = require('../lib/players');

module.exports = {
  'push/set_device_token.php': (req) => {
    const token = req.params.device_token;
    if (typeof token !== 'string' || token === '') return req.fail(req.codes.BAD_REQUEST, { error: 'missing_device_token' });
    const { player, error } = players.lookup(req);
    if (error) return error;
    player.device_token = token;
    return req.ok({ user_data: players.world(req).downloads['login/download_user.php'].user_data || {} });
  },
};
