'use strict';
// The walking lobby's events (lib/room.js).

module.exports = require('../lib/room').makeEvents();
