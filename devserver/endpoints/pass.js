'use strict';
// "pass/": the account-transfer password. change_pass takes "pass" (a text)
// for the player and avatar of the request, keeps it for the transfer
// ("migration/") and answers the avatar's data with it. The stand-in's rules:
// fewer than 4 characters is PASS_INPUT_NOT_ENOUGH, a character other than
// a letter or a digit PASS_INPUT_OTHER, more than 16 PASS_INPUT_ALL.

const players = require('../lib/players');
const profiles = require('../lib/profiles');

module.exports = {
  'pass/change_pass.php': (req) => {
    const { pass } = req.params;
    if (typeof pass !== 'string') return req.fail(req.codes.BAD_REQUEST, { error: 'missing_pass' });
    const { player, error } = players.lookup(req);
    if (error) return error;
    const record = req.codes.record;
    if (pass.length < 4) return req.fail(record.DEF_RETURN_CODE_ERROR_PASS_INPUT_NOT_ENOUGH, {});
    if (!/^[A-Za-z0-9]*$/.test(pass)) return req.fail(record.DEF_RETURN_CODE_ERROR_PASS_INPUT_OTHER, {});
    if (pass.length > 16) return req.fail(record.DEF_RETURN_CODE_ERROR_PASS_INPUT_ALL, {});
    player.pass = pass;
    const user = players.world(req).downloads['login/download_user.php'] || {};
    // The avatar data as every other answer holds it (wallet, changes, points).
    const avatar = profiles.ownAvatarData(req)
      || players.ownAvatarData(req, req.avatarId, players.fill(user.avatar_data || {}, player, req.avatarId || '0'));
    return req.ok({ avatar_data: { ...avatar, pass } });
  },
};
