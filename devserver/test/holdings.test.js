'use strict';
// The holdings control: what an avatar holds right now, read through the
// downloads the client would be answered, so that a purchase shows at once
// and a grant recorded in a ledger alone does not.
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

const PLAYER = { own_id: '1002', avatar_id: '2002' };
const holdings = (id) => control(server, `holdings?avatar_id=${id}`);

test('an item purchase shows in the items and the stones it spent, as the downloads answer them', async () => {
  const before = await holdings(PLAYER.avatar_id);
  assert.equal(before.ok, true, before.error);
  const user = (await postApi(server, 'login/download_user.php', PLAYER)).opened.value.avatar_data;
  assert.equal(before.avatar.money, user.money);
  assert.equal(before.avatar.rank, user.rank);
  assert.equal(before.stones, user.purchase_point + user.give_point);
  assert.equal(before.items['7'].num, 3);
  assert.equal(typeof Object.values(before.equipment)[0].lv, 'number');

  const bought = (await postApi(server, 'shop/buy_item.php', { ...PLAYER, item_id: '31', request_key: 'key-hold-0001' }))
    .opened.value;
  assert.equal(bought.code, 1);
  const after = await holdings(PLAYER.avatar_id);
  assert.equal(after.items['7'].num, 6);
  assert.equal(after.stones, bought.avatar_data.purchase_point + bought.avatar_data.give_point);
  assert.ok(after.stones < before.stones);
});

test('a bad or unknown avatar id is refused', async () => {
  for (const [id, status] of [['', 400], ['abc', 400], ['0', 400], ['1%20OR%201', 400], ['999999', 404]]) {
    const res = await holdings(id);
    assert.equal(res.ok, false, id);
    assert.equal(res.status, status, id);
  }
});
