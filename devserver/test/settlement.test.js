'use strict';
// The paid-stone packs, the purchase limit and the store's receipt post:
// each order id adds its stones once, however often it is posted.
const test = require('node:test');
const assert = require('node:assert/strict');
const {
  startDevserver, postApi, request, control,
} = require('../testing/harness');
const { sealRequest } = require('../lib/envelope');

let server;
test.before(async () => {
  server = await startDevserver();
});
test.after(async () => {
  if (server) await server.stop();
});

const IDS = { own_id: '1002', avatar_id: '2002' };
const UA = 'ua-settle';

async function answer(endpoint, params) {
  const res = await postApi(server, endpoint, { ...IDS, ...params }, { userAgent: UA });
  assert.equal(res.status, 200);
  return res.opened.value;
}

// What the Java side posts: the game's signed form of its ids, and the receipt.
async function postReceipt(receipt, ids = IDS, signed = true) {
  const envelope = sealRequest(server.publicKey, ids);
  const form = new URLSearchParams(signed ? { h: envelope.h, data: envelope.data } : { data: envelope.data });
  for (const [key, value] of Object.entries(receipt)) form.set(key, value);
  const res = await request(`${server.info.api.base_url}settlement/googleplay/apply_point.php`, {
    method: 'POST',
    body: form.toString(),
    ca: server.ca,
    headers: { 'User-Agent': UA, 'Content-Type': 'application/x-www-form-urlencoded' },
  });
  assert.equal(res.status, 200);
  return JSON.parse(res.text);
}

function receipt(orderId, productId = 'velmora.stone.30') {
  return { product_id: productId, order_id: orderId, purchase_token: `token-${orderId}` };
}

test('the list sends the packs by their keys, the campaigns and the first-limited offer', async () => {
  const list = await answer('settlement/get_settlement_list.php', {});
  assert.equal(list.code, 1);
  assert.deepEqual(Object.keys(list.settlement_list).sort(), ['1', '2', '257', '3', '4']);
  assert.equal(list.settlement_list['257'].id, 'velmora.stone.600');
  assert.equal(list.payment_campaign_data['0'].product_id, 3);
  assert.equal(list.user_first_limited_buy_data.first_limited_id, '4');
  assert.equal((await answer('settlement/get_settlement_list.php', { own_id: '7777' })).code, 14);
});

test('a receipt posted again adds its stones once and answers its grant; another use of its order is refused', async () => {
  const first = await postReceipt(receipt('order-a'));
  assert.equal(first.code, 1);
  assert.equal(first.add_point, 30);
  assert.equal(first.campaign_flg, 0);
  const purchase = first.avatar_data.purchase_point;
  const give = first.avatar_data.give_point;
  for (let i = 0; i < 2; i += 1) {
    const again = await postReceipt(receipt('order-a'));
    assert.equal(again.code, 1, 'the same receipt: its grant again');
    assert.equal(again.add_point, 30);
    assert.equal(again.avatar_data.purchase_point, purchase, 'nothing added');
    assert.equal(again.avatar_data.give_point, give);
  }
  const cases = [
    ['another product', receipt('order-a', 'velmora.stone.5')],
    ['another token', { ...receipt('order-a'), purchase_token: 'token-other' }],
  ];
  for (const [name, body] of cases) {
    const refused = await postReceipt(body);
    assert.equal(refused.code, 71, `${name}: SETTLEMENT_RECEIPT`);
    assert.equal(refused.avatar_data, undefined);
  }
  const otherAvatar = await postReceipt(receipt('order-a'), { own_id: '1001', avatar_id: '2001' });
  assert.equal(otherAvatar.code, 71, 'another avatar: SETTLEMENT_RECEIPT');
  const next = await postReceipt(receipt('order-b'));
  assert.equal(next.avatar_data.purchase_point, purchase + 25);
  assert.equal(next.avatar_data.give_point, give + 5);
  // The login download sees the same wallet.
  const user = await answer('login/download_user.php', {});
  assert.equal(user.avatar_data.purchase_point, purchase + 25);
  // The grants ledger holds each order once.
  const settled = (await control(server, 'grants')).grants['2002'].filter((g) => g.source === 'settlement');
  assert.deepEqual(settled.map((g) => g.id), ['order-a', 'order-b']);
  assert.deepEqual(settled[1].reward, { purchase_point: 25, give_point: 5 });
});

test('a campaign pack sends its bonus to the present box; the first-limited offer goes once bought', async () => {
  const campaign = await postReceipt(receipt('order-c', 'velmora.stone.70'));
  assert.equal(campaign.campaign_flg, 1);
  assert.equal(campaign.add_point, 50);
  assert.equal((await postReceipt(receipt('order-d', 'velmora.stone.first'))).code, 1);
  const list = await answer('settlement/get_settlement_list.php', {});
  assert.equal(list.user_first_limited_buy_data.first_limited_id, '');
});

test('hostile receipt posts are refused and add nothing', async () => {
  const cases = [
    ['no order id', { product_id: 'velmora.stone.5', purchase_token: 't' }, 900],
    ['no token', { product_id: 'velmora.stone.5', order_id: 'x1' }, 900],
    ['an unknown product', receipt('x2', 'velmora.stone.free'), 71],
  ];
  for (const [name, body, code] of cases) {
    assert.equal((await postReceipt(body)).code, code, name);
  }
  assert.equal((await postReceipt(receipt('x3'), IDS, false)).code, 900, 'unsigned ids');
  assert.equal((await postReceipt(receipt('x4'), { own_id: '7777', avatar_id: '1' })).code, 14, 'unknown player');
  assert.equal((await postReceipt(receipt('x1', 'velmora.stone.5'))).code, 1, 'the refused order id is still free');
});

test('the limit check refuses a pack past the month\'s limit', async () => {
  const ids = { own_id: '1001', avatar_id: '2001' };
  const check = (id) => postApi(server, 'settlement/settlement_limit_check.php', { ...ids, settlement_id: id },
    { userAgent: 'ua-limit' }).then((res) => res.opened.value.code);
  assert.equal(await check('velmora.stone.600'), 1);
  assert.equal(await check(''), 900);
  assert.equal(await check('velmora.stone.none'), 900);
  const envelope = sealRequest(server.publicKey, ids);
  const form = new URLSearchParams({ h: envelope.h, data: envelope.data, ...receipt('limit-1', 'velmora.stone.600') });
  await request(`${server.info.api.base_url}settlement/googleplay/apply_point.php`, {
    method: 'POST', body: form.toString(), ca: server.ca, headers: { 'User-Agent': 'ua-limit' },
  });
  assert.equal(await check('velmora.stone.5'), 1, '9800 + 120 is within 10000');
  assert.equal(await check('velmora.stone.30'), 73, 'SETTLEMENT_LIMIT_OVER');
});
