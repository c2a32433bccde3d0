'use strict';
// "battle/consume_revive.php": each avatar spends its own stock of revive
// items; an item it no longer holds, or a malformed id, spends nothing.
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
  for (const item of [undefined, '', '0', '-1', 'x', 301, '301.5', '999']) {
    const answer = await spend(item === undefined ? {} : { item_id: item }, '5003');
    assert.equal(answer.code, 900, JSON.stringify(item));
  }
  assert.equal((await spend({ item_id: '301' }, '5003')).item_num, 1, 'nothing was spent by the refusals');
});
