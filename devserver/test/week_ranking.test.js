'use strict';
// The weekly ranking's two endpoints: the ranking with the requester's own
// row and the week's end as the theme's limit, the reward brackets, and
// their refusals.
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

const known = { own_id: '1001', avatar_id: '2001' };
const flags = { last_login_update_flg: 0, not_ver_chk: 0, not_mainte_chk: 0 };
const ask = async (path, params) => (await postApi(server, `week_ranking/${path}`, params)).opened.value;

test('the ranking carries the own row and ends the theme at the next Monday, Japan time', async () => {
  const answer = await ask('get_ranking_top_data.php', { ...known, ...flags });
  assert.equal(answer.code, 1);
  assert.equal(answer.my_rank_data.avatar_id, 2001);
  assert.equal(Object.keys(answer.top_data).length, 12);
  const { limit } = answer.theme_data;
  const now = Math.floor(Date.now() / 1000);
  assert.ok(limit > now && limit - now <= 7 * 86400);
  assert.equal(new Date((limit + 9 * 3600) * 1000).getUTCDay(), 1);
  assert.equal((limit + 9 * 3600) % 86400, 0);
  // A week later the limit is a week later.
  await control(server, 'settings', { time_offset: 7 * 86400 });
  try {
    const later = await ask('get_ranking_top_data.php', { ...known, ...flags });
    assert.equal(later.theme_data.limit, limit + 7 * 86400);
  } finally {
    await control(server, 'settings', { time_offset: 0 });
  }
});

test('the rewards come as brackets, and both endpoints refuse a missing flag or a foreign avatar', async () => {
  const rewards = await ask('get_reward_list.php', { ...known, ...flags });
  assert.deepEqual(Object.keys(rewards.reward_data).sort(), ['11_50', '1_10', '51_100', 'pantheon_reward']);
  const { not_ver_chk: _, ...missing } = flags;
  for (const path of ['get_ranking_top_data.php', 'get_reward_list.php']) {
    assert.equal((await ask(path, { ...known, ...missing })).code, 900, path);
    assert.equal((await ask(path, { ...known, ...flags, avatar_id: '999999' })).code, 14, path);
  }
});

test('every player the ranking lists is one of the world: its status answers the row\'s name, and it is no known player', async () => {
  const answer = await ask('get_ranking_top_data.php', { ...known, ...flags });
  const rows = [];
  const walk = (value) => {
    if (value === null || typeof value !== 'object') return;
    if (value.avatar_id !== undefined && value.own_id !== undefined) rows.push(value);
    else Object.values(value).forEach(walk);
  };
  walk(answer);
  assert.ok(rows.length > 12);
  for (const row of rows) {
    for (const ownId of [String(row.own_id), '0']) {
      const status = (await postApi(server, 'status/get_other_status.php', {
        ...known, get_own_id: ownId, get_avatar_id: String(row.avatar_id),
      })).opened.value;
      assert.equal(status.code, 1, `${ownId}/${row.avatar_id}`);
      assert.deepEqual([status.status_data.own_id, status.status_data.name], [Number(row.own_id), row.name], `${ownId}/${row.avatar_id}`);
    }
  }
});

test('every row of the ranking shows its player in a look, the one its status shows; the own row in the own look', async () => {
  const answer = await ask('get_ranking_top_data.php', { ...known, ...flags });
  const rows = [answer.my_rank_data, ...Object.values(answer.top_data)];
  for (const row of rows) assert.ok(Object.keys(row.appear_data).length > 0, `${row.avatar_id} has a look`);
  for (const row of Object.values(answer.top_data)) {
    const status = (await postApi(server, 'status/get_other_status.php', {
      ...known, get_own_id: String(row.own_id), get_avatar_id: String(row.avatar_id),
    })).opened.value;
    assert.deepEqual(status.appear_data, row.appear_data, String(row.avatar_id));
  }
  const login = (await postApi(server, 'login/download_user.php', known)).opened.value;
  assert.equal(answer.my_rank_data.appear_data.clothes, login.avatar_appearance.clothes);
});
