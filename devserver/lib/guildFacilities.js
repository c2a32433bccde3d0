'use strict';
// The guild facilities of the run: four facilities (ids 1 to 4) per guild,
// each at a level with the guild coins invested in it in total. A level is
// left once its row's total is reached; the last row's total is 0. Each
// facility level raised raises the guild's level by one, and every second
// guild level five more members fit. An investment spends the avatar's
// guild coins (lib/guildSupports.js keeps them) and never beyond what the
// level still needs.

const guildSupports = require('./guildSupports');

const FACILITIES = [
  { id: 1, key: 'gym' },
  { id: 2, key: 'cafe' },
  { id: 3, key: 'training' },
  { id: 4, key: 'spiritual' },
];
// lv, the total at which it is left (0: the last level), the effect in
// thousandths of a percent.
const ROWS = [
  { lv: 1, exp: 100, param: 1000 },
  { lv: 2, exp: 300, param: 2500 },
  { lv: 3, exp: 0, param: 4000 },
];
const ICON_LEVELS = [1, 2, 3];

function world(state) {
  if (!state.guildFacilities) state.guildFacilities = new Map();
  return state.guildFacilities;
}

function of(req, guild) {
  const all = world(req.state);
  const key = String(guild.guild_id);
  if (!all.has(key)) {
    all.set(key, new Map(FACILITIES.map((f) => [f.id, { lv: 1, gc: 0 }])));
  }
  return all.get(key);
}

function dataMap(req, guild) {
  const map = {};
  for (const f of FACILITIES) {
    const now = of(req, guild).get(f.id);
    map[`${f.key}_lv`] = now.lv;
    map[`${f.key}_gc`] = now.gc;
  }
  return map;
}

function expMap() {
  const map = {};
  for (const f of FACILITIES) {
    const rows = {};
    ROWS.forEach((r, i) => { rows[String(i)] = { ...r }; });
    map[String(f.id)] = rows;
  }
  return map;
}

function imageMap() {
  const map = {};
  for (const f of FACILITIES) {
    const levels = {};
    ICON_LEVELS.forEach((lv, i) => { levels[String(i)] = lv; });
    map[String(f.id)] = levels;
  }
  return map;
}

// { ok: true, raised } or { error } with 'unknown', 'last', 'over' or 'short'.
function invest(req, guild, avatarId, id, amount, baseCoins) {
  if (!FACILITIES.some((f) => f.id === id)) return { error: 'unknown' };
  const now = of(req, guild).get(id);
  const row = ROWS.find((r) => r.lv === now.lv);
  if (!row || row.exp === 0) return { error: 'last' };
  if (amount < 1 || amount > row.exp - now.gc) return { error: 'over' };
  const have = guildSupports.coins(req, avatarId, baseCoins);
  if (have < amount) return { error: 'short' };
  guildSupports.world(req.state).coins.set(String(avatarId), have - amount);
  now.gc += amount;
  let raised = 0;
  for (let r = ROWS.find((x) => x.lv === now.lv); r && r.exp !== 0 && now.gc >= r.exp; r = ROWS.find((x) => x.lv === now.lv)) {
    now.lv += 1;
    raised += 1;
  }
  if (raised > 0) {
    guild.guild_lv = (Number(guild.guild_lv) || 1) + raised;
    guild.guild_member_max = 20 + 5 * Math.floor((guild.guild_lv - 1) / 2);
  }
  return { ok: true, raised };
}

module.exports = { FACILITIES, ROWS, dataMap, expMap, imageMap, invest, world };
