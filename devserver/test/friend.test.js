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
  assert.deepEqual(Object.keys(answer.apply_data), ['0']);
  const { status_data: status, state } = answer.apply_data[0];
  assert.deepEqual([status.own_id, status.avatar_id, state], [1002, 2003, 0]);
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

const other = { own_id: '1002', avatar_id: '2002' };
const post = async (path, params) => (await postApi(server, path, params)).opened.value;
const avatarsOf = (list) => Object.values(list).map((entry) => entry.status_data.avatar_id);

test('a search, a request, a consent and a greeting make and mark a friendship on both sides', async () => {
  const notFound = await post('friend/search.php', { ...known, search_avatar_id: '424242' });
  assert.equal(notFound.code, 14, 'an id no player has is USER_NOT_EXIST');
  for (const text of ['', 'abc', '2001', '-2002']) {
    assert.notEqual((await post('friend/search.php', { ...known, search_avatar_id: text })).code, 1, text);
  }
  const found = await post('friend/search.php', { ...known, search_avatar_id: '2002' });
  assert.equal(found.code, 1);
  assert.equal(found.apply_data[0].state, 0);
  const ids = { friend_own_id_data: '1002', friend_avatar_id_data: '2002' };
  assert.equal((await post('friend/apply.php', { ...known, ...ids })).code, 1);
  const again = await post('friend/apply.php', { ...known, ...ids });
  assert.equal(again.code, 25, 'a pending request is refused with APPLYING');
  const pending = await post('friend/download_start.php', other);
  assert.deepEqual(avatarsOf(pending.friend_apply_data), [2001]);
  assert.ok(Object.keys(pending.greet_msg_data).length > 0);
  const consent = await post('friend/consent.php',
    { ...other, all_flg: '0', friend_own_id: '1001', friend_avatar_id: '2001' });
  assert.equal(consent.code, 1);
  assert.deepEqual([consent.friend_cnt, consent.not_friend_cnt], [1, 0]);
  assert.deepEqual(avatarsOf(consent.friend_data), [2001]);
  assert.deepEqual(avatarsOf(consent.friend_apply_data), []);
  const mine = await post('friend/download_start.php', known);
  assert.deepEqual(avatarsOf(mine.friend_data), [2002]);
  // The friend list and the letter's addressee draw the friend's look.
  const look = mine.friend_data[0].status_data.appear_data;
  assert.ok(look && look.hair_front > 0 && look.skin > 0, JSON.stringify(look));
  // Its last login as the status screen tells it, which a row without one
  // would show as "over a year ago".
  assert.match(mine.friend_data[0].status_data.last_login_date, /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$/);
  assert.equal(mine.friend_data[0].greet_flg, 0);
  const greet = await post('friend/greet.php',
    { ...known, msg_id: '1', friend_own_id: '1002', friend_avatar_id: '2002', all_greet_flg: '0' });
  assert.equal(greet.code, 1);
  assert.deepEqual(greet.greet_data, { greet_cnt: 1, get_point: 10 });
  assert.equal(greet.friend_data[0].greet_flg, 1);
  const twice = await post('friend/greet.php', { ...known, msg_id: '1', friend_own_id: '0', friend_avatar_id: '0', all_greet_flg: '1' });
  assert.deepEqual(twice.greet_data, { greet_cnt: 0, get_point: 0 }, 'a friend is greeted once');
  const friendAgain = await post('friend/apply.php', { ...known, ...ids });
  assert.equal(friendAgain.code, 24, 'a friend is refused with ALREADY_FRIEND');
  const release = await post('friend/release.php', { ...known, friend_own_id: '1002', friend_avatar_id: '2002' });
  assert.deepEqual(avatarsOf(release.friend_data), []);
  assert.deepEqual(avatarsOf((await post('friend/download_start.php', other)).friend_data), []);
});

test('malformed flags and ids are refused and change nothing', async () => {
  const cases = [
    ['friend/consent.php', { all_flg: '2' }],
    ['friend/consent.php', { all_flg: '0', friend_own_id: 'x', friend_avatar_id: '2002' }],
    ['friend/reject.php', {}],
    ['friend/release.php', { friend_own_id: '1002' }],
    ['friend/greet.php', { msg_id: '99', all_greet_flg: '1' }],
    ['friend/greet.php', { msg_id: '1', all_greet_flg: 'yes' }],
    ['friend/apply.php', { friend_own_id_data: '1002,', friend_avatar_id_data: '2002' }],
  ];
  for (const [path, params] of cases) assert.equal((await post(path, { ...known, ...params })).code, 900, path);
});

test('refusing all clears the pending requests', async () => {
  await post('friend/apply.php', { ...other, friend_own_id_data: '1001', friend_avatar_id_data: '2001' });
  assert.deepEqual(avatarsOf((await post('friend/download_start.php', known)).friend_apply_data), [2002]);
  const rejected = await post('friend/reject.php', { ...known, all_flg: '1', friend_own_id: '0', friend_avatar_id: '0' });
  assert.equal(rejected.code, 1);
  assert.deepEqual(avatarsOf(rejected.friend_apply_data), []);
});

test('another player\'s status and avatar slots count its worn equipment as its own status does, a sub slot cut by half', async () => {
  const other = { own_id: '1002', avatar_id: '2002' };
  const power = async () => {
    const { status_data: s } = (await ask({ ...known, friend_own_id_data: '1002', friend_avatar_id_data: '2002' })).apply_data[0];
    const slot = Object.values((await postApi(server, 'login/download_user.php', other)).opened.value.avatar_slot_data)
      .find((row) => Number(row.avatar_id) === 2002);
    return [s.hp + s.sp + s.atk + s.def, slot.total_point];
  };
  // hp 320 and sp 60, the main sword's 135 attack, 20 defence and 30 hp, the main clothes' 5 and 60.
  assert.deepEqual(await power(), [630, 630]);
  // A sword of 160 attack and 10 defence in the second weapon slot adds 80 and 5.
  const worn = await postApi(server, 'equip/change_equip_update.php', { ...other, kind: '1', slot: '2', u_id: '13' });
  assert.equal(worn.opened.value.code, 1);
  assert.deepEqual(await power(), [715, 715]);
});
