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
// user_guild_push_setting takes "guild_push_state" (a bit for each of the
// DEF_GUILD_PUSH_ITEM_* items, item v at bit v - 1) and
// "guild_chat_recieve_cycle" (one of DEF_PUSH_RECIEVE_CYCLE1 to 6), decimal
// texts; it keeps and answers them as user_option_setting does.
// user_partner_push_setting the same with "partner_push_state" (the
// DEF_PARTNER_PUSH_ITEM_* items) and "partner_chat_recieve_cycle".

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

// The "<kind>_push_state" (a bit of the items' constants only) and the
// "<kind>_chat_recieve_cycle" (one of the six cycles), kept on the player.
function pushSetting(req, kind, itemKeys) {
  const general = req.fixtures.json('define/general.json');
  const state = req.params[`${kind}_push_state`];
  const cycle = req.params[`${kind}_chat_recieve_cycle`];
  const mask = itemKeys.reduce((m, key) => m | (1 << (general[key] - 1)), 0);
  const cycles = [1, 2, 3, 4, 5, 6].map((i) => general[`DEF_PUSH_RECIEVE_CYCLE${i}`]);
  if (typeof state !== 'string' || !/^\d{1,10}$/.test(state) || (Number(state) & ~mask) !== 0
    || Number(state) > mask) {
    return req.fail(req.codes.BAD_REQUEST, { error: `bad_${kind}_push_state` });
  }
  if (typeof cycle !== 'string' || !/^\d{1,10}$/.test(cycle) || !cycles.includes(Number(cycle))) {
    return req.fail(req.codes.BAD_REQUEST, { error: `bad_${kind}_chat_recieve_cycle` });
  }
  const { player, error } = players.lookup(req);
  if (error) return error;
  player.user_setting = {
    ...(player.user_setting || {}), [`${kind}_push_state`]: Number(state), [`${kind}_chat_recieve_cycle`]: Number(cycle),
  };
  return req.ok({ user_setting: players.userSetting(req, player) });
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
  'user/user_guild_push_setting.php': (req) => pushSetting(req, 'guild', ['DEF_GUILD_PUSH_ITEM_CHAT',
    'DEF_GUILD_PUSH_ITEM_NORMAL_SUPPORT', 'DEF_GUILD_PUSH_ITEM_SPECIAL_SUPPORT']),
  'user/user_partner_push_setting.php': (req) => pushSetting(req, 'partner', ['DEF_PARTNER_PUSH_ITEM_CHAT',
    'DEF_PARTNER_PUSH_ITEM_TEASER', 'DEF_PARTNER_PUSH_ITEM_PRESENT', 'DEF_PARTNER_PUSH_ITEM_GUARDIAN_SCOUT']),
};
