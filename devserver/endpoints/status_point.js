'use strict';
// "status_point/": the distribution of the avatar's status points over its
// four costs. The four added points are decimals whose sum may not exceed
// the points left (the avatar's "status_point", 10 until spent); the
// answer's "avatar_data" holds the new costs and what is left.

const players = require('../lib/players');
const profiles = require('../lib/profiles');

const KEYS = [
  ['weapon_point', 'weapon_cost'], ['clothes_point', 'clothes_cost'], ['acc_point', 'accessory_cost'],
  ['patron_point', 'patron'],
];
const START_POINTS = 10;

module.exports = {
  'status_point/status_point_update.php': (req) => players.withAvatar(req, (player) => {
    const added = [];
    for (const [member] of KEYS) {
      const value = req.params[member];
      if (typeof value !== 'string' || !/^\d{1,6}$/.test(value)) {
        return req.fail(req.codes.BAD_REQUEST, { error: `bad_${member}` });
      }
      added.push(Number(value));
    }
    const data = profiles.avatarData(req, player, req.avatarId);
    const left = data.status_point === undefined ? START_POINTS : Number(data.status_point);
    const sum = added.reduce((a, b) => a + b, 0);
    if (sum > left) return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_status_point' });
    const fields = { status_point: left - sum };
    KEYS.forEach(([, field], i) => { fields[field] = (Number(data[field]) || 0) + added[i]; });
    profiles.setAvatar(req, req.avatarId, fields);
    return req.ok({ avatar_data: profiles.avatarData(req, player, req.avatarId) });
  }),
};
