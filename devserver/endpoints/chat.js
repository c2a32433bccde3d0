'use strict';
// "chat/": get_img_scale_data answers the equipment worn in a posted avatar
// picture. "img_post_data" (the post's appearance map) is required; every
// value of it that names an image id of fixtures/chat/img_scale.json adds
// that record to "equip_data" ("0", "1", ... in the order met). A missing
// or malformed map answers BAD_REQUEST.

const players = require('../lib/players');

function isMap(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

module.exports = {
  'chat/get_img_scale_data.php': (req) => {
    const post = req.params.img_post_data;
    if (!isMap(post)) return req.fail(req.codes.BAD_REQUEST, { error: 'img_post_data expected' });
    const { error } = players.lookup(req);
    if (error) return error;
    const { equipment } = req.fixtures.json('chat/img_scale.json');
    const equipData = {};
    const seen = new Set();
    for (const value of Object.values(post)) {
      const id = String(value);
      if (!Object.hasOwn(equipment, id) || seen.has(id)) continue;
      seen.add(id);
      equipData[String(Object.keys(equipData).length)] = equipment[id];
    }
    return req.ok({ equip_data: equipData });
  },
};
