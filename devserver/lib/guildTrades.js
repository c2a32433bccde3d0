'use strict';
// The guild exchange of the run: the catalogue (a limited entry open from a
// day before the server start for thirty days, an equipment entry of stock
// 3, an item entry without a stock) and each avatar's exchange counters. A
// trade spends the guild coins (lib/guildSupports.js keeps them) and grants
// its reward once per request; the protocol carries no token that tells a
// resend from a second trade, so the client never sends a second one while
// the first is unanswered.

const holdings = require('./holdings');
const guildSupports = require('./guildSupports');
const loginBonus = require('./loginBonus');

const LIMIT = 3;
const EQUIP = 1;
const ITEM = 2;
const DAY = 86400;

const GOLD = (name, num) => ({
  reward_id: 3, reward_kind: 0, reward_u_id: 0, reward_num: num, reward_name: name, reward_rare_id: 1,
  reward_img_id: 0, reward_present_flg: 0,
});

function world(state, now) {
  if (!state.guildTrades) state.guildTrades = { start: now - DAY, counts: new Map() };
  return state.guildTrades;
}

function entries(state, now) {
  const { start } = world(state, now);
  return [
    { guild_trade_id: 1, sort_id: 1, trade_kind: LIMIT, reward_data: GOLD('限定ゴールド', 3000), stock: 1, price: 30,
      start_date: loginBonus.japanText(start), end_date: loginBonus.japanText(start + 30 * DAY) },
    { guild_trade_id: 2, sort_id: 1, trade_kind: EQUIP, reward_data: GOLD('装備ゴールド', 1000), stock: 3, price: 10,
      start_date: '', end_date: '' },
    { guild_trade_id: 3, sort_id: 1, trade_kind: ITEM, reward_data: GOLD('アイテムゴールド', 500), stock: 0, price: 5,
      start_date: '', end_date: '' },
  ];
}

function masterMap(state, now) {
  const map = {};
  entries(state, now).forEach((e, i) => { map[String(i)] = e; });
  return map;
}

function countsOf(state, now, avatarId) {
  const w = world(state, now);
  const key = String(avatarId);
  if (!w.counts.has(key)) w.counts.set(key, new Map());
  return w.counts.get(key);
}

function countsMap(state, now, avatarId) {
  const map = {};
  [...countsOf(state, now, avatarId).entries()].forEach(([id, cnt], i) => {
    const entry = entries(state, now).find((e) => e.guild_trade_id === id);
    map[String(i)] = { trade_kind: entry.trade_kind, id, cnt };
  });
  return map;
}

function open(entry, now) {
  if (entry.start_date === '' && entry.end_date === '') return true;
  const start = Date.parse(`${entry.start_date.replace(' ', 'T')}+09:00`) / 1000;
  const end = Date.parse(`${entry.end_date.replace(' ', 'T')}+09:00`) / 1000;
  return start <= now && now <= end;
}

// { reward } once traded, else { error }: 'unknown', 'period', 'stock' or 'short'.
function trade(req, avatarId, id, baseCoins) {
  const now = req.now();
  const entry = entries(req.state, now).find((e) => e.guild_trade_id === id);
  if (!entry) return { error: 'unknown' };
  if (!open(entry, now)) return { error: 'period' };
  const counts = countsOf(req.state, now, avatarId);
  const count = counts.get(id) || 0;
  if (entry.stock !== 0 && count >= entry.stock) return { error: 'stock' };
  const have = guildSupports.coins(req, avatarId, baseCoins);
  if (have < entry.price) return { error: 'short' };
  guildSupports.world(req.state).coins.set(String(avatarId), have - entry.price);
  counts.set(id, count + 1);
  holdings.grant(req, 'guild/entry/trade', id, entry.reward_data, avatarId);
  return { reward: entry.reward_data };
}

module.exports = { LIMIT, EQUIP, ITEM, masterMap, countsMap, trade };
