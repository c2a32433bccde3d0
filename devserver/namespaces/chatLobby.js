'use strict';
// The chat events of "chatLobby" (lib/chat.js).

module.exports = require('../lib/chat').makeEvents('chatLobby');
