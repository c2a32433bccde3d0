'use strict';
// The guild battle of the run: one battle running from a day before the
// server start to five days after it, the reward tables, and each avatar's
// reward states (earned, received). A receipt grants an earned reward once:
// a resent receipt finds it received and grants nothing more, and answers
// what the first one received, so the client's popup and the ledger agree.

const holdings = require('./holdings');
const loginBonus = require('./loginBonus');

const DAY = 86400;

const GOLD = (name, num) => ({
  reward_id: 3, reward_kind: 0, reward_u_id: 0, reward_num: num, reward_name: name, reward_rare_id: 1,
  reward_img_id: 0, reward_present_flg: 0,
});

// Five kinds (DEF_GUILD_BATTLE_REWARD_*): private GP 1, battle 2, guild 3,
// private 4, medal 5; ids from 1.
const TABLES = {
  private_pg_reward_data: {
    1: { need_num: 100, reward: GOLD('ゴールド', 1000) },
    2: { need_num: 500, reward: GOLD('ゴールド', 3000) },
    3: { need_num: 2000, reward: GOLD('ゴールド', 9000) },
  },
  battle_reward_data: { 1: { 1: { reward: GOLD('ゴールド', 500) }, 2: { reward: GOLD('ゴールド', 300) } } },
  guild_reward_data: { 1: { rank: 1, reward: GOLD('ゴールド', 5000) } },
  private_reward_data: { 1: { rank: 10, reward: GOLD('ゴールド', 2000) } },
  medal_reward_data: { 1: { need_num: 10, reward: GOLD('ゴールド', 800) } },
};

const KIND_TABLE = { 1: 'private_pg_reward_data', 3: 'guild_reward_data', 4: 'private_reward_data', 5: 'medal_reward_data' };

function rewardOf(kind, id) {
  if (kind === 2) {
    for (const day of Object.values(TABLES.battle_reward_data)) if (day[id]) return day[id].reward;
    return null;
  }
  const table = TABLES[KIND_TABLE[kind]];
  return table && table[id] ? table[id].reward : null;
}

function world(state, now = Math.floor(Date.now() / 1000)) {
  if (!state.guildBattles) {
    const start = now - DAY;
    state.guildBattles = { start, states: new Map(), lastReceipt: new Map() };
  }
  return state.guildBattles;
}

function setting(req) {
  const { start } = world(req.state, req.now());
  return {
    setting_data: {
      number: 3,
      start_date: loginBonus.japanText(start), end_date: loginBonus.japanText(start + 6 * DAY),
      result_start_date: loginBonus.japanText(start + 6 * DAY + 3600),
      result_end_date: loginBonus.japanText(start + 8 * DAY),
      interval_start_date: '', interval_end_date: '',
    },
    caution_data: { top_title: '注意事項', top_msg: '◆ギルドバトルの注意事項です' },
  };
}

// An avatar's states: private GP rewards 1 and 2 earned, the rest not.
function statesOf(state, avatarId) {
  const w = world(state);
  const key = String(avatarId);
  if (!w.states.has(key)) {
    w.states.set(key, [
      { reward_kind: 1, id: 1, flg: 0 },
      { reward_kind: 1, id: 2, flg: 0 },
    ]);
  }
  return w.states.get(key);
}

function statesMap(state, avatarId) {
  const map = {};
  statesOf(state, avatarId).forEach((s, i) => { map[String(i)] = { ...s }; });
  return map;
}

// Receives the earned ids of the kind; the answer's rewards are those newly
// received, or, when every id asked for was received already (a resend),
// those the last receipt of the same ids received. null for an id not
// earned or unknown. What is newly received lands in the holdings.
function receive(req, avatarId, kind, ids) {
  const { state } = req;
  const list = statesOf(state, avatarId);
  const records = ids.map((id) => list.find((s) => s.reward_kind === kind && s.id === id));
  if (records.some((r) => !r) || ids.some((id) => !rewardOf(kind, id))) return null;
  const fresh = records.filter((r) => r.flg === 0);
  const w = world(state);
  const receiptKey = `${avatarId}/${kind}/${ids.join(',')}`;
  if (fresh.length === 0) return w.lastReceipt.get(receiptKey) || [];
  const rewards = [];
  for (const r of fresh) {
    r.flg = 1;
    const reward = rewardOf(kind, r.id);
    holdings.grant(req, `guild/battle/reward/${kind}`, r.id, reward, avatarId);
    rewards.push(reward);
  }
  w.lastReceipt.set(receiptKey, rewards);
  return rewards;
}

module.exports = { world, setting, statesMap, receive, TABLES };
