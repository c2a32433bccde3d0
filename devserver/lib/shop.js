'use strict';
// The shop's part of one run's state: per avatar, the owned items (seeded
// from the item download) and the storages (seeded from the equipment
// download) that shop purchases change, and the purchases answered by
// request key. The login downloads send the items and storages from here.

const players = require('./players');

function shop(req) {
  return req.fixtures.json('shop/shop.json');
}

function state(req) {
  if (!req.state.shop) req.state.shop = { answered: new Map(), items: new Map(), repositories: new Map() };
  return req.state.shop;
}

// The avatar's storages: slot id -> {slot_id, max, name}, and the ranks that
// open the others, seeded from the equipment download.
function repositories(req) {
  const all = state(req).repositories;
  const key = String(req.avatarId);
  if (!all.has(key)) {
    const fixture = players.world(req).downloads['login/download_equip.php'].equipment_repository || {};
    const slots = new Map();
    for (const [name, entry] of Object.entries(fixture)) {
      if (name !== 'release_slot') slots.set(Number(entry.slot_id), { ...entry });
    }
    all.set(key, { slots, release: { ...(fixture.release_slot || {}) } });
  }
  return all.get(key);
}

// The answer form of the avatar's storages.
function repositoryAnswer(req) {
  const { slots, release } = repositories(req);
  const out = {};
  [...slots.keys()].sort((a, b) => a - b).forEach((id, at) => { out[String(at)] = { ...slots.get(id) }; });
  out.release_slot = { ...release };
  return out;
}

// The avatar's owned items: item id -> record, seeded from the item download.
function items(req) {
  const all = state(req).items;
  const key = String(req.avatarId);
  if (!all.has(key)) {
    const owned = new Map();
    const fixture = players.world(req).downloads['login/download_item.php'].user_item || {};
    for (const entry of Object.values(fixture)) owned.set(Number(entry.item_id), { ...entry });
    all.set(key, owned);
  }
  return all.get(key);
}

function itemsAnswer(req) {
  const out = {};
  [...items(req).values()].sort((a, b) => a.item_id - b.item_id).forEach((item, at) => { out[String(at)] = item; });
  return out;
}

module.exports = { shop, state, repositories, repositoryAnswer, items, itemsAnswer };
