'use strict';
// The chat events of "chatOfficial" (lib/chat.js).

module.exports = require('../lib/chat').makeEvents('chatOfficial');
