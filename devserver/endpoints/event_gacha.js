'use strict';
// "event_gacha/": the draw of an event box gacha. Its "gacha_id" is the
// gacha's id with bit 30 flipped; the draw takes event chips, empties the box
// item by item and resets it (event_box_flg 1) when the last one goes. Once
// per check string, as the gacha draw (lib/gachas.js). gacha_reset refills a
// box whose reset is enabled, once per single-draw check string.

const gachas = require('../lib/gachas');

module.exports = {
  'event_gacha/gacha_run.php': (req) => gachas.draw(req, true),
  'event_gacha/gacha_reset.php': gachas.reset,
};
