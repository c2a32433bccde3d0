'use strict';
// The login periphery's endpoints: the transfer's own miss count and lock,
// the outfit save's keys and answer, the saved outfits' slot purchase once
// and their register and load, and the support menu's avatar data.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver();
});
test.after(async () => {
  if (server) await server.stop();
});

async function answer(endpoint, params, userAgent = 'ua-p') {
  const res = await postApi(server, endpoint, params, { userAgent });
  assert.equal(res.status, 200);
  return res.opened.value;
}

const PARTS = [
  'hair_front', 'hair_back', 'hair_color', 'eyebrow', 'eye', 'mouth', 'skin', 'weapon', 'clothes', 'shoes',
  'body_acc', 'skin_acc', 'face_acc', 'head_acc', 'body_acc_second', 'skin_acc_second', 'face_acc_second',
  'head_acc_second',
];

test('the server locks a transfer id after its own count of misses, whatever the device reports', async () => {
  const wrong = { id: '1001', pass: 'nope', user_agent: 'ua-t', miss_cnt: '0', miss_time: '0' };
  for (let i = 0; i < 5; i += 1) assert.equal((await answer('migration/check_migration.php', wrong)).code, 103);
  // Cleared app data reports no misses: the lock holds, for the right pair and the transfer too.
  assert.equal((await answer('migration/check_migration.php', wrong)).code, 104);
  assert.equal((await answer('migration/check_migration.php', { ...wrong, pass: 'velmora1' })).code, 104);
  assert.equal((await answer('migration/set_migration.php',
    { id: '1001', pass: 'velmora1', user_agent: 'ua-t', now_own_id: '0' })).code, 104);
  assert.equal((await answer('migration/check_migration.php', { ...wrong, id: '1002' })).code, 103);
});

test('the outfit save keeps untouched parts, takes off -1, wears owned uids, and shows in the next login', async () => {
  const ids = { own_id: '1001', avatar_id: '2001' };
  const parts = { ...Object.fromEntries(PARTS.map((key) => [key, '0'])), weapon: '13', hair_color: '3' };
  const saved = await answer('equip/set_avatar_appearance.php', { ...ids, ...parts, head_acc_off: '1' });
  assert.equal(saved.code, 1);
  assert.equal(saved.avatar_appearance_foppery.weapon, 1003, "the steel sword's picture");
  assert.equal(saved.avatar_appearance_foppery.u_id_list.split(':')[7], '13');
  assert.equal(saved.avatar_appearance_foppery.hair_color, 3);
  assert.equal(saved.avatar_appearance_foppery.head_acc_off, 1);
  assert.equal(saved.avatar_appearance.hair_front, 101);
  assert.equal(saved.avatar_slot_data['1'].avatar_id, 2001);
  const kept = await answer('equip/set_avatar_appearance.php', { ...ids, ...parts, weapon: '0', clothes: '16' });
  assert.equal(kept.avatar_appearance_foppery.weapon, 1003, '0 keeps the weapon');
  assert.equal(kept.avatar_appearance_foppery.head_acc_off, 1, 'an unsent flag stays');
  const off = await answer('equip/set_avatar_appearance.php', { ...ids, ...parts, weapon: '-1' });
  assert.equal(off.avatar_appearance_foppery.weapon, 0);
  assert.equal(off.avatar_appearance_foppery.clothes, 2002);
  const login = await answer('login/download_user.php', ids);
  assert.equal(login.avatar_appearance_foppery.clothes, 2002, 'the outfit is the world\'s');

  const { hair_front: _, ...missing } = parts;
  const refused = [missing, { ...parts, eye: 'x' }, { ...parts, head_acc_off: '2' }, { ...parts, weapon: '999' },
    { ...parts, skin: '-1' }, { ...parts, eye: '-2' }];
  for (const params of refused) {
    assert.equal((await answer('equip/set_avatar_appearance.php', { ...ids, ...params })).code, 900, JSON.stringify(params));
  }
  assert.equal((await answer('equip/set_avatar_appearance.php', { ...ids, ...parts, avatar_id: '9' })).code, 14);
});

test('an outfit slot is charged once, also when the purchase is sent again after a cut answer', async () => {
  const ids = { own_id: '1001', avatar_id: '2001' };
  const BUY = 'equip/foppery_save/add_foppery_save_slot.php';
  await control(server, 'fault', { path: BUY, fault: 'cut', count: 1 });
  const cut = await postApi(server, BUY, { ...ids, slot_id: '2' }, { userAgent: 'ua-p' }).catch(() => null);
  assert.ok(!cut || !cut.opened, 'the first answer is lost');
  const again = await answer(BUY, { ...ids, slot_id: '2' });
  assert.equal(again.code, 1);
  assert.equal(again.avatar_data.give_point + again.avatar_data.purchase_point, 60 - 50);
  assert.deepEqual(Object.keys(again.avatar_foppery_save.add_save_slot_data), ['3']);
  assert.equal(Object.keys(again.avatar_foppery_save.foppery_save_data).length, 2);
  assert.equal((await answer(BUY, { ...ids, slot_id: '3' })).error, 'not_enough_points', '100 stones, 10 held');
  for (const params of [{}, { slot_id: '4' }, { slot_id: 'x' }, { slot_id: '0' }]) {
    assert.equal((await answer(BUY, { ...ids, ...params })).code, 900, JSON.stringify(params));
  }

  const outfit = { ...Object.fromEntries(PARTS.map((key) => [key, '0'])), head_acc_off: '0', skin: '2', weapon: '14' };
  const REGIST = 'equip/foppery_save/regist_foppery_save_slot.php';
  assert.equal((await answer(REGIST, { ...ids, ...outfit, slot_id: '2', weapon: '999' })).code, 900, 'not owned');
  const regist = await answer(REGIST, { ...ids, ...outfit, slot_id: '2' });
  const slot2 = Object.values(regist.avatar_foppery_save.foppery_save_data).find((s) => s.slot_id === 2);
  assert.equal(slot2.u_id_list.split(':')[7], '14');
  const load = await answer('equip/foppery_save/load_foppery_save_slot.php', { ...ids, ...outfit, slot_id: '2' });
  assert.equal(load.avatar_appearance_foppery.weapon, 1002, "the spear's picture");
  assert.equal(load.avatar_appearance_foppery.skin, 2);
  const login = await answer('login/download_user.php', ids);
  assert.equal(Object.keys(login.avatar_foppery_save.foppery_save_data).length, 2, 'the bought slot stays');
  assert.equal(login.avatar_appearance_foppery.weapon, 1002);
});

test('the support menu gets a known player\'s avatar and slots; an unknown one is refused', async () => {
  const data = await answer('supportMenu/get_avatar_data.php', { own_id: '1001' });
  assert.equal(data.avatar_id, 2001);
  assert.equal(data.avatar_slot_data['1'].avatar_id, 2001);
  assert.deepEqual(data.resource_data, {});
  assert.equal((await answer('supportMenu/get_avatar_data.php', { own_id: '77777' })).code, 14);
});

test('the tour texts come by flag; a flag without texts answers an empty map', async () => {
  const ids = { own_id: '1001', avatar_id: '2001' };
  const texts = await answer('tutorial/text/tutorial_text_download.php', { ...ids, tutorial_kind: '1', tutorial_flg: '8' });
  assert.equal(texts.tutorial_text['1'].npc, 1);
  const none = await answer('tutorial/text/tutorial_text_download.php', { ...ids, tutorial_kind: '1', tutorial_flg: '3' });
  assert.deepEqual(none.tutorial_text, {});
  for (const bad of [{ tutorial_kind: '2', tutorial_flg: '8' }, { tutorial_kind: '1', tutorial_flg: 8 },
    { tutorial_kind: '1', tutorial_flg: '-8' }, { tutorial_kind: '1' }]) {
    assert.equal((await answer('tutorial/text/tutorial_text_download.php', { ...ids, ...bad })).code, 900);
  }
});
