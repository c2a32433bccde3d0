'use strict';
// The chat events of "chatGuardianBattle" (lib/chat.js).

module.exports = require('../lib/chat').makeEvents('chatGuardianBattle');
