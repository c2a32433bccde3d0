'use strict';
// The chat events of "chatPartner" (lib/chat.js).

module.exports = require('../lib/chat').makeEvents('chatPartner');
