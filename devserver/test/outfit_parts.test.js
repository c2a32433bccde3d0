'use strict';
// The outfit parts a player owns after the avatar maker: the login's
// equipment download lists hair, eyebrow, eye and mouth parts, the outfit
// the user download sends wears one of each by uid, and the outfit save
// puts another owned part on.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver();
});
test.after(async () => {
  if (server) await server.stop();
});

const ids = { own_id: '1001', avatar_id: '2001' };

async function answer(endpoint, params) {
  const res = await postApi(server, endpoint, params, { userAgent: 'ua-outfit' });
  assert.equal(res.status, 200);
  assert.equal(res.opened.value.code, 1);
  return res.opened.value;
}

// Outfit slots and the equipment kind of the part behind each.
const FACE_SLOTS = [['hair_front', 0, 4], ['hair_back', 1, 4], ['eyebrow', 3, 5], ['eye', 4, 6], ['mouth', 5, 7]];

test('the player owns a few parts of each outfit kind and wears one of each by uid', async () => {
  const equip = await answer('login/download_equip.php', ids);
  const owned = new Map(Object.values(equip.user_equipment).map((item) => [Number(item.u_id), item]));
  for (const kind of [4, 5, 6, 7]) {
    const parts = [...owned.values()].filter((item) => Number(item.equip_kind) === kind);
    assert.ok(parts.length >= 2, `kind ${kind} has a choice`);
  }
  const user = await answer('login/download_user.php', ids);
  const outfit = user.avatar_appearance_foppery;
  const uids = String(outfit.u_id_list).split(':').map(Number);
  assert.equal(uids.length, 19);
  for (const [key, slot, kind] of FACE_SLOTS) {
    const item = owned.get(uids[slot]);
    assert.ok(item, `${key} is an owned part`);
    assert.equal(Number(item.equip_kind), kind, key);
    assert.equal(outfit[key], Number(item.img_id), `${key} shows its part`);
  }
  const hairs = [...owned.values()].filter((item) => Number(item.equip_kind) === 4);
  assert.equal(outfit.hair_color, Number(owned.get(uids[0]).color), 'the colour of the hair worn');
  assert.ok(hairs.filter((item) => Number(item.color) === outfit.hair_color).length >= 2, 'a front and back tab choice');
});

test('the outfit save puts another owned hair on', async () => {
  const equip = await answer('login/download_equip.php', ids);
  const user = await answer('login/download_user.php', ids);
  const worn = Number(String(user.avatar_appearance_foppery.u_id_list).split(':')[0]);
  const other = Object.values(equip.user_equipment).find((item) => Number(item.equip_kind) === 4 && Number(item.u_id) !== worn);
  const keys = ['hair_front', 'hair_back', 'hair_color', 'eyebrow', 'eye', 'mouth', 'skin', 'weapon', 'clothes',
    'shoes', 'body_acc', 'body_acc_second', 'skin_acc', 'skin_acc_second', 'face_acc', 'face_acc_second', 'head_acc',
    'head_acc_second'];
  const parts = Object.fromEntries(keys.map((key) => [key, '0']));
  const saved = await answer('equip/set_avatar_appearance.php',
    { ...ids, ...parts, hair_front: String(other.u_id), hair_back: String(other.u_id), hair_color: String(other.color) });
  assert.equal(saved.avatar_appearance_foppery.hair_front, Number(other.img_id));
  assert.equal(saved.avatar_appearance_foppery.u_id_list.split(':')[1], String(other.u_id));
});
