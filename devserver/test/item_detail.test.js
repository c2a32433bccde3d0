'use strict';
// The detail pages' favourite locks and main guardian: what each request
// takes, what it answers, hostile inputs that change nothing, and the
// login downloads that show the changes afterwards.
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

const known = { own_id: '1001', avatar_id: '2001' };
const ask = async (path, params) => (await postApi(server, path, { ...known, ...params })).opened.value;
const OWN = 'equip/equip_favorite_update.php';
const DEPOSIT = 'equip/equip_repository/deposit_equip_favorite_update.php';
const GUARDIAN = 'guardian/detail_update.php';
// The locks of the two owned items the tests change, 11 and 12.
const locksOf = (rows) => Object.values(rows).filter((r) => r.u_id === 11 || r.u_id === 12).map((r) => r.favorite_flg);

test('hostile inputs are refused and change nothing', async () => {
  const cases = [
    [OWN, {}], [OWN, { update_list: 11 }], [OWN, { update_list: '11' }], [OWN, { update_list: '11:2' }],
    [OWN, { update_list: '11:1,' }], [OWN, { update_list: '11:1;12:0' }], [OWN, { update_list: '-11:1' }],
    [OWN, { update_list: '11:1,99:1' }], [OWN, { update_list: "11:1' or 1=1" }],
    [DEPOSIT, { update_list: '21:1' }], [DEPOSIT, { update_list: '21:1', slot_id: '0' }],
    [DEPOSIT, { update_list: '21:1', slot_id: '7' }], [DEPOSIT, { update_list: '21:1', slot_id: '../1' }],
    [DEPOSIT, { update_list: '11:1', slot_id: '1' }],
    [GUARDIAN, {}], [GUARDIAN, { main_update: 0 }], [GUARDIAN, { main_update: 'x', fav_update_map: {} }],
    [GUARDIAN, { main_update: 77, fav_update_map: {} }], [GUARDIAN, { main_update: 0, fav_update_map: { 5001: 2 } }],
    [GUARDIAN, { main_update: 0, fav_update_map: { abc: 1 } }], [GUARDIAN, { main_update: 0, fav_update_map: [1] }],
    [GUARDIAN, { main_update: 0, fav_update_map: { 5001: 1, 77: 1 } }],
  ];
  for (const [path, params] of cases) {
    assert.equal((await ask(path, params)).code, 900, `${path} ${JSON.stringify(params)}`);
  }
  const equip = await ask('login/download_equip.php', {});
  assert.deepEqual(locksOf(equip.user_equipment), [0, 0]);
  assert.equal(equip.user_equipment_deposit[1][0].favorite_flg, 0);
  const guardian = await ask('login/download_guardian.php', {});
  assert.deepEqual(Object.values(guardian.guardian_data).map((r) => [r.favorite_flg, r.main_flg]), [[0, 1], [0, 0]]);
});

test('locks and the main guardian are answered, kept, shown by the next login and idempotent', async () => {
  const own = await ask(OWN, { update_list: '11:1,12:0' });
  assert.equal(own.code, 1);
  assert.deepEqual(Object.values(own.user_equipment).map((r) => [r.u_id, r.favorite_flg]), [[11, 1], [12, 0]]);
  assert.equal((await ask(OWN, { update_list: '' })).code, 1, 'an empty list is no change');
  const deposit = await ask(DEPOSIT, { update_list: '21:1', slot_id: '1' });
  assert.equal(deposit.code, 1);
  assert.equal(deposit.add_deposit_data[0].favorite_flg, 1);
  assert.equal(deposit.add_deposit_data[0].slot_id, 1);
  const guardian = await ask(GUARDIAN, { main_update: 5002, fav_update_map: { 5001: 1 } });
  assert.equal(guardian.code, 1);
  assert.deepEqual(Object.values(guardian.user_guardian).map((r) => [r.u_id, r.favorite_flg, r.main_flg]),
    [[5001, 1, 0], [5002, 0, 1]]);
  // Resent, as after a lost answer: the same state.
  assert.equal((await ask(GUARDIAN, { main_update: 5002, fav_update_map: { 5001: 1 } })).code, 1);
  assert.equal((await ask(GUARDIAN, { main_update: '0', fav_update_map: [] })).code, 1, 'an empty map may come as a list');

  const equip = await ask('login/download_equip.php', {});
  assert.deepEqual(locksOf(equip.user_equipment), [1, 0]);
  assert.equal(equip.user_equipment_deposit[1][0].favorite_flg, 1);
  const rows = (await ask('login/download_guardian.php', {})).guardian_data;
  assert.deepEqual(Object.values(rows).map((r) => [r.favorite_flg, r.main_flg]), [[1, 0], [0, 1]]);
  // Another player's world is its own.
  const other = (await postApi(server, 'login/download_guardian.php', { own_id: '1002', avatar_id: '2002' })).opened.value;
  assert.equal(other.code, 1);
  assert.deepEqual(Object.values(other.guardian_data).map((r) => [r.favorite_flg, r.main_flg]), [[0, 1], [0, 0]]);
  const otherEquip = (await postApi(server, 'login/download_equip.php', { own_id: '1002', avatar_id: '2002' })).opened.value;
  assert.deepEqual(locksOf(otherEquip.user_equipment), [0, 0]);
});
