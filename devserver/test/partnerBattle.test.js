'use strict';
// The partner battle: the pair's PP and rankings, the reward tables with
// the avatar's states, and the receipt, which grants each earned reward
// once and refuses what is resent, unearned or unknown.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver({ args: ['--partner-open'] });
});
test.after(async () => {
  if (server) await server.stop();
});

const ask = async (path, params) => (await postApi(server, path, params)).opened.value;
const OWN = { 2001: 1001, 2002: 1002, 3003: 1003 };
const as = (avatar) => (path, params) => ask(path, { own_id: String(OWN[avatar]), avatar_id: String(avatar), ...params });
const PP = '1';

test("the pair's PP and the rankings, the private one around the pair, in place order", async () => {
  const answer = await as(2002)('partner/battle/download_battle.php', {});
  assert.equal(answer.code, 1);
  assert.equal(answer.partner_battle_data.total_pp, 1500);
  assert.deepEqual(Object.values(answer.top_ranking_data).map((p) => p.partner_id), [7101, 7102, 7103, 7001, 7104]);
  assert.deepEqual(Object.keys(answer.private_ranking_data), ['2', '3', '4', '5']);
  assert.equal(answer.private_ranking_data['4'].request_user.avatar_id, 2002);
  assert.equal(answer.private_ranking_data['4'].tag_name, 'Moss');

  const single = await as(2001)('partner/battle/download_battle.php', {});
  assert.equal(single.partner_battle_data.total_pp, 0);
  assert.deepEqual(single.private_ranking_data, {});
});

test('a reward is granted once: a resent id, an unearned one and an unknown one are refused', async () => {
  const download = await as(3003)('partner/battle/download_reward.php', {});
  assert.deepEqual(Object.values(download.user_partner_battle_reward_data).map((r) => [r.reward_kind, r.id, r.flg]),
    [[1, 1, 0], [1, 2, 0], [2, 2, 0]]);
  assert.equal(Object.keys(download.reward_data.pp_reward_data).length, 3);

  const money = async () => Number((await as(3003)('login/download_user.php', {})).avatar_data.money);
  const before = await money();
  const got = await as(3003)('partner/battle/reward.php', { get_id_data: '1,2', reward_kind: PP });
  assert.equal(got.code, 1);
  assert.deepEqual(Object.values(got.reward_data).map((r) => r.reward_num), [500, 1000]);
  // The gold is held at once, and the answer says so.
  assert.equal(Number(got.appli_update_data.appli_update_avatar.money), before + 1500);
  assert.deepEqual(Object.values(got.user_partner_battle_reward_data).map((r) => r.flg), [1, 1, 0]);
  for (const [ids, kind] of [['2', PP], ['3', PP], ['9', PP], ['1', '2'], ['', PP], ['1,x', PP], ['1', '']]) {
    const refused = await as(3003)('partner/battle/reward.php', { get_id_data: ids, reward_kind: kind });
    assert.notEqual(refused.code, 1, `${ids} of kind ${kind}`);
  }
  const granted = (await control(server, 'grants')).grants['3003'].filter((g) => g.source === 'partner_battle');
  assert.deepEqual(granted.map((g) => g.id), ['1:1', '1:2']);
  assert.equal(await money(), before + 1500);

  // The partner receives on its own.
  const partner = await as(2002)('partner/battle/reward.php', { get_id_data: '2', reward_kind: PP });
  assert.equal(partner.code, 1);
});

test("the pair's members make and join one partner battle room by the pair's id", async () => {
  const search = (who, searchId) => who('battle/matching/search_room.php', {
    room_name: '', quest_kind: '5', room_key: '', search_id: searchId, friend_flg: '0',
  });
  const made = await as(2002)('battle/matching/make_room.php', { quest_kind: '5', quest_id: '501', difficulty: '0' });
  assert.equal(made.code, 1);
  assert.notEqual((await search(as(2001), '7001')).code, 1, 'a player outside the pair does not find its room');
  const joined = await search(as(3003), '7001');
  assert.equal(joined.code, 1);
  assert.equal(joined.room_data.room_name, made.room_data.room_name);
  assert.equal(joined.room_data.entry_num, 2);
});
