'use strict';
// --read-reward: the first read of a listed story answers its reward
// animation; a later read, or a read without the flag, answers none.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi } = require('../testing/harness');

const read = { own_id: '1001', avatar_id: '2001', quest_kind: '1', quest_id: '106', adv_kind: '1', adv_id: '3', difficulty: '2' };
const ask = async (server) => (await postApi(server, 'adv/read_adv.php', read)).opened.value;

test('the first read of the first area\'s story plays its reward under the flag only', async () => {
  const flagged = await startDevserver({ args: ['--read-reward'] });
  const plain = await startDevserver();
  try {
    const first = await ask(flagged);
    assert.equal(first.code, 1);
    assert.equal(first.reward_animation['2'].reward_num, 500);
    assert.equal(first.reward_animation['4'].reward_id, 4, 'and the area reward');
    assert.deepEqual((await ask(flagged)).reward_animation, {});
    assert.deepEqual((await ask(plain)).reward_animation, {});
  } finally {
    await flagged.stop();
    await plain.stop();
  }
});
