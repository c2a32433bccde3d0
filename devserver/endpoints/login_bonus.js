'use strict';
// "login_bonus/": the once-a-day check. The client posts only the common
// flags, with "last_login_update_flg" 1; the answer's "last_login_date" is
// the server's now in Japan time ("Y-m-d H:i:s"). Under --login-bonus the
// first check of each server day (Japan time, so time_offset turns the day)
// grants the day's bonus of fixtures/login_bonus/bonus.json and answers it
// as the common "login_bonus" field; a second check that day (a resend
// after a lost answer, another device) answers the same bonus and grants
// nothing. The avatar's ledger (lib/loginBonus.js) keeps the counts and
// every grant; the answer carries the avatar data the grant left.

const holdings = require('../lib/holdings');
const players = require('../lib/players');
const loginBonus = require('../lib/loginBonus');

const FLAGS = ['last_login_update_flg', 'not_ver_chk', 'not_mainte_chk'];

module.exports = {
  'login_bonus/login_bonus_check.php': (req) => players.withAvatar(req, () => {
    for (const flag of FLAGS) {
      if (req.params[flag] === undefined) return req.fail(req.codes.BAD_REQUEST, { error: `missing_${flag}` });
    }
    if (String(req.params.last_login_update_flg) !== '1') {
      return req.fail(req.codes.BAD_REQUEST, { error: 'last_login_update_flg_not_set' });
    }
    const now = req.now();
    const answer = { last_login_date: loginBonus.japanText(now) };
    if (req.app.options['login-bonus']) {
      const granted = loginBonus.grantToday(req, req.avatarId, now);
      if (granted) Object.assign(answer, { login_bonus: granted }, holdings.update(req));
    }
    return req.ok(answer);
  }),
};
