'use strict';
// The shop: the sale list, an item purchase and the four extensions, each
// spending the avatar's stones (free ones first); a purchase resent with its
// request key after a lost answer charges once; refusals spend nothing.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control, request } = require('../testing/harness');
const { sealRequest } = require('../lib/envelope');

let server;
test.before(async () => {
  server = await startDevserver();
});
test.after(async () => {
  if (server) await server.stop();
});

const PLAYER_A = { own_id: '1002', avatar_id: '2002' };
const PLAYER_B = { own_id: '1002', avatar_id: '2003' };

async function ask(endpoint, params, ids = PLAYER_A) {
  const res = await postApi(server, endpoint, { ...ids, ...params });
  return res.status === 200 && res.opened ? res.opened.value : { status: res.status };
}

const stonesOf = (answer) => answer.avatar_data.purchase_point + answer.avatar_data.give_point;

test('the list answers the items on sale, the campaigns and the first-limited offer', async () => {
  const list = await ask('shop/get_shop_list.php', {});
  assert.equal(list.code, 1);
  assert.deepEqual(Object.values(list.shop_list).map((item) => item.item_id), [31, 32]);
  assert.equal(typeof list.payment_campaign_data, 'object');
  assert.equal(list.user_first_limited_buy_data.first_limited_id, '4');
});

test('an item purchase adds its bundle, spends free stones first and names the item', async () => {
  const bought = await ask('shop/buy_item.php', { item_id: '31', request_key: 'key-item-0001' });
  assert.equal(bought.code, 1);
  assert.equal(bought.item_name, '時計セット');
  assert.equal(Object.values(bought.user_item).find((item) => item.item_id === 7).num, 6);
  assert.deepEqual([bought.avatar_data.give_point, bought.avatar_data.purchase_point], [0, 50]);
  const items = await ask('login/download_item.php', {});
  assert.equal(Object.values(items.user_item).find((item) => item.item_id === 7).num, 6);
});

test('a purchase resent with its key after a cut answer charges once', async () => {
  const before = stonesOf(await ask('login/download_user.php', {}, PLAYER_B));
  assert.equal((await control(server, 'fault', { path: 'shop/extension_equipment.php', fault: 'cut' })).ok, true);
  const lost = await postApi(server, 'shop/extension_equipment.php', { ...PLAYER_B, request_key: 'key-equip-0002' })
    .catch(() => null);
  assert.ok(lost === null || lost.status !== 200 || !lost.opened);
  const resent = await ask('shop/extension_equipment.php', { request_key: 'key-equip-0002' }, PLAYER_B);
  assert.equal(resent.code, 1);
  assert.equal(stonesOf(resent), before - 50);
  assert.equal(resent.avatar_data.equipment_max, 105);
  const user = await ask('login/download_user.php', {}, PLAYER_B);
  assert.equal(user.avatar_data.equipment_max, 105);
  assert.equal(user.avatar_data.purchase_point + user.avatar_data.give_point, before - 50);
});

test('limits, shortfalls and bad keys are refused and spend nothing', async () => {
  const start = stonesOf(await ask('login/download_user.php', {}, PLAYER_B));
  const refusals = [
    ['shop/extension_guardian.php', {}, 'limit'],
    ['shop/extension_equipment_repository.php', {}, 'not_enough_points'],
    ['shop/buy_item.php', {}, 'missing_item_id'],
    ['shop/buy_item.php', { item_id: '99' }, 'unknown_item_id'],
    ['shop/buy_item.php', { item_id: 31 }, 'missing_item_id'],
    ['shop/buy_item.php', { item_id: '31', request_key: 'x' }, 'bad_request_key'],
    ['shop/buy_item.php', { item_id: '31', request_key: 5 }, 'bad_request_key'],
    ['shop/extension_equipment_repository_size.php', {}, 'missing_slot_id'],
    ['shop/extension_equipment_repository_size.php', { slot_id: '2' }, 'unknown_slot_id'],
    ['shop/extension_equipment_repository_size.php', { slot_id: '-1' }, 'missing_slot_id'],
  ];
  for (const [endpoint, params, error] of refusals) {
    const answer = await ask(endpoint, params, PLAYER_B);
    assert.equal(answer.code, 900, `${endpoint} ${JSON.stringify(params)}`);
    assert.equal(answer.error, error, `${endpoint} ${JSON.stringify(params)}`);
  }
  assert.equal(stonesOf(await ask('login/download_user.php', {}, PLAYER_B)), start);
  assert.equal((await ask('shop/get_shop_list.php', {}, { own_id: '7777', avatar_id: '1' })).code, 14);
});

test('the storage requests open the next storage and extend an open one', async () => {
  const size = await ask('shop/extension_equipment_repository_size.php', { slot_id: '1', request_key: 'key-size-0001' });
  assert.equal(size.code, 1);
  assert.equal(size.equipment_repository['0'].max, 30);
  assert.deepEqual(size.equipment_repository.release_slot, { 2: 10 });
  const equip = await ask('login/download_equip.php', {});
  assert.equal(equip.equipment_repository['0'].max, 30);
  assert.equal(stonesOf(size), 0);
  assert.equal((await ask('shop/extension_equipment_repository.php', {})).error, 'not_enough_points');
});

test('under --shop-banner the lobby download carries one banner leading to the shop', async () => {
  assert.deepEqual((await ask('login/download_lobby.php', {})).info_banner_data, {});
  const other = await startDevserver({ args: ['--shop-banner'] });
  try {
    const res = await postApi(other, 'login/download_lobby.php', PLAYER_A);
    const banners = Object.values(res.opened.value.info_banner_data);
    assert.equal(banners.length, 1);
    assert.equal(banners[0].scene_id, 2);
    assert.equal(banners[0].img_id, 5);
  } finally {
    await other.stop();
  }
});

test('a storage bought opens the next storage that neither is open nor opens by rank', async () => {
  const ids = { own_id: '1001', avatar_id: '2001' };
  // 600 more stones through the store, as the purchase run posts them.
  const envelope = sealRequest(server.publicKey, ids);
  const form = new URLSearchParams({ h: envelope.h, data: envelope.data, product_id: 'velmora.stone.600', order_id: 'shop-order-1', purchase_token: 'token-1' });
  const receipt = await request(`${server.info.api.base_url}settlement/googleplay/apply_point.php`, {
    method: 'POST', body: form.toString(), ca: server.ca,
    headers: { 'User-Agent': 'velmora-test/1.0', 'Content-Type': 'application/x-www-form-urlencoded' },
  });
  assert.equal(JSON.parse(receipt.text).code, 1);
  const opened = await ask('shop/extension_equipment_repository.php', { request_key: 'key-repo-0001' }, ids);
  assert.equal(opened.code, 1);
  const slots = Object.entries(opened.equipment_repository).filter(([key]) => key !== 'release_slot').map(([, slot]) => slot);
  assert.deepEqual(slots.map((slot) => [slot.slot_id, slot.max]), [[1, 20], [3, 20]]);
  assert.equal(stonesOf(opened), 60 + 600 - 100);
  const equip = await ask('login/download_equip.php', {}, ids);
  assert.equal(Object.keys(equip.equipment_repository).length, 3);
});
