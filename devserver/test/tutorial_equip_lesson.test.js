'use strict';
// The equipment lesson's requests: the two lesson items granted once, the
// lesson's power-up consuming only its material, once.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, control, postApi } = require('../testing/harness');

let server;
const known = { own_id: '1001', avatar_id: '2001' };
const ask = async (path, params = {}) => (await postApi(server, `tutorial/equip/${path}`, { ...known, ...params })).opened.value;
const uids = (answer) => Object.values(answer.user_equipment).map((row) => row.u_id).sort((a, b) => a - b);

test.before(async () => {
  server = await startDevserver();
});
test.afterEach(async () => {
  await control(server, 'reset', { state: true });
});
test.after(async () => {
  if (server) await server.stop();
});

test('the start grants the two lesson items once and names them', async () => {
  const first = await ask('equip_powerup_start.php');
  assert.equal(first.code, 1);
  const { base_equip_uid: base, material_equip_uid: material } = first.tutorial_equip_change;
  assert.ok(base > 0 && material > 0 && base !== material);
  assert.ok(uids(first).includes(base) && uids(first).includes(material));
  for (const key of ['avatar_appearance', 'avatar_appearance_foppery', 'avatar_equip_data', 'avatar_data', 'equip_exp_table', 'intimacy_table']) {
    assert.equal(typeof first[key], 'object', key);
  }
  const again = await ask('equip_powerup_start.php');
  assert.deepEqual(again.tutorial_equip_change, first.tutorial_equip_change);
  assert.deepEqual(uids(again), uids(first));
});

test('the lesson power-up lands once: the spear reaches Lv 3 with its stats, the material and 100 gold are spent', async () => {
  const start = await ask('equip_powerup_start.php');
  const { base_equip_uid: base, material_equip_uid: material } = start.tutorial_equip_change;
  const post = { base_id: String(base), material_list: String(material) };
  const done = await ask('equip_powerup.php', post);
  assert.equal(done.code, 1);
  assert.equal(done.big_success, 0);
  assert.equal(done.add_effect, '');
  assert.deepEqual(uids(done), uids(start).filter((uid) => uid !== material));
  const baseRow = (answer) => Object.values(answer.user_equipment).find((row) => row.u_id === base);
  // An SR material (400 experience) takes the spear from Lv 1 to 3: attack +2 and defence +1 a level.
  const { exp, lv, atk, def } = baseRow(done);
  assert.deepEqual({ exp, lv, atk, def }, { exp: baseRow(start).exp + 400, lv: 3, atk: 154, def: 17 });
  assert.equal(done.avatar_data.money, start.avatar_data.money - 100);
  const resent = await ask('equip_powerup.php', post);
  assert.equal(resent.code, 1);
  assert.deepEqual(resent.user_equipment, done.user_equipment);
  assert.equal(resent.avatar_data.money, done.avatar_data.money);
  const owned = await postApi(server, 'login/download_equip.php', known);
  const row = Object.values(owned.opened.value.user_equipment).find((r) => r.u_id === base);
  assert.deepEqual([row.lv, row.atk, row.def], [3, 154, 17]);
  assert.equal(Number((await postApi(server, 'login/download_user.php', known)).opened.value.avatar_data.money), done.avatar_data.money);
  // A later start grants only a new material; the base stays.
  const later = await ask('equip_powerup_start.php');
  assert.equal(later.tutorial_equip_change.base_equip_uid, base);
  assert.notEqual(later.tutorial_equip_change.material_equip_uid, material);
});

test('a power-up outside the lesson is refused and changes nothing', async () => {
  const start = await ask('equip_powerup_start.php');
  const { base_equip_uid: base, material_equip_uid: material } = start.tutorial_equip_change;
  const cases = [
    {},
    { base_id: String(base) },
    { material_list: String(material) },
    { base_id: base, material_list: String(material) },
    { base_id: String(base), material_list: `${material},11` },
    { base_id: String(base), material_list: '11' },
    { base_id: '11', material_list: String(material) },
    { base_id: '-1', material_list: String(material) },
    { base_id: String(base), material_list: '' },
    { base_id: 'x', material_list: String(material) },
  ];
  for (const params of cases) {
    const answer = await ask('equip_powerup.php', params);
    assert.notEqual(answer.code, 1, JSON.stringify(params));
  }
  const after = await ask('equip_powerup_start.php');
  assert.deepEqual(uids(after), uids(start));
  const stranger = (await postApi(server, 'tutorial/equip/equip_powerup_start.php', { own_id: '1001', avatar_id: '9999' })).opened.value;
  assert.notEqual(stranger.code, 1);
});
