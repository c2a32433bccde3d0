'use strict';
// The chat events of "chatGuild" (lib/chat.js).

module.exports = require('../lib/chat').makeEvents('chatGuild');
