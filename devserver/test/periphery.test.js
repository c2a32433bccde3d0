'use strict';
// The login periphery's endpoints: the transfer's own miss count and lock,
// the outfit save's keys and answer, and the support menu's avatar data.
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

test('the outfit save takes the eighteen parts and answers the base, the outfit and the slots', async () => {
  const ids = { own_id: '1001', avatar_id: '2001' };
  const parts = Object.fromEntries(PARTS.map((key, i) => [key, String(i)]));
  const saved = await answer('equip/set_avatar_appearance.php', { ...ids, ...parts, head_acc_off: '1' });
  assert.equal(saved.code, 1);
  assert.equal(saved.avatar_appearance_foppery.head_acc_second, 17);
  assert.equal(saved.avatar_appearance_foppery.head_acc_off, 1);
  assert.equal(saved.avatar_appearance.hair_front, 101);
  assert.equal(saved.avatar_slot_data['1'].avatar_id, 2001);
  const { hair_front: _, ...missing } = parts;
  assert.equal((await answer('equip/set_avatar_appearance.php', { ...ids, ...missing })).code, 900);
  assert.equal((await answer('equip/set_avatar_appearance.php', { ...ids, ...parts, eye: 'x' })).code, 900);
  assert.equal((await answer('equip/set_avatar_appearance.php', { ...ids, ...parts, head_acc_off: '2' })).code, 900);
  assert.equal((await answer('equip/set_avatar_appearance.php', { ...ids, ...parts, avatar_id: '9' })).code, 14);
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
