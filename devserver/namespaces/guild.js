'use strict';
// The guild room's events (lib/room.js).

module.exports = require('../lib/room').makeEvents();
