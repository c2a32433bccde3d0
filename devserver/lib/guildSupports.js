'use strict';
// The guild support of the run: the catalogue (normal supports paid in
// guild coins, special ones in paid stones) and what each guild has bought
// today (the effects end at midnight, Japan time). A purchase is the
// guild's for the day: the same avatar's purchase sent again (a resend
// after a cut) is answered as the first one was and charges nothing more;
// another member's finds it active.

const stones = require('./stones');
const players = require('./players');

const NORMAL = 1;
const SPECIAL = 2;

const MASTER = [
  { guild_support_id: 1, img_id: 1, sort_id: 2, name: '火属性攻撃UP', detail: '火属性の攻撃力が上がる', effect_id: 1, param: 10, support_type: NORMAL, price: 50 },
  { guild_support_id: 2, img_id: 2, sort_id: 1, name: '水属性攻撃UP', detail: '水属性の攻撃力が上がる', effect_id: 2, param: 10, support_type: NORMAL, price: 500 },
  { guild_support_id: 3, img_id: 8, sort_id: 3, name: 'GC獲得UP', detail: '獲得GCが増える', effect_id: 8, param: 20, support_type: NORMAL, price: 80 },
  { guild_support_id: 4, img_id: 7, sort_id: 1, name: '経験値UP', detail: '獲得経験値が増える', effect_id: 7, param: 50, support_type: SPECIAL, price: 5 },
];

function masterMap() {
  const map = {};
  MASTER.forEach((m, i) => { map[String(i)] = { ...m }; });
  return map;
}

function japanDay(now) {
  return Math.floor((now + 9 * 3600) / 86400);
}

function world(state) {
  if (!state.guildSupports) state.guildSupports = { bought: new Map(), coins: new Map() };
  return state.guildSupports;
}

// The guild's purchases of today: support id -> { avatarId }.
function boughtToday(req, guild) {
  const w = world(req.state);
  const key = `${guild.guild_id}/${japanDay(req.now())}`;
  if (!w.bought.has(key)) w.bought.set(key, new Map());
  return w.bought.get(key);
}

function activeMap(req, guild) {
  const map = {};
  [...boughtToday(req, guild).keys()].forEach((id, i) => { map[String(i)] = { support_id: id }; });
  return map;
}

// The avatar's guild coins, first those of the guild download's fixture.
function coins(req, avatarId, base) {
  const w = world(req.state);
  const key = String(avatarId);
  if (!w.coins.has(key)) w.coins.set(key, Number(base) || 0);
  return w.coins.get(key);
}

// The guild coins the guild download's fixture gives every avatar at first.
function fixtureCoins(req) {
  return ((players.world(req).downloads['login/download_guild.php'] || {}).user_guild || {}).now_gc;
}

// Guild coins earned (a guild quest's result).
function addCoins(req, avatarId, amount) {
  world(req.state).coins.set(String(avatarId), coins(req, avatarId, fixtureCoins(req)) + amount);
}

// { ok: true } once bought (or bought before by the same avatar), else
// { error } with 'unknown', 'already' or 'short'.
function buy(req, guild, player, avatarId, id, baseCoins) {
  const support = MASTER.find((m) => m.guild_support_id === id);
  if (!support) return { error: 'unknown' };
  const bought = boughtToday(req, guild);
  if (bought.has(id)) return bought.get(id).avatarId === avatarId ? { ok: true, resent: true } : { error: 'already' };
  if (support.support_type === NORMAL) {
    const have = coins(req, avatarId, baseCoins);
    if (have < support.price) return { error: 'short' };
    world(req.state).coins.set(String(avatarId), have - support.price);
  } else {
    const wallet = stones.wallet(req, player, avatarId);
    if (wallet.give_point + wallet.purchase_point < support.price) return { error: 'short' };
    const fromFree = Math.min(wallet.give_point, support.price);
    wallet.give_point -= fromFree;
    wallet.purchase_point -= support.price - fromFree;
  }
  bought.set(id, { avatarId });
  return { ok: true };
}

module.exports = { NORMAL, SPECIAL, MASTER, masterMap, activeMap, coins, fixtureCoins, addCoins, buy, world };
