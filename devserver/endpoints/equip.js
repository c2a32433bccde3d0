'use strict';
// "equip/": the avatar's outfit. set_avatar_appearance takes the eighteen
// part slots ("hair_front" ... "head_acc_second", decimal texts: 0 keeps a
// slot, -1 takes its part off, else an owned item's uid; the hair colour
// and the skin their value) and, when sent, "head_acc_off" ("0" or "1"),
// for a registered player's avatar. It keeps the outfit per avatar
// (lib/equipWorld.js, with the item behind each part in "u_id_list") and
// answers the base appearance, the outfit and the player's avatar slots;
// the login's user download shows the outfit too. A missing or malformed
// key, or an item not owned, answers BAD_REQUEST and changes nothing.
//
// equip_favorite_update takes "update_list", the text "uid:flag" joined
// with "," (flag 0 or 1; empty for none), over the avatar's owned
// equipment, and answers the changed rows as "user_equipment";
// equip_repository/deposit_equip_favorite_update takes the same list and
// "slot_id" (a warehouse slot, decimal text) over that slot's equipment and
// answers "add_deposit_data". A malformed list or an unknown uid or slot is
// BAD_REQUEST and changes nothing; the locks show in the login download
// (lib/favorites.js). A lock set twice is the same as once, so a request
// resent after a lost answer changes nothing more.
//
// The equipment change road's twelve paths (below the outfit's) change the
// avatar's equipment in lib/equipWorld.js; each answers what changed.

const players = require('../lib/players');
const favorites = require('../lib/favorites');
const equipWorld = require('../lib/equipWorld');
const profiles = require('../lib/profiles');
// The storages, which the shop opens and widens (lib/shop.js).
const shopState = require('../lib/shop');
const gachas = require('../lib/gachas');

const DECIMAL = /^\d{1,10}$/;

function integer(value) {
  if (Number.isInteger(value) && value >= 0) return value;
  if (typeof value === 'string' && DECIMAL.test(value)) return Number(value);
  return null;
}

function slotsOf(player) {
  const slots = {};
  for (const [slot, avatarId] of Object.entries(player.avatars)) {
    slots[slot] = { slot_id: Number(slot), avatar_id: avatarId };
  }
  return slots;
}

// ---- The equipment change road ----

const INTEGER = /^-?\d{1,10}$/;
// The stand-in's limit of a warehouse name.
const REPOSITORY_NAME_MAX = 10;

// A decimal text (or an integer) as a number, else null.
function number(value) {
  if (Number.isInteger(value)) return value;
  if (typeof value === 'string' && INTEGER.test(value)) return Number(value);
  return null;
}

// A list of uids joined by ",", each a known positive number without repeats; null otherwise.
function uidList(value) {
  if (typeof value !== 'string' || value === '') return null;
  const uids = value.split(',').map(number);
  if (uids.some((uid) => uid === null || uid <= 0) || new Set(uids).size !== uids.length) return null;
  return uids;
}

function bad(req, what) {
  return req.fail(req.codes.BAD_REQUEST, { error: `bad_${what}` });
}

// Runs change(player, world) for the request's own avatar.
function withEquip(req, change) {
  return players.withAvatar(req, (player) => change(player, equipWorld.of(req, player)));
}

function slotRange(req, slot) {
  return slot !== null && slot >= 1 && slot <= equipWorld.general(req).DEF_MAX_EQUIP_SLOT;
}

function kindOf(value) {
  const kind = number(value);
  return [1, 2, 3].includes(kind) ? kind : null;
}

// Sub weapons of another kind than the main weapon come off.
function dropOtherSubWeapons(req, world) {
  const g = equipWorld.general(req);
  const main = world.owned.get(equipWorld.wornUid(world, 1, g.DEF_EQUIPMENT_MAIN_SLOT));
  for (let slot = 1; slot <= g.DEF_MAX_EQUIP_SLOT; slot += 1) {
    if (slot === g.DEF_EQUIPMENT_MAIN_SLOT) continue;
    const item = world.owned.get(equipWorld.wornUid(world, 1, slot));
    if (item && main && item.kind !== main.kind) equipWorld.setWorn(world, 1, slot, 0);
  }
}

function changeEquip(req) {
  const kind = kindOf(req.params.kind);
  const slot = number(req.params.slot);
  const uid = number(req.params.u_id);
  if (kind === null) return bad(req, 'kind');
  if (!slotRange(req, slot)) return bad(req, 'slot');
  if (uid === null || uid < 0) return bad(req, 'u_id');
  return withEquip(req, (player, world) => {
    const g = equipWorld.general(req);
    const isMain = slot === g.DEF_EQUIPMENT_MAIN_SLOT;
    const current = equipWorld.wornUid(world, kind, slot);
    if (uid === 0) {
      if (isMain && kind !== 3) return bad(req, 'u_id');
      equipWorld.setWorn(world, kind, slot, 0);
    } else {
      const item = world.owned.get(uid);
      if (!item || item.equip_kind !== kind) return bad(req, 'u_id');
      const main = world.owned.get(equipWorld.wornUid(world, 1, g.DEF_EQUIPMENT_MAIN_SLOT));
      if (kind === 1 && !isMain && main && item.kind !== main.kind) return bad(req, 'u_id');
      // An item worn elsewhere moves; the slot it leaves takes what this slot held.
      const from = equipWorld.wornSlotOf(world, uid);
      if (from) equipWorld.setWorn(world, from[0], from[1], current);
      equipWorld.setWorn(world, kind, slot, uid);
      if (kind === 1 && isMain) dropOtherSubWeapons(req, world);
    }
    return req.ok({ ...equipWorld.wornAnswer(req, player, world), user_equip_stamp: {} });
  });
}

// The kind's sub slots take the best unworn items (attack + defence, then
// the lowest uid); weapons only of the main weapon's kind.
function subRecommended(req) {
  const kind = kindOf(req.params.kind);
  if (kind === null) return bad(req, 'kind');
  return withEquip(req, (player, world) => {
    const g = equipWorld.general(req);
    const main = world.owned.get(equipWorld.wornUid(world, 1, g.DEF_EQUIPMENT_MAIN_SLOT));
    const candidates = [...world.owned.values()]
      .filter((item) => item.equip_kind === kind && !equipWorld.wornSlotOf(world, Number(item.u_id)))
      .filter((item) => kind !== 1 || !main || item.kind === main.kind)
      .sort((a, b) => (b.atk + b.def) - (a.atk + a.def) || a.u_id - b.u_id);
    for (let slot = 1; slot <= g.DEF_MAX_EQUIP_SLOT && candidates.length > 0; slot += 1) {
      if (slot === g.DEF_EQUIPMENT_MAIN_SLOT || equipWorld.wornUid(world, kind, slot)) continue;
      equipWorld.setWorn(world, kind, slot, Number(candidates.shift().u_id));
    }
    return req.ok(equipWorld.wornAnswer(req, player, world));
  });
}

function equipBase(req) {
  const id = req.params.equip_id;
  const lv = req.params.lv;
  if (!Number.isInteger(id) || id <= 0) return bad(req, 'equip_id');
  if (!Number.isInteger(lv) || lv < 0) return bad(req, 'lv');
  return withEquip(req, (player, world) => {
    const items = [...world.owned.values(), ...[...world.deposit.values()].flatMap((rows) => [...rows.values()])];
    // A reward's detail may name equipment the avatar does not own yet.
    const item = items.find((i) => i.equip_id === id) || equipWorld.masterRecord(req, world, id);
    if (!item || lv > item.lv_max) return bad(req, 'equip_id');
    const record = { ...item, lv: Math.max(lv, 1) };
    for (const key of ['u_id', 'exp', 'exceed', 'intimacy_lv', 'intimacy_exp', 'favorite_flg', 'purchase_flg']) delete record[key];
    return req.ok({ equip_data: record });
  });
}

// Materials that are owned, not worn and not the base feed the base.
// A power-up takes its materials and its gold: (base price + (level - 1) x
// rise) per material, refused when the avatar has less. One resent after a
// lost answer (the same base and materials, the materials already gone) is
// answered as the first was and takes nothing again.
function powerup(req) {
  const base = number(req.params.base_id);
  const materials = uidList(req.params.material_list);
  if (base === null || base <= 0) return bad(req, 'base_id');
  if (materials === null || materials.includes(base)) return bad(req, 'material_list');
  return withEquip(req, (player, world) => {
    const item = world.owned.get(base);
    if (!item) return bad(req, 'base_id');
    const key = `${base}:${materials.join(',')}`;
    const resent = world.lastPowerup && world.lastPowerup.key === key && materials.every((uid) => !world.owned.has(uid));
    if (!resent) {
      if (materials.some((uid) => !world.owned.has(uid) || equipWorld.wornSlotOf(world, uid))) return bad(req, 'material_list');
      const rate = Number(players.world(req).downloads['login/download_equip.php'].equip_power_up_rate) || 1;
      if (!equipWorld.powerUp(req, player, world, base, materials, rate)) return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_money' });
      world.lastPowerup = { key };
    }
    const deleted = {};
    materials.forEach((uid, i) => { deleted[String(i)] = uid; });
    return req.ok({
      ...equipWorld.wornAnswer(req, player, world),
      delete_equip_uid: deleted,
      user_equipment: { 0: world.owned.get(base) },
      user_equip_stamp: {},
      avatar_equip_save: equipWorld.equipSave(world),
      avatar_foppery_save: savedOutfits(req, player, world),
      big_success: 0,
      add_effect: '',
      equip_power_up_rate: players.world(req).downloads['login/download_equip.php'].equip_power_up_rate,
    });
  });
}

// What one item brings, as the client reckons it from the same constants.
function saleValue(g, item) {
  const base = { [g.DEF_RARE_N]: g.DEF_EQUIP_SALE_MONEY_N, [g.DEF_RARE_R]: g.DEF_EQUIP_SALE_MONEY_R,
    [g.DEF_RARE_SR]: g.DEF_EQUIP_SALE_MONEY_SR, [g.DEF_RARE_UR]: g.DEF_EQUIP_SALE_MONEY_UR }[item.rare_id] || 0;
  const gold = base + Math.max(Number(item.lv) - 1, 0) * g.DEF_EQUIP_SALE_MONEY_UP;
  const flag = { [g.DEF_PURCHASE_FLG_NORMAL]: 'NORMAL', [g.DEF_PURCHASE_FLG_EVENT]: 'EVENT', [g.DEF_PURCHASE_FLG_PAID]: 'PAID' }[item.purchase_flg];
  const rare = { [g.DEF_RARE_R]: 'R', [g.DEF_RARE_SR]: 'SR', [g.DEF_RARE_UR]: 'UR' }[item.rare_id];
  const points = item.equip_kind === g.DEF_EQUIPMENT_SPECIAL || !flag || !rare ? 0 : g[`DEF_EQUIP_SALE_RECYCLE_PT_${flag}_${rare}`] || 0;
  return { gold, points };
}

// Sold items leave the inventory, their card cells and sub slots, and pay
// once: a sale resent after a lost answer names items no longer owned and
// is refused. The main weapon and main clothes are never sold.
function sell(req) {
  const uids = [];
  for (let i = 0; req.params[`equip_sale${i}`] !== undefined; i += 1) uids.push(number(req.params[`equip_sale${i}`]));
  if (uids.length === 0 || uids.some((uid) => uid === null || uid <= 0) || new Set(uids).size !== uids.length) {
    return bad(req, 'equip_sale');
  }
  return withEquip(req, (player, world) => {
    const g = equipWorld.general(req);
    const mainKept = (uid) => {
      const worn = equipWorld.wornSlotOf(world, uid);
      return worn && worn[1] === g.DEF_EQUIPMENT_MAIN_SLOT && worn[0] !== equipWorld.KINDS.accessory;
    };
    if (uids.some((uid) => !world.owned.has(uid) || mainKept(uid))) return bad(req, 'equip_sale');
    const deleted = {};
    let gold = 0;
    let points = 0;
    uids.forEach((uid, i) => {
      const value = saleValue(g, world.owned.get(uid));
      gold += value.gold;
      points += value.points;
      const worn = equipWorld.wornSlotOf(world, uid);
      if (worn) equipWorld.setWorn(world, worn[0], worn[1], 0);
      for (const cells of world.stamps.values()) cells.forEach((held, cell) => { if (held === uid) cells[cell] = 0; });
      world.owned.delete(uid);
      deleted[String(i)] = uid;
    });
    profiles.setAvatar(req, req.avatarId, { money: (Number(equipWorld.avatarData(req, player).money) || 0) + gold });
    const state = gachas.avatarState(req);
    state.recyclePt += points;
    const answer = equipWorld.wornAnswer(req, player, world);
    return req.ok({
      ...answer,
      delete_equip_uid: deleted,
      user_equip_stamp: equipWorld.stampRows(world),
      avatar_equip_save: equipWorld.equipSave(world),
      avatar_foppery_save: savedOutfits(req, player, world),
    });
  });
}

function repositoryRename(req) {
  const slot = number(req.params.slot_id);
  if (slot === null || slot <= 0) return bad(req, 'slot_id');
  const name = profiles.unescape(req.params.name);
  if (name === null) return bad(req, 'name');
  const refused = profiles.checkText(req, name, 1, REPOSITORY_NAME_MAX);
  if (refused) return req.fail(refused, { error_title: 'name' });
  return withEquip(req, (player, world) => {
    const entry = shopState.repositories(req).slots.get(slot);
    if (!entry) return bad(req, 'slot_id');
    entry.name = name;
    return req.ok({ equipment_repository: shopState.repositoryAnswer(req) });
  });
}

function depositSlot(req) {
  const slot = number(req.params.slot_id);
  return slot !== null && shopState.repositories(req).slots.has(slot) ? slot : null;
}

// The avatar's owned-equipment capacity.
function ownedMax(req, player) {
  return Number(profiles.avatarData(req, player, req.avatarId).equipment_max) || 0;
}

// A deposit moves owned items into a warehouse slot within its capacity;
// worn items come off, but the main weapon and the main clothes stay. A
// take-out moves them back within the owned capacity. Each answers the rows
// it moved. A move whose items are all already where it puts them (a
// request resent after a lost answer) is answered as done and moves
// nothing again.
function deposit(req) {
  const uids = uidList(req.params.push_list);
  if (uids === null) return bad(req, 'push_list');
  return withEquip(req, (player, world) => {
    const slot = depositSlot(req);
    if (slot === null) return bad(req, 'slot_id');
    if (!world.deposit.has(slot)) world.deposit.set(slot, new Map());
    const rows = world.deposit.get(slot);
    const done = uids.every((uid) => rows.has(uid) && !world.owned.has(uid));
    if (!done) {
      const g = equipWorld.general(req);
      const fixed = (uid) => {
        const at = equipWorld.wornSlotOf(world, uid);
        return at && at[1] === g.DEF_EQUIPMENT_MAIN_SLOT && at[0] !== 3;
      };
      if (uids.some((uid) => !world.owned.has(uid) || fixed(uid))) return bad(req, 'push_list');
      const max = Number(shopState.repositories(req).slots.get(slot).max) || 0;
      if (rows.size + uids.length > max) return req.fail(req.codes.BAD_REQUEST, { error: 'repository_full' });
      for (const uid of uids) {
        const at = equipWorld.wornSlotOf(world, uid);
        if (at) equipWorld.setWorn(world, at[0], at[1], 0);
        rows.set(uid, { ...world.owned.get(uid), slot_id: slot });
        world.owned.delete(uid);
      }
    }
    const deleted = {};
    const added = {};
    uids.forEach((uid, i) => {
      deleted[String(i)] = uid;
      added[String(i)] = { ...rows.get(uid) };
    });
    return req.ok({
      ...equipWorld.wornAnswer(req, player, world),
      delete_equip_uid: deleted,
      add_deposit_data: added,
      user_equip_stamp: {},
      avatar_equip_save: equipWorld.equipSave(world),
      avatar_foppery_save: savedOutfits(req, player, world),
    });
  });
}

function recieve(req) {
  const uids = uidList(req.params.push_list);
  if (uids === null) return bad(req, 'push_list');
  return withEquip(req, (player, world) => {
    const slot = depositSlot(req);
    const rows = slot === null ? null : world.deposit.get(slot) || new Map();
    if (!rows) return bad(req, 'slot_id');
    const done = uids.every((uid) => world.owned.has(uid) && !rows.has(uid) && world.taken && world.taken.get(uid) === slot);
    if (!done) {
      if (uids.some((uid) => !rows.has(uid))) return bad(req, 'push_list');
      if (world.owned.size + uids.length > ownedMax(req, player)) return req.fail(req.codes.BAD_REQUEST, { error: 'equipment_full' });
      if (!world.taken) world.taken = new Map();
      for (const uid of uids) {
        const { slot_id: _slot, ...item } = rows.get(uid);
        rows.delete(uid);
        world.owned.set(uid, item);
        world.taken.set(uid, slot);
      }
    }
    const added = {};
    const deleted = {};
    uids.forEach((uid, i) => {
      added[String(i)] = { ...world.owned.get(uid) };
      deleted[String(i)] = uid;
    });
    return req.ok({ user_equipment: added, delete_deposit_data: deleted });
  });
}

function emptySet(slot) {
  const set = { slot_id: slot, name: '' };
  for (const key of Object.values(equipWorld.SET_KEYS)) {
    for (let i = 1; i <= equipWorld.SET_SLOTS; i += 1) set[`${key}${i}`] = 0;
  }
  return set;
}

// Buys the lowest slot still for sale; "slot_id" names it. A slot already
// bought is answered as bought (a purchase resent after a lost answer).
// Takes the price in paid stones, free ones first; the refusal when short.
function payStones(req, player, price) {
  const wallet = equipWorld.stones.wallet(req, player, req.avatarId);
  if (wallet.give_point + wallet.purchase_point < price) return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_points' });
  const free = Math.min(wallet.give_point, price);
  wallet.give_point -= free;
  wallet.purchase_point -= price - free;
  return null;
}

function addSaveSlot(req) {
  const slot = number(req.params.slot_id);
  if (slot === null || slot <= 0) return bad(req, 'slot_id');
  return withEquip(req, (player, world) => {
    const answer = () => req.ok({ avatar_data: equipWorld.avatarData(req, player), avatar_equip_save: equipWorld.equipSave(world) });
    if (world.sets.has(slot)) return answer();
    const next = Math.min(...world.prices.keys());
    if (slot !== next) return bad(req, 'slot_id');
    const price = world.prices.get(slot);
    const short = payStones(req, player, price);
    if (short) return short;
    world.prices.delete(slot);
    world.sets.set(slot, emptySet(slot));
    return answer();
  });
}

function saveSlot(req, world) {
  const slot = number(req.params.slot_id);
  return slot !== null && world.sets.has(slot) ? slot : null;
}

// The set takes what the avatar wears now; its name stays.
function registSave(req) {
  return withEquip(req, (player, world) => {
    const slot = saveSlot(req, world);
    if (slot === null) return bad(req, 'slot_id');
    const set = { ...emptySet(slot), name: world.sets.get(slot).name };
    for (const [kind, key] of Object.entries(equipWorld.SET_KEYS)) {
      for (let i = 1; i <= equipWorld.SET_SLOTS; i += 1) set[`${key}${i}`] = equipWorld.wornUid(world, Number(kind), i);
    }
    world.sets.set(slot, set);
    return req.ok({ avatar_equip_save: equipWorld.equipSave(world) });
  });
}

function renameSave(req) {
  const name = profiles.unescape(req.params.name);
  if (name === null) return bad(req, 'name');
  const g = equipWorld.general(req);
  return withEquip(req, (player, world) => {
    const slot = saveSlot(req, world);
    if (slot === null) return bad(req, 'slot_id');
    const refused = profiles.checkText(req, name, g.DEF_AVATAR_EQUIP_SAVE_NAME_LENGTH_MIN, g.DEF_AVATAR_EQUIP_SAVE_NAME_LENGTH_MAX);
    if (refused) return req.fail(refused, { error_title: 'name' });
    world.sets.get(slot).name = name;
    return req.ok({ avatar_equip_save: equipWorld.equipSave(world) });
  });
}

// The avatar wears the set's items it still owns; a main weapon or main
// clothes the set no longer has keeps the one worn now.
function loadSave(req) {
  return withEquip(req, (player, world) => {
    const slot = saveSlot(req, world);
    if (slot === null) return bad(req, 'slot_id');
    const g = equipWorld.general(req);
    const set = world.sets.get(slot);
    for (const [kindText, key] of Object.entries(equipWorld.SET_KEYS)) {
      const kind = Number(kindText);
      for (let i = 1; i <= g.DEF_MAX_EQUIP_SLOT; i += 1) {
        const uid = Number(set[`${key}${i}`]) || 0;
        const item = world.owned.get(uid);
        const fits = item && item.equip_kind === kind;
        if (i === g.DEF_EQUIPMENT_MAIN_SLOT && kind !== 3 && !fits) continue;
        equipWorld.setWorn(world, kind, i, fits ? uid : 0);
      }
    }
    dropOtherSubWeapons(req, world);
    const { avatar_data: _data, ...answer } = equipWorld.wornAnswer(req, player, world);
    return req.ok(answer);
  });
}

// A card cell takes an owned item (0 empties it) on an unlocked line; the
// item leaves any other cell and any slot it is worn in, but the main weapon
// and the main clothes stay worn.
function changeStamp(req) {
  const card = number(req.params.card_id);
  const line = number(req.params.line);
  const slot = number(req.params.slot);
  const uid = number(req.params.u_id);
  if (card === null || card < 1 || card > 255) return bad(req, 'card_id');
  if (line === null || line < 1 || line > 5) return bad(req, 'line');
  if (slot === null || slot < 1 || slot > 5) return bad(req, 'slot');
  if (uid === null || uid < 0) return bad(req, 'u_id');
  return withEquip(req, (player, world) => {
    const cells = world.stamps.get(`${card}:${line}`);
    if (!cells) return bad(req, 'line');
    if (uid !== 0) {
      if (!world.owned.has(uid)) return bad(req, 'u_id');
      const worn = equipWorld.wornSlotOf(world, uid);
      const main = equipWorld.general(req).DEF_EQUIPMENT_MAIN_SLOT;
      if (worn && worn[1] === main && worn[0] !== equipWorld.KINDS.accessory) return bad(req, 'u_id');
      if (worn) equipWorld.setWorn(world, worn[0], worn[1], 0);
      for (const other of world.stamps.values()) {
        other.forEach((held, i) => { if (held === uid) other[i] = 0; });
      }
    }
    cells[slot - 1] = uid;
    return req.ok({
      ...equipWorld.wornAnswer(req, player, world),
      user_equip_stamp: equipWorld.stampRows(world),
      avatar_equip_save: equipWorld.equipSave(world),
    });
  });
}

// ---- saved outfits ----
// Each avatar's saved outfits of the run, seeded from the login's user
// download: the owned slots (slot map with "u_id_list") and the prices of
// the slots for sale, bought lowest first.
const { OUTFIT_KEYS, OUTFIT_VALUES, emptyOutfit, outfitsOf, outfitSave, savedOutfits } = equipWorld;

function withOutfits(req, change) {
  return withEquip(req, (player, world) => change(player, world, outfitsOf(req, player, world)));
}

function outfitSlot(req, outfits) {
  const slot = number(req.params.slot_id);
  return slot !== null && outfits.has(slot) ? slot : null;
}

// The posted outfit: every slot a decimal, an item slot 0 or owned.
function postedOutfit(req, world) {
  const values = [];
  for (const [i, key] of OUTFIT_KEYS.entries()) {
    const value = number(req.params[key]);
    if (value === null || value < 0) return { error: key };
    if (!OUTFIT_VALUES.includes(i) && value !== 0 && !world.owned.has(value)) return { error: key };
    values.push(value);
  }
  return { values };
}

// "slot_id" names the slot bought: one already owned is answered as done
// and charged nothing (a resend after a lost answer), any other than the
// lowest for sale is refused.
function addOutfitSlot(req) {
  const slot = number(req.params.slot_id);
  if (slot === null || slot <= 0) return bad(req, 'slot_id');
  return withOutfits(req, (player, world, outfits) => {
    const answer = () => req.ok({ avatar_data: equipWorld.avatarData(req, player), avatar_foppery_save: outfitSave(world) });
    if (outfits.has(slot)) return answer();
    if (world.outfitPrices.size === 0 || slot !== Math.min(...world.outfitPrices.keys())) return bad(req, 'slot_id');
    const short = payStones(req, player, world.outfitPrices.get(slot));
    if (short) return short;
    world.outfitPrices.delete(slot);
    outfits.set(slot, emptyOutfit(slot));
    return answer();
  });
}

function registOutfit(req) {
  return withOutfits(req, (player, world, outfits) => {
    const slot = outfitSlot(req, outfits);
    if (slot === null) return bad(req, 'slot_id');
    const { values, error } = postedOutfit(req, world);
    if (error) return bad(req, error);
    const saved = { slot_id: slot, name: outfits.get(slot).name, u_id_list: values.join(':') };
    OUTFIT_KEYS.forEach((key, i) => {
      const item = world.owned.get(values[i]);
      saved[key] = OUTFIT_VALUES.includes(i) ? values[i] : (item ? Number(item.img_id) || 0 : 0);
    });
    outfits.set(slot, saved);
    return req.ok({ avatar_foppery_save: outfitSave(world) });
  });
}

function renameOutfit(req) {
  const name = profiles.unescape(req.params.name);
  if (name === null) return bad(req, 'name');
  const g = equipWorld.general(req);
  return withOutfits(req, (player, world, outfits) => {
    const slot = outfitSlot(req, outfits);
    if (slot === null) return bad(req, 'slot_id');
    const refused = profiles.checkText(req, name, g.DEF_AVATAR_FOPPERY_SAVE_NAME_LENGTH_MIN, g.DEF_AVATAR_FOPPERY_SAVE_NAME_LENGTH_MAX);
    if (refused) return req.fail(refused, { error_title: 'name' });
    outfits.get(slot).name = name;
    return req.ok({ avatar_foppery_save: outfitSave(world) });
  });
}

// The avatar wears the posted outfit (the screen has merged the saved one in).
function loadOutfit(req) {
  return withOutfits(req, (player, world, outfits) => {
    if (outfitSlot(req, outfits) === null) return bad(req, 'slot_id');
    const { values, error } = postedOutfit(req, world);
    if (error) return bad(req, error);
    equipWorld.wearOutfit(req, world, values, () => false);
    return req.ok({ avatar_appearance: equipWorld.appearance(req, world), avatar_appearance_foppery: equipWorld.outfit(req) });
  });
}

const equipRoad = {
  'equip/foppery_save/add_foppery_save_slot.php': addOutfitSlot,
  'equip/foppery_save/regist_foppery_save_slot.php': registOutfit,
  'equip/foppery_save/name_change_foppery_save_slot.php': renameOutfit,
  'equip/foppery_save/load_foppery_save_slot.php': loadOutfit,
  'equip/change_equip_stamp.php': changeStamp,
  'equip/get_equip_base.php': equipBase,
  'equip/sub_recommended_update.php': subRecommended,
  'equip/change_equip_update.php': changeEquip,
  'equip/equip_powerup.php': powerup,
  'equip/equip_sell.php': sell,
  'equip/equip_repository/name_change_equip_repository_slot.php': repositoryRename,
  'equip/equip_repository/deposit_equip_repository.php': deposit,
  'equip/equip_repository/recieve_equip_repository.php': recieve,
  'equip/equip_save/add_equip_save_slot.php': addSaveSlot,
  'equip/equip_save/regist_equip_save_slot.php': registSave,
  'equip/equip_save/name_change_equip_save_slot.php': renameSave,
  'equip/equip_save/load_equip_save_slot.php': loadSave,
};

// ---- end of the equipment change road ----

module.exports = {
  ...equipRoad,
  // The pending outfit changes: every part slot a decimal text, 0 for a
  // slot left as it is, -1 for a part taken off, else an owned item's uid
  // (the hair colour and the skin their value, 0 keeping it); the hidden
  // flag only when sent.
  'equip/set_avatar_appearance.php': (req) => {
    const { player, error } = players.lookup(req);
    if (error) return error;
    if (!players.avatarOf(player, req.avatarId)) {
      return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, { error: 'unknown_avatar_id' });
    }
    const world = equipWorld.of(req, player);
    const values = [];
    for (const [i, key] of equipWorld.OUTFIT_KEYS.entries()) {
      const text = req.params[key];
      if (i === 18) {
        if (text === undefined) { values.push(null); continue; }
        if (text !== '0' && text !== '1') return req.fail(req.codes.BAD_REQUEST, { error: 'bad_head_acc_off' });
        values.push(Number(text));
        continue;
      }
      if (typeof text !== 'string' || !/^(-1|\d{1,10})$/.test(text)) {
        return req.fail(req.codes.BAD_REQUEST, { error: `bad_${key}` });
      }
      const value = Number(text);
      const item = !equipWorld.OUTFIT_VALUES.includes(i);
      if (value === -1 && !item) return req.fail(req.codes.BAD_REQUEST, { error: `bad_${key}` });
      if (item && value > 0 && !world.owned.has(value)) return req.fail(req.codes.BAD_REQUEST, { error: `unknown_${key}` });
      values.push(value);
    }
    equipWorld.wearOutfit(req, world, values, (i, value) => value === null || (value === 0 && i !== 18));
    return req.ok({
      avatar_appearance: equipWorld.appearance(req, world),
      avatar_appearance_foppery: equipWorld.outfit(req),
      avatar_slot_data: slotsOf(player),
    });
  },

  'equip/equip_favorite_update.php': (req) => {
    const list = favorites.updateList(req.params.update_list);
    if (!list) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_update_list' });
    return players.withAvatar(req, (player) => {
      const rows = favorites.byUid(favorites.equipRows(req, favorites.download(req, player, 'login/download_equip.php').user_equipment));
      if (list.some(([uid]) => !rows.has(uid))) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_u_id' });
      const changed = {};
      list.forEach(([uid, flag], index) => {
        favorites.setEquip(req, uid, flag);
        changed[index] = { ...rows.get(uid), favorite_flg: flag };
      });
      return req.ok({ user_equipment: changed });
    });
  },

  'equip/equip_repository/deposit_equip_favorite_update.php': (req) => {
    const list = favorites.updateList(req.params.update_list);
    const slot = integer(req.params.slot_id);
    if (!list) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_update_list' });
    if (slot === null || slot === 0) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_slot_id' });
    return players.withAvatar(req, (player) => {
      const slots = favorites.depositRows(req, favorites.download(req, player, 'login/download_equip.php').user_equipment_deposit);
      if (!slots[String(slot)]) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_slot_id' });
      const rows = favorites.byUid(slots[String(slot)]);
      if (list.some(([uid]) => !rows.has(uid))) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_u_id' });
      const changed = {};
      list.forEach(([uid, flag], index) => {
        favorites.setDeposit(req, slot, uid, flag);
        changed[index] = { ...rows.get(uid), favorite_flg: flag };
      });
      return req.ok({ add_deposit_data: changed });
    });
  },
};
