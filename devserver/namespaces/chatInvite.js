'use strict';
// The chat events of "chatInvite" (lib/chat.js).

module.exports = require('../lib/chat').makeEvents('chatInvite');
