'use strict';
// The chat events of "chatBattle" (lib/chat.js).

module.exports = require('../lib/chat').makeEvents('chatBattle');
