'use strict';
// "chat/get_img_scale_data.php" and "user/showed_chat_warning.php": the
// equipment of a posted picture, the caution read, and the error answers.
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
const ask = async (endpoint, params) => (await postApi(server, endpoint, params)).opened.value;

test('a posted picture answers the equipment of its image ids once each', async () => {
  const answer = await ask('chat/get_img_scale_data.php', {
    ...known, img_post_data: { weapon: '501', body: 601, again: '501', hair: '7' },
  });
  assert.equal(answer.code, 1);
  assert.deepEqual(Object.values(answer.equip_data).map((e) => e.equip_id), [9001, 9101]);
});

test('a post without its map or of an unknown player is refused', async () => {
  for (const params of [{ ...known }, { ...known, img_post_data: 'x' }, { ...known, img_post_data: [1] }]) {
    assert.equal((await ask('chat/get_img_scale_data.php', params)).code, 900, JSON.stringify(params));
  }
  const stranger = await ask('chat/get_img_scale_data.php', { own_id: '999', avatar_id: '1', img_post_data: {} });
  assert.notEqual(stranger.code, 1);
});

test('the chat caution is recorded for a known player only', async () => {
  assert.equal((await ask('user/showed_chat_warning.php', known)).code, 1);
  assert.notEqual((await ask('user/showed_chat_warning.php', { own_id: '999', avatar_id: '1' })).code, 1);
});
