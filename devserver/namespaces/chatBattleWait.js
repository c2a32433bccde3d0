'use strict';
// The chat events of "chatBattleWait" (lib/chat.js).

module.exports = require('../lib/chat').makeEvents('chatBattleWait');
