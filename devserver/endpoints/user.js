'use strict';
// "user/": showed_chat_warning records that the player has read the chat
// caution (the player must be known; the common flags are all it sends).
// The player's later user data says so ("displayed_chat_warning").
// user_option_setting takes the account's options, each a decimal text:
// "game_push_flg" and "info_push_flg" (0 or 1), "clothes_view" (one of the
// DEF_CLOTHES_THUM_VIEW_* constants), "game_push_recieve_start" and
// "game_push_recieve_end" (hours 0 to 24, the start not after the end). It
// keeps them on the player, answers the whole "user_setting", and the
// post-login download sends them from then on.

const players = require('../lib/players');

const DECIMAL = /^\d{1,3}$/;
const OPTIONS = ['game_push_flg', 'info_push_flg', 'clothes_view', 'game_push_recieve_start', 'game_push_recieve_end'];

function readOptions(req) {
  const general = req.fixtures.json('define/general.json');
  const views = [general.DEF_CLOTHES_THUM_VIEW_ALL, general.DEF_CLOTHES_THUM_VIEW_CLOTHES, general.DEF_CLOTHES_THUM_VIEW_SHOES];
  const values = {};
  for (const key of OPTIONS) {
    const text = req.params[key];
    if (typeof text !== 'string' || !DECIMAL.test(text)) return { error: `bad_${key}` };
    values[key] = Number(text);
  }
  if (values.game_push_flg > 1 || values.info_push_flg > 1) return { error: 'bad_push_flg' };
  if (!views.includes(values.clothes_view)) return { error: 'bad_clothes_view' };
  const { game_push_recieve_start: start, game_push_recieve_end: end } = values;
  if (start > 24 || end > 24 || start > end) return { error: 'bad_recieve_hours' };
  return { values };
}

module.exports = {
  'user/showed_chat_warning.php': (req) => {
    const { player, error } = players.lookup(req);
    if (error) return error;
    player.displayed_chat_warning = true;
    return req.ok({});
  },
  'user/user_option_setting.php': (req) => {
    const { values, error: bad } = readOptions(req);
    if (bad) return req.fail(req.codes.BAD_REQUEST, { error: bad });
    const { player, error } = players.lookup(req);
    if (error) return error;
    player.user_setting = { ...(player.user_setting || {}), ...values };
    return req.ok({ user_setting: players.userSetting(req, player) });
  },
};
