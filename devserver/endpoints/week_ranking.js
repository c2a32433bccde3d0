'use strict';
// "week_ranking/": the weekly ranking of fixtures/week_ranking/. Both
// endpoints take only the common flags and a known player's own avatar
// (else 14). get_ranking_top_data answers the ranking with the requester's
// ids and name in its own row and the theme's "limit" set to the end of the
// server's current week (Monday 00:00 Japan time), so the time offset turns
// the week; get_reward_list answers the reward brackets. Its other players
// are the world's (status/ answers their statuses and looks).

const players = require('../lib/players');
const profiles = require('../lib/profiles');
const equipWorld = require('../lib/equipWorld');

const FLAGS = ['last_login_update_flg', 'not_ver_chk', 'not_mainte_chk'];
const JAPAN_OFFSET = 9 * 3600;
const DAY = 86400;

function missingFlag(req) {
  const flag = FLAGS.find((f) => req.params[f] === undefined);
  return flag === undefined ? null : req.fail(req.codes.BAD_REQUEST, { error: `missing_${flag}` });
}

// The next Monday 00:00 in Japan after now (1970-01-01 was a Thursday).
function weekEnd(now) {
  const day = Math.floor((now + JAPAN_OFFSET) / DAY);
  const sinceMonday = (day + 3) % 7;
  return (day - sinceMonday + 7) * DAY - JAPAN_OFFSET;
}

module.exports = {
  'week_ranking/get_ranking_top_data.php': (req) => players.withAvatar(req, (player) => {
    const refused = missingFlag(req);
    if (refused) return refused;
    const { _comment, ...ranking } = players.fill(req.fixtures.json('week_ranking/ranking.json'), player, req.avatarId);
    const limit = weekEnd(req.now());
    ranking.theme_data = { ...ranking.theme_data, limit, start_date: limit - 7 * DAY, end_date: limit };
    // The own row under the avatar's own name.
    const own = profiles.avatarData(req, player, req.avatarId);
    if (own.name) ranking.my_rank_data = { ...ranking.my_rank_data, name: own.name };
    // Every row's player in its look, as its status shows it.
    const dress = (value) => {
      if (value === null || typeof value !== 'object') return;
      if (value.avatar_id !== undefined && value.own_id !== undefined) value.appear_data = equipWorld.lookOfRow(req, value);
      else Object.values(value).forEach(dress);
    };
    dress(ranking);
    return req.ok(ranking);
  }),
  'week_ranking/get_reward_list.php': (req) => players.withAvatar(req, () => {
    const refused = missingFlag(req);
    if (refused) return refused;
    const { _comment, ...rewards } = req.fixtures.json('week_ranking/rewards.json');
    return req.ok(rewards);
  }),
};
