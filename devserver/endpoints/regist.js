'use strict';
// "regist/": the registration of a fresh device. regist_user makes a player
// (the device sends no own id, or 0); regist_avatar gives the player an avatar in
// "slot_id" (a decimal text of 1 .. 3); set_user_agent binds the player to
// a user agent: with "new_user_agent" empty, to the agent the request came
// with (the device had none stored), else, once the request's agent is the
// bound one, to the new one. The answer's "new_user_agent" is the agent now
// bound, which the device stores.

const players = require('../lib/players');

const SLOT = /^[1-3]$/;

module.exports = {
  'regist/regist_user.php': (req) => {
    if (req.ownId !== null && req.ownId !== '0') return req.fail(req.codes.BAD_REQUEST, { error: 'own_id_not_0' });
    const player = players.register(req);
    return req.ok({ own_id: player.own_id });
  },
  'regist/regist_avatar.php': (req) => {
    const slot = req.params.slot_id;
    if (typeof slot !== 'string' || !SLOT.test(slot)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_slot_id' });
    const { player, error } = players.lookup(req);
    if (error) return error;
    return req.ok({ avatar_id: players.addAvatar(req, player, slot) });
  },
  'regist/set_user_agent.php': (req) => {
    const next = req.params.new_user_agent;
    if (typeof next !== 'string') return req.fail(req.codes.BAD_REQUEST, { error: 'missing_new_user_agent' });
    const { player, error } = players.lookup(req);
    if (error) return error;
    player.user_agent = next === '' ? req.userAgent : next;
    return req.ok({ new_user_agent: player.user_agent });
  },
};
