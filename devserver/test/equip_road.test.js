'use strict';
// The equipment change road's "equip/" paths: they change the avatar's
// equipment of this run, the login download shows the change, malformed or
// unfitting requests change nothing, a set slot bought again after a lost
// answer is charged once, and a warehouse move resent after one moves once.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver();
});
test.afterEach(async () => {
  await control(server, 'reset', { state: true });
});
test.after(async () => {
  if (server) await server.stop();
});

const known = { own_id: '1001', avatar_id: '2001' };
const ask = async (path, params) => (await postApi(server, path, { ...known, ...params })).opened.value;
const worn = (answer) => Object.values(answer.avatar_equip_data).filter((e) => e.equip_u_id).map((e) => `${e.equip_kind}:${e.slot_id}:${e.equip_u_id}`).sort();
const CHANGE = 'equip/change_equip_update.php';

test('a change answers the new worn map and appearance, and the next login shows it', async () => {
  const sub = await ask(CHANGE, { kind: '1', slot: '2', u_id: '13' });
  assert.equal(sub.code, 1);
  assert.deepEqual(worn(sub), ['1:1:11', '1:2:13', '2:1:12']);
  assert.deepEqual(sub.user_equip_stamp, {});
  const main = await ask(CHANGE, { kind: '1', slot: '1', u_id: '13' });
  assert.deepEqual(worn(main), ['1:1:13', '1:2:11', '2:1:12'], 'the item moves and the slot it left takes the old one');
  assert.equal(main.avatar_appearance.weapon, 1003);
  assert.equal(main.avatar_data.name, 'ミナ');
  const login = await ask('login/download_equip.php', {});
  assert.deepEqual(worn(login), ['1:1:13', '1:2:11', '2:1:12']);
});

test("the login's base look wears the worn main weapon and clothes, as the equipment answers do", async () => {
  const pictureOf = async (uid) => Number(Object.values((await ask('login/download_equip.php', {})).user_equipment)
    .find((item) => Number(item.u_id) === uid).img_id);
  const look = (answer) => [answer.avatar_appearance.weapon, answer.avatar_appearance.clothes, answer.avatar_appearance.shoes];
  const fresh = await ask('login/download_user.php', {});
  assert.deepEqual(look(fresh), [await pictureOf(11), await pictureOf(12), await pictureOf(12)]);
  assert.equal(fresh.avatar_appearance.hair_front, 101, 'the rest of the base look stays');
  const changed = await ask(CHANGE, { kind: '2', slot: '1', u_id: '16' });
  assert.equal(changed.code, 1);
  const after = await ask('login/download_user.php', {});
  assert.deepEqual(look(after), look(changed));
  assert.equal(after.avatar_appearance.clothes, await pictureOf(16));
});

test('a main weapon of another kind takes the sub weapons of the old kind off', async () => {
  await ask(CHANGE, { kind: '1', slot: '2', u_id: '13' });
  assert.equal((await ask(CHANGE, { kind: '1', slot: '3', u_id: '14' })).code, 900, 'a sub weapon is of the main kind');
  const spear = await ask(CHANGE, { kind: '1', slot: '1', u_id: '14' });
  assert.deepEqual(worn(spear), ['1:1:14', '2:1:12']);
});

test('unfitting or malformed changes are refused and change nothing', async () => {
  const cases = [{}, { kind: '4', slot: '1', u_id: '11' }, { kind: '1', slot: '0', u_id: '11' },
    { kind: '1', slot: '6', u_id: '11' }, { kind: '1', slot: '1', u_id: '12' }, { kind: '1', slot: '1', u_id: '0' },
    { kind: '2', slot: '1', u_id: '0' }, { kind: '1', slot: '2', u_id: '999' }, { kind: '1', slot: '2', u_id: '-1' },
    { kind: '1', slot: '2', u_id: '1e3' }, { kind: 'x', slot: '2', u_id: '13' }, { kind: '1', slot: '2', u_id: '13 ' }];
  for (const params of cases) assert.equal((await ask(CHANGE, params)).code, 900, JSON.stringify(params));
  assert.deepEqual(worn(await ask('login/download_equip.php', {})), ['1:1:11', '2:1:12']);
  // An accessory, even in the main slot, can be taken off.
  await ask(CHANGE, { kind: '3', slot: '1', u_id: '15' });
  assert.deepEqual(worn(await ask(CHANGE, { kind: '3', slot: '1', u_id: '0' })), ['1:1:11', '2:1:12']);
});

test('the recommended fill puts the best unworn items of the kind into empty sub slots', async () => {
  const weapons = await ask('equip/sub_recommended_update.php', { kind: '1' });
  assert.equal(weapons.code, 1);
  assert.deepEqual(worn(weapons), ['1:1:11', '1:2:13', '2:1:12'], 'only swords beside a sword');
  const clothes = await ask('equip/sub_recommended_update.php', { kind: '2' });
  assert.deepEqual(worn(clothes), ['1:1:11', '1:2:13', '2:1:12', '2:2:16']);
  assert.equal((await ask('equip/sub_recommended_update.php', { kind: '0' })).code, 900);
});

test('a set slot is charged once, also when the purchase is sent again after a cut answer', async () => {
  const BUY = 'equip/equip_save/add_equip_save_slot.php';
  await control(server, 'fault', { path: BUY, fault: 'cut', count: 1 });
  const cut = await postApi(server, BUY, { ...known, slot_id: '3' }).catch(() => null);
  assert.ok(!cut || !cut.opened, 'the first answer is lost');
  const again = await ask(BUY, { slot_id: '3' });
  assert.equal(again.code, 1);
  assert.equal(again.avatar_data.give_point + again.avatar_data.purchase_point, 60 - 30);
  assert.deepEqual(Object.keys(again.avatar_equip_save.add_save_slot_data), ['4']);
  assert.equal(Object.keys(again.avatar_equip_save.equip_save_data).length, 3);
  // Slot 4 costs 50 and the avatar has 30 left; an unknown slot is refused.
  assert.equal((await ask(BUY, { slot_id: '4' })).error, 'not_enough_points');
  for (const params of [{}, { slot_id: '5' }, { slot_id: 'x' }, { slot_id: '0' }]) {
    assert.equal((await ask(BUY, params)).code, 900, JSON.stringify(params));
  }
  const login = await ask('login/download_user.php', {});
  assert.equal(login.avatar_data.give_point + login.avatar_data.purchase_point, 30);
});

test('a set is registered from what is worn, renamed within the limits and loaded back', async () => {
  await ask(CHANGE, { kind: '1', slot: '2', u_id: '13' });
  const regist = await ask('equip/equip_save/regist_equip_save_slot.php', { slot_id: '2' });
  const set2 = Object.values(regist.avatar_equip_save.equip_save_data).find((s) => s.slot_id === 2);
  assert.equal(set2.weapon_u_id_1, 11);
  assert.equal(set2.weapon_u_id_2, 13);
  assert.equal(set2.clothes_u_id_1, 12);

  const RENAME = 'equip/equip_save/name_change_equip_save_slot.php';
  const renamed = await ask(RENAME, { slot_id: '2', name: 'a\\"b' });
  assert.equal(renamed.code, 1);
  assert.equal(Object.values(renamed.avatar_equip_save.equip_save_data).find((s) => s.slot_id === 2).name, 'a"b',
    'the escaped name arrives as the player typed it');
  const codes = require('../fixtures/define/code.json'); // eslint-disable-line global-require
  const refused = [['', 'DEF_RETURN_CODE_ERROR_NONE_WORD'], ['12345678901', 'DEF_RETURN_CODE_ERROR_OVER_WORD'],
    ['NGWORD', 'DEF_RETURN_CODE_ERROR_NG_WORD']];
  for (const [name, code] of refused) assert.equal((await ask(RENAME, { slot_id: '2', name })).code, codes[code], name);
  for (const params of [{ slot_id: '9', name: 'x' }, { slot_id: '2' }, { slot_id: '2', name: 'bad\\' }]) {
    assert.equal((await ask(RENAME, params)).code, 900, JSON.stringify(params));
  }

  await ask(CHANGE, { kind: '1', slot: '2', u_id: '0' });
  const load = await ask('equip/equip_save/load_equip_save_slot.php', { slot_id: '2' });
  assert.equal(load.code, 1);
  assert.deepEqual(worn(load), ['1:1:11', '1:2:13', '2:1:12']);
  assert.ok('avatar_appearance' in load && 'avatar_appearance_foppery' in load);
  assert.equal((await ask('equip/equip_save/load_equip_save_slot.php', { slot_id: '3' })).code, 900, 'not bought');
});

test('power-up, sale, deposit and take-out move owned items; worn ones stay', async () => {
  const POWER = 'equip/equip_powerup.php';
  for (const params of [{ base_id: '11' }, { base_id: '11', material_list: '' }, { base_id: '11', material_list: '11' },
    { base_id: '11', material_list: '12' }, { base_id: '11', material_list: '13,13' }, { base_id: '999', material_list: '13' }]) {
    assert.equal((await ask(POWER, params)).code, 900, JSON.stringify(params));
  }
  const power = await ask(POWER, { base_id: '11', material_list: '13' });
  assert.equal(power.code, 1);
  assert.deepEqual(Object.values(power.delete_equip_uid), [13]);
  // An SR material of the base's attribute: (400 + 0) x 1.5, times the campaign's 1.5, on 1,120.
  assert.equal(power.user_equipment[0].exp, 2020);
  assert.equal(power.user_equipment[0].lv, 6, 'the level follows the experience table');
  assert.deepEqual([power.user_equipment[0].atk, power.user_equipment[0].def], [122, 21], 'one level of growth');
  assert.equal(power.equip_power_up_rate, 1.5);

  assert.equal((await ask('equip/equip_sell.php', { equip_sale0: '11' })).code, 900, 'a worn item is not sold');
  const sold = await ask('equip/equip_sell.php', { equip_sale0: '16', equip_sale1: '15' });
  assert.deepEqual(Object.values(sold.delete_equip_uid), [16, 15]);

  const deposit = await ask('equip/equip_repository/deposit_equip_repository.php', { slot_id: '1', push_list: '14' });
  assert.deepEqual(Object.values(deposit.delete_equip_uid), [14]);
  assert.equal(deposit.add_deposit_data[0].slot_id, 1);
  const back = await ask('equip/equip_repository/recieve_equip_repository.php', { slot_id: '1', push_list: '21,14' });
  assert.deepEqual(Object.values(back.delete_deposit_data), [21, 14]);
  const login = await ask('login/download_equip.php', {});
  const equipment = Object.values(login.user_equipment).filter((i) => i.equip_kind <= 3);
  assert.deepEqual(equipment.map((i) => i.u_id).sort(), [11, 12, 14, 21], 'the outfit parts aside');
  assert.deepEqual(login.user_equipment_deposit, { 1: {} });

  const rename = await ask('equip/equip_repository/name_change_equip_repository_slot.php', { slot_id: '1', name: '倉' });
  assert.equal(rename.equipment_repository[0].name, '倉');
  assert.notEqual((await ask('equip/equip_repository/name_change_equip_repository_slot.php', { slot_id: '1', name: '' })).code, 1);
});

test('a power-up resent after a lost answer takes its materials and gold once', async () => {
  const POWER = 'equip/equip_powerup.php';
  const start = Number((await ask('equip/change_equip_update.php', { kind: '1', slot: '2', u_id: '0' })).avatar_data.money);
  const owned = await ask('login/download_equip.php', {});
  const lv = Object.values(owned.user_equipment).find((row) => row.u_id === 11).lv;
  const first = await ask(POWER, { base_id: '11', material_list: '13,14' });
  assert.equal(first.code, 1);
  assert.equal(Number(first.avatar_data.money), start - 2 * (100 + (lv - 1) * 10));
  const again = await ask(POWER, { base_id: '11', material_list: '13,14' });
  assert.equal(again.code, 1);
  assert.deepEqual(again.user_equipment, first.user_equipment, 'the base gains once');
  assert.deepEqual(again.delete_equip_uid, first.delete_equip_uid);
  assert.equal(Number(again.avatar_data.money), Number(first.avatar_data.money), 'the gold goes once');
  assert.equal((await ask(POWER, { base_id: '11', material_list: '13' })).code, 900, 'another list is no resend');
});

test('a deposit or take-out resent after a lost answer moves the items once; capacities and the main items hold', async () => {
  const DEPOSIT = 'equip/equip_repository/deposit_equip_repository.php';
  const RECIEVE = 'equip/equip_repository/recieve_equip_repository.php';
  const first = await ask(DEPOSIT, { slot_id: '1', push_list: '13,14' });
  const again = await ask(DEPOSIT, { slot_id: '1', push_list: '13,14' });
  assert.equal(again.code, 1);
  assert.deepEqual(again.add_deposit_data, first.add_deposit_data);
  assert.deepEqual(again.delete_equip_uid, first.delete_equip_uid);
  const stored = async () => Object.keys((await ask('login/download_equip.php', {})).user_equipment_deposit[1]).length;
  assert.equal(await stored(), 3);
  assert.equal((await ask(DEPOSIT, { slot_id: '1', push_list: '11' })).code, 900, 'the main weapon stays');
  assert.equal((await ask(DEPOSIT, { slot_id: '1', push_list: '13,15' })).code, 900, 'half a resend is no resend');
  assert.equal((await ask(DEPOSIT, { slot_id: '2', push_list: '15' })).code, 900, 'a slot not open');
  const out = await ask(RECIEVE, { slot_id: '1', push_list: '14' });
  assert.deepEqual(await ask(RECIEVE, { slot_id: '1', push_list: '14' }), out);
  assert.equal(await stored(), 2);
  assert.equal((await ask(RECIEVE, { slot_id: '1', push_list: '15' })).code, 900, 'not in the slot');
});

test('a master record is answered by its equipment id and level, integers only', async () => {
  const answer = await ask('equip/get_equip_base.php', { equip_id: 1003, lv: 3 });
  assert.equal(answer.code, 1);
  assert.equal(answer.equip_data.name, '鋼の剣');
  assert.equal(answer.equip_data.lv, 3);
  assert.ok(!('u_id' in answer.equip_data));
  for (const params of [{ equip_id: '1003', lv: 1 }, { equip_id: 0, lv: 1 }, { equip_id: 1003 }, { equip_id: 4242, lv: 1 }]) {
    assert.equal((await ask('equip/get_equip_base.php', params)).code, 900, JSON.stringify(params));
  }
});

test('under --powerup-banner the lobby download carries one banner leading to the power-up', async () => {
  const other = await startDevserver({ args: ['--powerup-banner'] });
  try {
    const res = await postApi(other, 'login/download_lobby.php', known);
    const banners = Object.values(res.opened.value.info_banner_data);
    assert.equal(banners.length, 1);
    assert.equal(banners[0].scene_id, 3);
  } finally {
    await other.stop();
  }
});

test('a sale pays its gold once, empties the sold items card cells and keeps the others; a resend is refused', async () => {
  const money = async () => Number((await ask('login/download_user.php', {})).avatar_data.money);
  const before = await money();
  await ask('equip/change_equip_stamp.php', { card_id: '1', line: '1', slot: '1', u_id: '14' });
  await ask('equip/change_equip_stamp.php', { card_id: '1', line: '1', slot: '2', u_id: '13' });
  const params = { equip_sale0: '16', equip_sale1: '14' };
  const sold = await ask('equip/equip_sell.php', params);
  assert.equal(sold.code, 1);
  // Two R items of level 1: DEF_EQUIP_SALE_MONEY_R each; no purchase flag, no recycle points.
  assert.equal(Number(sold.avatar_data.money), before + 600);
  assert.equal(sold.avatar_data.recycle_pt, 300);
  const cells = sold.user_equip_stamp[0];
  assert.deepEqual([cells.slot_u_id_1, cells.slot_u_id_2], [0, 13], 'the sold item leaves its cell, the other stays');
  assert.equal((await ask('equip/equip_sell.php', params)).code, 900, 'a resend after a lost answer sells nothing');
  assert.equal(await money(), before + 600);
  assert.equal((await ask('equip/equip_sell.php', { equip_sale0: '12' })).code, 900, 'the main clothes stay');
});
