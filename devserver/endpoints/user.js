'use strict';
// "user/": showed_chat_warning records that the player has read the chat
// caution (the player must be known; the common flags are all it sends).
// The player's later user data says so ("displayed_chat_warning").

const players = require('../lib/players');

module.exports = {
  'user/showed_chat_warning.php': (req) => {
    const { player, error } = players.lookup(req);
    if (error) return error;
    player.displayed_chat_warning = true;
    return req.ok({});
  },
};
