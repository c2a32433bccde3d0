'use strict';
// The friend exchange of the run (fixtures/friend/trade.json): one period of
// stages, each avatar's progress (the stage, the coins put into it, how many
// stages it completed), the friend coins of the avatar's profile
// ("friend_pt"). An investment spends the coins; reaching the stage's goal
// grants the stage's reward once (the ledger and the holdings of
// lib/holdings.js) and starts the next stage, after the last one the first
// again ("reset_flg").
//
// An investment carries "investment_before" and "investment_max_before", the
// stage's investment and goal as the client knew them: the same request
// again after a lost answer is answered as it was and spends nothing. The
// exchange tutorial's request ("flg_id": its first or second key, 0 when
// skipped) grants once per key: a key already done is answered as it was.

const players = require('./players');
const profiles = require('./profiles');
const holdings = require('./holdings');
const { progressOf } = require('./tutorialProgress');

const isDecimal = (v) => typeof v === 'string' && /^\d{1,10}$/.test(v);
const japanSeconds = (text) => Date.parse(`${text.replace(' ', 'T')}+09:00`) / 1000;

function fixture(req) { return req.fixtures.json('friend/trade.json'); }

function state(req) {
  if (!req.state.friendTrades) req.state.friendTrades = { progress: new Map(), last: new Map(), tutorial: new Map() };
  return req.state.friendTrades;
}

function progressFor(req, avatarId) {
  const all = state(req).progress;
  if (!all.has(avatarId)) all.set(avatarId, { stage: 0, investment: 0, done: 0 });
  return all.get(avatarId);
}

const stages = (req) => Object.keys(fixture(req).setting_data.investment_data).length;
const goalOf = (req, stage) => fixture(req).setting_data.investment_data[String(stage)];

// The stage's reward: its candidates in turn, by the stages completed.
function rewardOf(req, p) {
  const candidates = Object.values(fixture(req).setting_data.reward_data[String(p.stage)] || {});
  return candidates.length === 0 ? {} : candidates[p.done % candidates.length];
}

function userFriendTrade(req, avatarId) {
  const p = progressFor(req, avatarId);
  return {
    setting_key: fixture(req).setting_key, investment: p.investment, investment_max: goalOf(req, p.stage),
    reward: rewardOf(req, p),
  };
}

const coinsOf = (req, player, avatarId) => Number(profiles.avatarData(req, player, avatarId).friend_pt) || 0;
const setCoins = (req, avatarId, coins) => profiles.setAvatar(req, avatarId, { friend_pt: coins });

// Puts the amount into the avatar's stage: { reward, reset } when it
// completed the stage, else { reward: {} }.
function put(req, avatarId, amount) {
  const p = progressFor(req, avatarId);
  p.investment += amount;
  if (p.investment < goalOf(req, p.stage)) return { reward: {}, reset: false };
  const reward = rewardOf(req, p);
  holdings.grant(req, 'friend/investment', p.done, reward, avatarId);
  p.done += 1;
  p.investment = 0;
  p.stage = (p.stage + 1) % stages(req);
  return { reward, reset: p.stage === 0 };
}

function periodOver(req) {
  const { end_date: end } = fixture(req).setting_data;
  return end !== '' && req.now() > japanSeconds(end);
}

function invest(req, player) {
  const { investment, investment_before: before, investment_max_before: maxBefore } = req.params;
  const stated = [before, maxBefore].filter((v) => v !== undefined);
  if (!isDecimal(investment) || Number(investment) < 1 || !stated.every(isDecimal)) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_investment_params' });
  }
  const avatarId = String(req.avatarId);
  const key = `${investment}:${before}:${maxBefore}`;
  const last = state(req).last.get(avatarId);
  if (stated.length > 0 && last && last.key === key) return req.ok(last.answer);
  if (periodOver(req)) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PERIOD_END);
  const p = progressFor(req, avatarId);
  const amount = Number(investment);
  const coins = coinsOf(req, player, avatarId);
  if (amount > goalOf(req, p.stage) - p.investment) return req.fail(req.codes.BAD_REQUEST, { error: 'above_the_goal' });
  if (amount > coins) return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_coins' });
  setCoins(req, avatarId, coins - amount);
  const { reward, reset } = put(req, avatarId, amount);
  const answer = {
    user_friend_trade_data: userFriendTrade(req, avatarId),
    result_data: { reward_data: reward, reset_flg: reset ? 1 : 0 },
    avatar_data: profiles.avatarData(req, player, avatarId),
  };
  state(req).last.set(avatarId, { key, answer });
  return req.ok(answer);
}

// What the tutorial's key grants: the first key (and a skip) the tutorial's
// coins (once: a skip after the first key gives none), the second the
// tutorial's investment of them.
function tutorial(req, player) {
  const { flg_id: flag } = req.params;
  const general = req.fixtures.json('define/general.json');
  const first = general.DEF_TUTORIAL_EACH_FRIEND_TRADE1;
  const second = general.DEF_TUTORIAL_EACH_FRIEND_TRADE2;
  if (!isDecimal(flag) || ![0, first, second].includes(Number(flag))) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_flg_id' });
  }
  const avatarId = String(req.avatarId);
  const answered = state(req).tutorial;
  const once = `${avatarId}:${flag}`;
  if (answered.has(once)) return req.ok(answered.get(once));
  const f = fixture(req);
  const progress = progressOf(req);
  const rewards = [];
  const bits = Number(flag) === 0 ? first | second : Number(flag);
  const coinsDone = (progress.tutorial_each_flg & first) !== 0;
  if (Number(flag) !== second && !coinsDone) {
    setCoins(req, avatarId, coinsOf(req, player, avatarId) + f.tutorial_coins);
    rewards.push({ reward_id: general.DEF_REWARD_KIND_FRIEND_POINT, reward_kind: 0, reward_u_id: 0,
      reward_num: f.tutorial_coins, reward_name: `${f.tutorial_coins}フレンドコイン`, reward_rare_id: 1,
      reward_img_id: 0, reward_present_flg: 0 });
  } else if (Number(flag) === second) {
    const p = progressFor(req, avatarId);
    const amount = Math.min(f.tutorial_investment, coinsOf(req, player, avatarId), goalOf(req, p.stage) - p.investment);
    setCoins(req, avatarId, coinsOf(req, player, avatarId) - amount);
    const { reward } = put(req, avatarId, amount);
    if (reward.reward_id) rewards.push(reward);
  }
  progress.tutorial_each_flg = ((progress.tutorial_each_flg | bits) >>> 0);
  const answer = {
    user_avatar_tutorial: { ...progress },
    user_friend_trade_data: userFriendTrade(req, avatarId),
    avatar_data: profiles.avatarData(req, player, avatarId),
    reward_data: Object.fromEntries(rewards.map((r, i) => [String(i), r])),
  };
  answered.set(once, answer);
  return req.ok(answer);
}

const endpoints = {
  'friend/download_trade.php': (req) => players.withAvatar(req, () => req.ok({
    setting_data: fixture(req).setting_data, user_friend_trade_data: userFriendTrade(req, String(req.avatarId)),
  })),
  'friend/investment.php': (req) => players.withAvatar(req, (player) => invest(req, player)),
  'friend/tutorial_conf.php': (req) => players.withAvatar(req, (player) => tutorial(req, player)),
};

module.exports = { endpoints };
