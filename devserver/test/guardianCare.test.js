'use strict';
// "guardian/": evolution, feeding and farewell change the world once; a
// request resent after a cut is refused by the world's state.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver({ args: ['--guardian-care'] });
});
test.after(async () => {
  if (server) await server.stop();
});

const known = { own_id: '1001', avatar_id: '2001' };
const ask = async (path, params) => (await postApi(server, path, { ...known, ...params })).opened.value;
const itemNum = (answer, id) => (Object.values(answer.user_item).find((i) => i.item_id === id) || { num: 0 }).num;
const rowOf = async (uid) => Object.values((await ask('login/download_guardian.php', {})).guardian_data).find((r) => r.u_id === uid);

test('malformed or impossible requests are refused and change nothing', async () => {
  const cases = [
    ['guardian/evolve.php', {}], ['guardian/evolve.php', { guardian_uid: 5003, guardian_id: 101 }],
    ['guardian/evolve.php', { guardian_uid: 5003, guardian_id: 102, stay_img_flg: 0 }],
    ['guardian/evolve.php', { guardian_uid: 5001, guardian_id: 101, stay_img_flg: 0 }],
    ['guardian/evolve.php', { guardian_uid: 'x', guardian_id: 101, stay_img_flg: 2 }],
    ['guardian/food.php', { guardian_uid: 5003, num: 0, item_id: 20 }], ['guardian/food.php', { guardian_uid: 5003, num: 13, item_id: 20 }],
    ['guardian/food.php', { guardian_uid: 5003, num: 1, item_id: 6 }], ['guardian/food.php', { guardian_uid: 77, num: 1, item_id: 20 }],
    ['guardian/sale.php', {}], ['guardian/sale.php', { sale_map: {} }], ['guardian/sale.php', { sale_map: [5003] }],
    ['guardian/sale.php', { sale_map: { 0: 5003, 1: 5003 } }], ['guardian/sale.php', { sale_map: { 0: 5001 } }],
    ['guardian/sale.php', { sale_map: { 0: 77 } }], ['guardian/sale.php', { sale_map: { 0: 'a' } }],
  ];
  for (const [path, params] of cases) assert.equal((await ask(path, params)).code, 900, `${path} ${JSON.stringify(params)}`);
  assert.equal((await rowOf(5003)).guardian_id, 101);
  const items = await ask('login/download_item.php', {});
  assert.equal(itemNum(items, 6), 5);
  assert.equal(itemNum(items, 20), 12);
  // The catalogue knows the care items once each, without a held count.
  const catalogue = Object.values(items.global_item).filter((i) => i.item_id === 6 || i.item_id === 20);
  assert.deepEqual(catalogue.map((i) => [i.item_id, i.kind, i.num]), [[6, 2, undefined], [20, 3, undefined]]);
  assert.deepEqual(Object.keys(items.global_item), Object.values(items.global_item).map((_, at) => String(at)));
});

test('every guardian of the world holds its attachment within the cap, so feeding never lowers it', async () => {
  const cap = JSON.parse(require('node:fs').readFileSync(require('node:path').join(__dirname, '../fixtures/define/general.json')))
    .DEF_GUARDIAN_MAX_EMOTIONALLY;
  const rows = Object.values((await ask('login/download_guardian.php', {})).guardian_data);
  assert.ok(rows.length >= 3);
  for (const row of rows) assert.ok(row.emotionally <= cap, `guardian ${row.u_id} at ${row.emotionally}, over ${cap}`);
  const before = (await rowOf(5001)).emotionally;
  const fed = await ask('guardian/food.php', { guardian_uid: 5001, num: 1, item_id: 20 });
  assert.equal(fed.code, 1);
  assert.ok(fed.user_guardian[0].emotionally > before, `${before} -> ${fed.user_guardian[0].emotionally}`);
  await control(server, 'reset', { state: true });
});

test('feeding takes the food once and raises the values to their caps', async () => {
  const key = { request_key: 'a1b2c3d4e5f6' };
  assert.equal((await ask('guardian/food.php', { guardian_uid: 5003, num: 13, item_id: 20, ...key })).code, 900);
  const fed = await ask('guardian/food.php', { guardian_uid: 5003, num: 3, item_id: '20', ...key });
  assert.equal(fed.code, 1);
  assert.equal(itemNum(fed, 20), 9);
  assert.equal(fed.avatar_data.recycle_pt, 300, 'the avatar data whole, the points held among it');
  // 3 x 5 with the personality matched (x1.5): 22.
  assert.equal(fed.user_guardian[0].emotionally, 20 + 22);
  assert.equal(fed.user_guardian[0].motivation, 70);
  const resent = await ask('guardian/food.php', { guardian_uid: 5003, num: 3, item_id: 20, ...key });
  assert.equal(resent.error, 'already_fed', 'a resend after a lost answer takes nothing');
  assert.equal((await ask('guardian/food.php', { guardian_uid: 5003, num: 1, item_id: 20, request_key: 'short' })).code, 900);
  const more = await ask('guardian/food.php', { guardian_uid: 5003, num: 9, item_id: 20 });
  assert.equal(more.user_guardian[0].emotionally, 100);
  assert.equal(more.user_guardian[0].motivation, 100);
  assert.equal((await ask('guardian/food.php', { guardian_uid: 5003, num: 1, item_id: 20 })).code, 900, 'no food left');
  assert.equal((await rowOf(5003)).emotionally, 100);
});

test('an evolution takes gold and materials once; resent it is refused', async () => {
  const params = { guardian_uid: 5003, guardian_id: 101, stay_img_flg: 1 };
  const evolved = await ask('guardian/evolve.php', params);
  assert.equal(evolved.code, 1);
  assert.equal(evolved.user_guardian[0].guardian_id, 102);
  assert.equal(evolved.user_guardian[0].img_id, 101, 'the look stays');
  // With the body its image pack is drawn on (img/guardian/TRIBE/ID).
  assert.equal(evolved.user_guardian[0].tribe_id, 1);
  assert.equal(evolved.user_guardian[0].lv_max, 50);
  assert.equal(evolved.avatar_data.money, 1200 - 1000);
  // The avatar data whole, as the client stores it: the points held stay.
  assert.equal(evolved.avatar_data.recycle_pt, 300);
  assert.equal(itemNum(evolved, 6), 2);
  assert.equal((await ask('guardian/evolve.php', params)).code, 900);
  assert.equal((await ask('login/download_user.php', {})).avatar_data.money, 200);
  assert.equal((await rowOf(5003)).guardian_id, 102);
});

test('a farewell removes the guardians once and gives items and points', async () => {
  const gone = await ask('guardian/sale.php', { sale_map: { 0: 5003 } });
  assert.equal(gone.code, 1);
  assert.deepEqual(gone.sell_list, { 0: 5003 });
  // The evolved form: rarity SR, level 30, shine: 7 of the shine soul of
  // step 2 (item 16), 5 recycle points over the 300 held.
  assert.equal(itemNum(gone, 16), 7);
  assert.equal(itemNum(gone, 6), 2);
  assert.equal(gone.avatar_data.recycle_pt, 300 + 5);
  assert.equal((await ask('guardian/sale.php', { sale_map: { 0: 5003 } })).code, 900);
  assert.equal(await rowOf(5003), undefined);
  assert.equal(Object.keys((await ask('login/download_guardian.php', {})).guardian_data).length, 2);
});
