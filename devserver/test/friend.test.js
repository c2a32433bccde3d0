'use strict';
// "friend/get_status.php": the players a friend request may go to, and the
// refused requests.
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
const ask = async (params) => (await postApi(server, 'friend/get_status.php', params)).opened.value;

test('the named players of the world answer in the order asked, the asker and strangers left out', async () => {
  const answer = await ask({ ...known, friend_own_id_data: '1002,1001,1002,999', friend_avatar_id_data: '2003,2001,9,5' });
  assert.equal(answer.code, 1);
  assert.deepEqual(answer.apply_data, { 0: { status_data: { own_id: 1002, avatar_id: 2003 }, state: 0 } });
  const none = await ask({ ...known, friend_own_id_data: '', friend_avatar_id_data: '' });
  assert.deepEqual(none.apply_data, {});
});

test('lists that are missing, malformed or of unequal length are refused', async () => {
  const cases = [
    {},
    { friend_own_id_data: '1002' },
    { friend_own_id_data: '1002', friend_avatar_id_data: '2002,2003' },
    { friend_own_id_data: '1002,', friend_avatar_id_data: '2002,' },
    { friend_own_id_data: '-1', friend_avatar_id_data: '2002' },
    { friend_own_id_data: 1002, friend_avatar_id_data: 2002 },
  ];
  for (const params of cases) assert.equal((await ask({ ...known, ...params })).code, 900, JSON.stringify(params));
  const stranger = await ask({ own_id: '999', avatar_id: '1', friend_own_id_data: '', friend_avatar_id_data: '' });
  assert.notEqual(stranger.code, 1);
});
