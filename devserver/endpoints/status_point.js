'use strict';
// "status_point/": the distribution of the avatar's status points over its
// four costs. The four added points are decimals whose sum may not exceed
// the points left (the avatar's "status_pt", lib/profiles.js); the answer's
// "avatar_data" holds the new costs and what is left under the keys the
// client reads ("status_pt", "weapon_cost", "clothes_cost", "acc_cost",
// "patron"), and the same under the world's older names ("status_point",
// "accessory_cost"), so a spent point is never offered again.

const players = require('../lib/players');
const profiles = require('../lib/profiles');

const KEYS = [
  ['weapon_point', ['weapon_cost']], ['clothes_point', ['clothes_cost']],
  ['acc_point', ['acc_cost', 'accessory_cost']], ['patron_point', ['patron']],
];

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
    const left = profiles.statusPointsLeft(req, data);
    const sum = added.reduce((a, b) => a + b, 0);
    if (sum > left) return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_status_point' });
    const fields = { status_pt: left - sum, status_point: left - sum };
    KEYS.forEach(([, names], i) => {
      const value = (profiles.firstNumber(data, names) || 0) + added[i];
      for (const name of names) fields[name] = value;
    });
    profiles.setAvatar(req, req.avatarId, fields);
    return req.ok({ avatar_data: profiles.avatarData(req, player, req.avatarId) });
  }),
};
