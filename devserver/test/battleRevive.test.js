'use strict';
// "battle/consume_revive.php": each avatar spends its own stock of revive
// items, or its points for item "0"; an item it no longer holds, points that
// do not reach the price, or a malformed id, spend nothing.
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

const spend = async (params, avatar = '5001') => (await postApi(server, 'battle/consume_revive.php',
  { own_id: '4001', avatar_id: avatar, version: '1', ...params })).opened.value;

test('an avatar spends its stock one item at a time and is refused once it is empty', async () => {
  assert.deepEqual([(await spend({ item_id: '302' })).code, (await spend({ item_id: '302' })).error], [1, 'no_revive_item']);
  const first = await spend({ item_id: '301' });
  assert.deepEqual([first.code, first.item_num], [1, 1]);
  assert.equal((await spend({ item_id: '301' }, '5002')).item_num, 1, 'another avatar has a stock of its own');
});

test('a malformed or unknown item answers the bad-request code', async () => {
  for (const item of [undefined, '', '-1', 'x', 301, '301.5', '999']) {
    const answer = await spend(item === undefined ? {} : { item_id: item }, '5003');
    assert.equal(answer.code, 900, JSON.stringify(item));
  }
  assert.equal((await spend({ item_id: '301' }, '5003')).item_num, 1, 'nothing was spent by the refusals');
});

test('item "0" pays the price from the points, free ones first, until they fall short', async () => {
  // The fixture's wallet holds 3 free and 4 bought points; a revival costs 5.
  const first = await spend({ item_id: '0' }, '5004');
  assert.deepEqual([first.code, first.give_point, first.purchase_point], [1, 0, 2]);
  assert.equal((await spend({ item_id: '0' }, '5004')).error, 'not_enough_points');
  assert.equal((await spend({ item_id: '301' }, '5004')).item_num, 1, 'the item stock is apart from the points');
});
