'use strict';
// The chat events of "chatFriend" (lib/chat.js).

module.exports = require('../lib/chat').makeEvents('chatFriend');
