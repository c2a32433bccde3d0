'use strict';
// The avatars' equipment in this run: the owned items, what each avatar
// wears, the warehouse, the saved sets and their bought slots, seeded from
// the login's equipment download (fixtures/login/world.json) the first time
// an avatar's equipment is asked for. The "equip/" requests change it and
// the login download shows it, so a change is still there after a new
// login.
//
// Rules of the stand-in: an avatar wears slots 1 .. DEF_MAX_EQUIP_SLOT of
// the weapon, clothes and accessory kinds; the main weapon and the main
// clothes cannot be taken off; a sub weapon is of the main weapon's kind
// (changing the main weapon's kind takes the other sub weapons off). A set
// slot is bought for its price in paid stones, free ones first; a purchase
// names the slot it buys, so one resent after a lost answer is answered as
// done and charged nothing.

const players = require('./players');
const profiles = require('./profiles');
const shop = require('./shop');
const stones = require('./stones');

const KINDS = { weapon: 1, clothes: 2, accessory: 3 };
const SET_SLOTS = 5;
const SET_KEYS = { 1: 'weapon_u_id_', 2: 'clothes_u_id_', 3: 'acc_u_id_' };

function general(req) {
  return req.fixtures.json('define/general.json');
}

function download(req, player) {
  return players.fill(players.world(req).downloads['login/download_equip.php'] || {}, player, req.avatarId);
}

function table(state) {
  if (!state.equipWorld) state.equipWorld = new Map();
  return state.equipWorld;
}

// The avatar's equipment, seeded on first use.
function of(req, player) {
  const worlds = table(req.state);
  const key = String(req.avatarId);
  if (!worlds.has(key)) {
    const d = download(req, player);
    const owned = new Map();
    for (const item of Object.values(d.user_equipment || {})) owned.set(Number(item.u_id), { ...item });
    const worn = new Map();
    for (const entry of Object.values(d.avatar_equip_data || {})) {
      worn.set(`${entry.equip_kind}:${entry.slot_id}`, Number(entry.equip_u_id));
    }
    const deposit = new Map();
    for (const [slot, items] of Object.entries(d.user_equipment_deposit || {})) {
      const rows = new Map();
      for (const item of Object.values(items || {})) rows.set(Number(item.u_id), { ...item });
      deposit.set(Number(slot), rows);
    }
    const save = d.avatar_equip_save || {};
    const sets = new Map();
    for (const entry of Object.values(save.equip_save_data || {})) sets.set(Number(entry.slot_id), { ...entry });
    const prices = new Map();
    for (const [slot, price] of Object.entries(save.add_save_slot_data || {})) prices.set(Number(slot), Number(price));
    // Card placements by "card:line" (a line held is unlocked), five uids each.
    const stamps = new Map();
    for (const row of Object.values(d.user_stamp || {})) {
      const cells = [1, 2, 3, 4, 5].map((cell) => Number(row[`slot_u_id_${cell}`]) || 0);
      stamps.set(`${Number(row.stamp_card_id)}:${Number(row.line)}`, cells);
    }
    worlds.set(key, { owned, worn, deposit, sets, prices, stamps });
  }
  return worlds.get(key);
}

function wornUid(world, kind, slot) {
  return world.worn.get(`${kind}:${slot}`) || 0;
}

function setWorn(world, kind, slot, uid) {
  world.worn.set(`${kind}:${slot}`, uid);
}

function wornSlotOf(world, uid) {
  for (const [key, worn] of world.worn) if (worn === uid) return key.split(':').map(Number);
  return null;
}

// Every slot of the three kinds is open in the stand-in: an empty one is
// an entry of uid 0.
function avatarEquipData(req, world) {
  const out = {};
  let i = 0;
  for (const kind of Object.values(KINDS)) {
    for (let slot = 1; slot <= general(req).DEF_MAX_EQUIP_SLOT; slot += 1) {
      out[String(i)] = { equip_kind: kind, slot_id: slot, equip_u_id: wornUid(world, kind, slot) };
      i += 1;
    }
  }
  return out;
}

function ownedRows(world) {
  const out = {};
  [...world.owned.values()].forEach((item, i) => { out[String(i)] = item; });
  return out;
}

function depositRows(world) {
  const out = {};
  for (const [slot, rows] of world.deposit) {
    const items = {};
    [...rows.values()].forEach((item, i) => { items[String(i)] = item; });
    out[String(slot)] = items;
  }
  return out;
}

function equipSave(world) {
  const data = {};
  [...world.sets.keys()].sort((a, b) => a - b).forEach((slot, i) => { data[String(i)] = world.sets.get(slot); });
  const prices = {};
  for (const [slot, price] of [...world.prices].sort((a, b) => a[0] - b[0])) prices[String(slot)] = price;
  return { add_save_slot_data: prices, equip_save_data: data };
}

function stampRows(world) {
  const out = {};
  [...world.stamps].forEach(([key, cells], i) => {
    const [card, line] = key.split(':').map(Number);
    const row = { stamp_card_id: card, line };
    cells.forEach((uid, cell) => { row[`slot_u_id_${cell + 1}`] = uid; });
    out[String(i)] = row;
  });
  return out;
}

// The base appearance with the main weapon's and main clothes' pictures.
function appearance(req, world) {
  const base = { ...((players.world(req).downloads['login/download_user.php'] || {}).avatar_appearance || {}) };
  const main = general(req).DEF_EQUIPMENT_MAIN_SLOT;
  const weapon = world.owned.get(wornUid(world, KINDS.weapon, main));
  const clothes = world.owned.get(wornUid(world, KINDS.clothes, main));
  if (weapon) base.weapon = weapon.img_id;
  if (clothes) {
    base.clothes = clothes.img_id;
    base.shoes = clothes.img_id;
  }
  return base;
}

// The look others see of an avatar: its owner's equipment world's, or the
// base look for an avatar no player of the world holds.
function appearanceOf(req, ownId, avatarId) {
  const player = players.world(req).players.get(String(ownId));
  const as = { state: req.state, fixtures: req.fixtures, app: req.app, ownId: String(ownId), avatarId: String(avatarId) };
  if (!player || !players.avatarOf(player, as.avatarId)) {
    return { ...((players.world(req).downloads['login/download_user.php'] || {}).avatar_appearance || {}) };
  }
  return appearance(as, of(as, player));
}

// A worn item's stats: "atk" and "def" with their awakening, hp and sp the
// awakening's alone. A row without "base_atk" holds the awakened totals.
function itemStats(item) {
  const n = (key) => Number(item[key]) || 0;
  const folded = item.base_atk === undefined && item.awaking_atk !== undefined;
  return {
    atk: n('atk') + (folded ? 0 : n('awaking_atk')), def: n('def') + (folded ? 0 : n('awaking_def')),
    hp: n('awaking_hp'), sp: n('awaking_sp'),
  };
}

// An avatar's status totals as its own status reckons them: its record's hp
// and sp and every worn weapon, clothes and accessory, a sub slot's stat cut
// to DEF_EQUIPMENT_SUB_CORRECTION percent (never below 1 of a stat it has).
// Null for an avatar no player of the world holds.
function equippedTotals(req, avatarId) {
  const player = players.ownerOf(req, String(avatarId));
  if (!player) return null;
  const as = { state: req.state, fixtures: req.fixtures, app: req.app, ownId: String(player.own_id), avatarId: String(avatarId) };
  const g = general(req);
  const data = profiles.avatarData(as, player, as.avatarId);
  const totals = { hp: Number(data.hp) || 0, sp: Number(data.sp) || 0, atk: 0, def: 0 };
  const sub = (stat) => (stat <= 0 ? stat : Math.max(1, Math.floor((stat * g.DEF_EQUIPMENT_SUB_CORRECTION) / 100)));
  const world = of(as, player);
  for (const [key, uid] of world.worn) {
    const [kind, slot] = key.split(':').map(Number);
    const item = world.owned.get(uid);
    if (!item || !Object.values(KINDS).includes(kind)) continue;
    for (const [stat, value] of Object.entries(itemStats(item))) {
      totals[stat] += slot === g.DEF_EQUIPMENT_MAIN_SLOT ? value : sub(value);
    }
  }
  return { ...totals, total: totals.hp + totals.sp + totals.atk + totals.def };
}

// The look of a row that names a player (the rankings' rows): its own when
// it has one, else its player's as appearanceOf gives it.
function lookOfRow(req, row) {
  const own = row.appear_data;
  if (own && typeof own === 'object' && Object.keys(own).length > 0) return own;
  return appearanceOf(req, row.own_id, row.avatar_id);
}

// The outfit's nineteen slots in their order; 2, 6 and 18 hold values (hair
// colour, skin, head accessories hidden), the others items.
const OUTFIT_KEYS = ['hair_front', 'hair_back', 'hair_color', 'eyebrow', 'eye', 'mouth', 'skin', 'weapon',
  'clothes', 'shoes', 'body_acc', 'body_acc_second', 'skin_acc', 'skin_acc_second', 'face_acc', 'face_acc_second',
  'head_acc', 'head_acc_second', 'head_acc_off'];
const OUTFIT_VALUES = [2, 6, 18];

// Each avatar's outfit of the run: the look of each slot and the uid of the
// item behind it, seeded from the login's user download. A weapon, clothes
// or shoes slot the seed leaves empty wears what the avatar wears in its
// main slots (the clothes are the shoes too), as the base look shows it.
function outfitState(req) {
  if (!req.state.avatarOutfits) req.state.avatarOutfits = new Map();
  if (!req.state.avatarOutfits.has(req.avatarId)) {
    const seed = (players.world(req).downloads['login/download_user.php'] || {}).avatar_appearance_foppery || {};
    const uids = String(seed.u_id_list || '').split(':').map((v) => Number(v) || 0);
    const state = {
      look: OUTFIT_KEYS.map((key) => Number(seed[key]) || 0),
      uids: OUTFIT_KEYS.map((_, i) => uids[i] || 0),
    };
    const player = players.ownerOf(req, String(req.avatarId));
    if (player) {
      const world = of(req, player);
      const main = general(req).DEF_EQUIPMENT_MAIN_SLOT;
      const wear = (key, kind) => {
        const i = OUTFIT_KEYS.indexOf(key);
        const uid = wornUid(world, kind, main);
        const item = world.owned.get(uid);
        if (state.uids[i] !== 0 || state.look[i] !== 0 || !item) return;
        state.look[i] = Number(item.img_id) || 0;
        state.uids[i] = uid;
      };
      wear('weapon', KINDS.weapon);
      wear('clothes', KINDS.clothes);
      wear('shoes', KINDS.clothes);
    }
    req.state.avatarOutfits.set(req.avatarId, state);
  }
  return req.state.avatarOutfits.get(req.avatarId);
}

// Puts the outfit on: each slot a value, an owned uid or, by the rule of the
// caller, 0 or -1; keep(i, value) tells a slot to stay as it is.
function wearOutfit(req, world, values, keep) {
  const state = outfitState(req);
  values.forEach((value, i) => {
    if (keep(i, value)) return;
    if (OUTFIT_VALUES.includes(i)) {
      state.look[i] = value;
      return;
    }
    const item = value > 0 ? world.owned.get(value) : null;
    state.look[i] = item ? Number(item.img_id) || 0 : 0;
    state.uids[i] = item ? value : 0;
  });
}

function outfit(req) {
  const state = outfitState(req);
  const out = {};
  OUTFIT_KEYS.forEach((key, i) => { out[key] = state.look[i]; });
  out.u_id_list = state.uids.join(':');
  return out;
}

// Each avatar's saved outfits of the run, seeded from the login's user
// download: the owned slots (slot map with "u_id_list") and the prices of
// the slots for sale, bought lowest first.
function emptyOutfit(slot) {
  const out = { slot_id: slot, name: '', u_id_list: OUTFIT_KEYS.map(() => 0).join(':') };
  for (const key of OUTFIT_KEYS) out[key] = 0;
  return out;
}

function outfitsOf(req, player, world) {
  if (!world.outfits) {
    const user = players.fill(players.world(req).downloads['login/download_user.php'] || {}, player, req.avatarId);
    const save = user.avatar_foppery_save || {};
    world.outfits = new Map();
    for (const entry of Object.values(save.foppery_save_data || {})) {
      world.outfits.set(Number(entry.slot_id), { ...emptyOutfit(Number(entry.slot_id)), ...entry });
    }
    world.outfitPrices = new Map();
    for (const [slot, price] of Object.entries(save.add_save_slot_data || {})) world.outfitPrices.set(Number(slot), Number(price));
  }
  return world.outfits;
}

function outfitSave(world) {
  const data = {};
  [...world.outfits.keys()].sort((a, b) => a - b).forEach((slot, i) => { data[String(i)] = world.outfits.get(slot); });
  const prices = {};
  for (const [slot, price] of [...world.outfitPrices].sort((a, b) => a[0] - b[0])) prices[String(slot)] = price;
  return { foppery_save_data: data, add_save_slot_data: prices };
}

// The answer section of the avatar's saved outfits.
function savedOutfits(req, player, world) {
  outfitsOf(req, player, world);
  return outfitSave(world);
}

function avatarData(req, player) {
  return profiles.avatarData(req, player, req.avatarId);
}

function wornAnswer(req, player, world) {
  return {
    avatar_appearance: appearance(req, world),
    avatar_appearance_foppery: outfit(req),
    avatar_equip_data: avatarEquipData(req, world),
    avatar_data: avatarData(req, player),
  };
}

// The login download's members with this run's changes laid over them.
function overlayDownload(req, player, members) {
  const world = of(req, player);
  const out = { ...members, avatar_equip_data: avatarEquipData(req, world), avatar_equip_save: equipSave(world) };
  if ('user_equipment' in members) out.user_equipment = ownedRows(world);
  if ('user_stamp' in members) out.user_stamp = stampRows(world);
  if ('user_equipment_deposit' in members) out.user_equipment_deposit = depositRows(world);
  // The storages are the shop's (lib/shop.js), which also opens and widens them.
  if ('equipment_repository' in members) out.equipment_repository = shop.repositoryAnswer(req);
  return out;
}

// The level an item's experience reaches on its table (each entry the
// experience that leaves that level), never below its level nor above its cap.
function levelOf(req, item, exp) {
  const tables = players.world(req).downloads['login/download_equip.php'].equip_exp_table || {};
  const table = tables[String(item.exp_table)] || {};
  let lv = 1;
  for (const level of Object.keys(table).map(Number).sort((a, b) => a - b)) {
    if (Number(table[String(level)]) > exp) break;
    lv = level + 1;
  }
  return Math.min(Math.max(lv, Number(item.lv) || 1), Number(item.lv_max) || lv);
}

// The experience materials give a base, as the power-up screen reckons it:
// the rarity's rate (a special material's own, power-up materials only),
// plus the level term, times the attribute bonus.
function materialExp(req, base, materials) {
  const g = general(req);
  const rares = ['N', 'R', 'SR', 'UR'];
  let sum = 0;
  for (const m of materials) {
    const special = m.equip_kind === g.DEF_EQUIPMENT_SPECIAL;
    if (special && m.kind !== g.DEF_EQUIP_SPECIAL_KIND_POWERUP_MATERIAL) continue;
    const rare = rares[Number(m.rare_id) - 1];
    const rate = rare ? Number(g[`DEF_EQUIP_POWERUP_EXP_RATE_${rare}${special ? '_SPECIAL' : ''}`]) || 0 : 0;
    const factor = m.attr_id === base.attr_id ? g.DEF_EQUIP_POWERUP_ATTR_CORRETCION : 1;
    sum += Math.max(0, Math.floor((rate + ((Number(m.lv) || 0) - 1) ** g.DEF_EQUIP_POWERUP_LV_CORRETCION) * factor)) || 0;
  }
  return sum;
}

// Attack and defence at a higher level: each level adds its growth, the
// exceed growth above the rarity's normal maximum.
function statsAt(req, item, lv) {
  const g = general(req);
  const rare = ['N', 'R', 'SR', 'UR'][Number(item.rare_id) - 1];
  const normalMax = (rare ? g[`DEF_RARE_${rare}_LIMIT_MAX`] : 0) - g.DEF_EXCEED_MAX * g.DEF_EXCEED_NUM;
  let { atk, def } = item;
  for (let at = Number(item.lv) + 1; at <= lv; at += 1) {
    atk += at > normalMax ? item.atk_exceed_up : item.atk_up;
    def += at > normalMax ? item.def_exceed_up : item.def_up;
  }
  return { atk, def };
}

// The gold a power-up costs: (base price + (level - 1) x rise) per material.
function powerupGold(req, item, count) {
  const g = general(req);
  return (g.DEF_EQUIP_POWERUP_BASE_PRICE + (Number(item.lv) - 1) * g.DEF_EQUIP_POWERUP_ASCENT_PRICE) * count;
}

// Feeds owned materials to an owned base: takes their gold (false, nothing
// changed, when the avatar has less), removes them and raises the base's
// experience (times the campaign's rate), level and stats.
function powerUp(req, player, world, baseUid, materialUids, rate = 1) {
  const item = world.owned.get(baseUid);
  const gold = powerupGold(req, item, materialUids.length);
  const money = Number(profiles.avatarData(req, player, req.avatarId).money) || 0;
  if (money < gold) return false;
  profiles.setAvatar(req, req.avatarId, { money: money - gold });
  const materials = materialUids.map((uid) => world.owned.get(uid));
  materialUids.forEach((uid) => world.owned.delete(uid));
  const exp = Number(item.exp) + Math.floor(materialExp(req, item, materials) * rate);
  const lv = levelOf(req, item, exp);
  world.owned.set(baseUid, { ...item, exp, lv, ...statsAt(req, item, lv) });
  return true;
}

// The master record of an equipment id: an item of that id the avatar or
// the world's download holds, else the catalogue of the ids rewards grant
// (fixtures/equip/catalogue.json); null for an id none of them knows.
function masterRecord(req, world, equipId) {
  const held = [...world.owned.values(), ...[...world.deposit.values()].flatMap((rows) => [...rows.values()])];
  const seeded = Object.values((players.world(req).downloads['login/download_equip.php'] || {}).user_equipment || {});
  const known = [...held, ...seeded].find((item) => Number(item.equip_id) === equipId);
  if (known) return known;
  const listed = req.fixtures.json('equip/catalogue.json').equipment[String(equipId)];
  return listed ? { equip_id: equipId, ...listed } : null;
}

// A uid no item of the run has had: above every uid the avatar holds and
// every one handed out before, so a sold item's uid never comes back.
function freshUid(req, world) {
  const held = [...world.owned.keys(), ...[...world.deposit.values()].flatMap((rows) => [...rows.keys()])];
  const next = Math.max(Number(req.state.nextEquipUid) || 0, ...held.map((uid) => uid + 1), 1);
  req.state.nextEquipUid = next + 1;
  return next;
}

// Puts count new pieces of the equipment id among the avatar's owned items,
// each at level 1 with the master's stats and no experience, awakening,
// intimacy or lock. The new rows, or null (nothing added) for an unknown id.
function grantPieces(req, player, equipId, count) {
  const world = of(req, player);
  const master = masterRecord(req, world, equipId);
  if (!master) return null;
  const atk = Number(master.base_atk ?? master.atk) || 0;
  const def = Number(master.base_def ?? master.def) || 0;
  const rows = [];
  for (let n = 0; n < count; n += 1) {
    const row = {
      ...master, u_id: freshUid(req, world), lv: 1, exp: 0, exceed: 0, atk, def, base_atk: atk, base_def: def,
      awaking_atk: 0, awaking_def: 0, awaking_hp: 0, awaking_sp: 0, intimacy_lv: 1, intimacy_exp: 0, favorite_flg: 0, purchase_flg: 0,
    };
    world.owned.set(row.u_id, row);
    rows.push(row);
  }
  return rows;
}

module.exports = {
  levelOf, powerupGold, powerUp, masterRecord, grantPieces,
  KINDS, SET_SLOTS, SET_KEYS, general, of, wornUid, setWorn, wornSlotOf, avatarEquipData, equipSave, appearance, appearanceOf,
  OUTFIT_KEYS, OUTFIT_VALUES, equippedTotals, lookOfRow, outfit, wearOutfit, emptyOutfit, outfitsOf, outfitSave, savedOutfits, avatarData, wornAnswer, overlayDownload, ownedRows, stampRows, stones,
};
