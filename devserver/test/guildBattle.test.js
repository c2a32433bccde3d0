'use strict';
// The guild battle endpoints: the top's download for a member, the reward
// states and tables, a receipt that grants once however often it is resent
// after a cut, and input that does not read, refused without a grant.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver({ args: ['--guild-master', '--guild-battle'] });
});
test.after(async () => {
  if (server) await server.stop();
});

const A = { own_id: '1001', avatar_id: '2001' };
const B = { own_id: '1002', avatar_id: '2002' };

async function answer(endpoint, params) {
  const res = await postApi(server, endpoint, params, { userAgent: 'ua-guild-battle' });
  assert.equal(res.status, 200);
  return res.opened.value;
}
const received = async () => ((await control(server, 'grants')).grants['2001'] || [])
  .filter((g) => g.source.startsWith('guild/battle/reward/'));

test('a member downloads the battle, its setting and its top list; an outsider is refused', async () => {
  const start = await answer('guild/download_start.php', A);
  assert.ok(start.guild_battle_setting_data.setting_data.start_date);
  const top = await answer('guild/battle/download_battle.php', A);
  assert.equal(top.guild_battle_data.matching_id, 1);
  assert.deepEqual(Object.values(top.battle_ranking_data).map((g) => g.battle_rank), [1, 2]);
  assert.equal(top.battle_ranking_data['0'].guild_id, start.guild_data.guild_id);
  assert.equal((await answer('guild/battle/download_battle.php', B)).code, 40);
  const ranking = await answer('guild/battle/ranking.php', { ...A, ranking_type: '3', now_page: '0', page_flg: '1' });
  assert.equal(ranking.ranking_type, 3);
  assert.equal(ranking.next_page, 1);
});

test('a ranking page follows its flag within 1 and the page count; a flag of no kind is refused', async () => {
  const ask = (type, now, flag) => answer('guild/battle/ranking.php', { ...A, ranking_type: type, now_page: now, page_flg: flag });
  const cases = [
    // type, now_page, page_flg, next_page, page_max, rows
    ['2', '0', '1', 1, 2, 20], ['2', '1', '3', 2, 2, 2], ['2', '2', '3', 2, 2, 2], ['2', '9', '4', 1, 2, 20],
    ['2', '0', '4', 1, 2, 20], ['2', '1', '2', 2, 2, 2], ['1', '5', '2', 1, 1, 2], ['7', '0', '1', 1, 1, 0],
  ];
  for (const [type, now, flag, page, max, rows] of cases) {
    const got = await ask(type, now, flag);
    assert.deepEqual([got.next_page, got.page_max, Object.keys(got.ranking_data).length], [page, max, rows],
      `${type} ${now} ${flag}`);
  }
  assert.equal((await ask('2', '2', '3')).ranking_data['0'].battle_rank, 21);
  for (const flag of ['0', '5', 'x', '']) assert.equal((await ask('2', '1', flag)).code, 900, flag);
  assert.equal((await ask('2', '-1', '1')).code, 900);
});

test('a receipt resent after a cut grants once, into the holdings, and answers the same rewards', async () => {
  const gold = async () => Number((await answer('login/download_user.php', A)).avatar_data.money);
  const held = await gold();
  const before = await answer('guild/battle/download_reward.php', A);
  assert.deepEqual(Object.values(before.user_guild_battle_reward_data).map((s) => s.flg), [0, 0]);
  const first = await answer('guild/battle/reward.php', { ...A, get_id_data: '1,2', reward_kind: '1' });
  assert.equal(first.code, 1);
  assert.equal(Object.keys(first.reward_data).length, 2);
  assert.deepEqual(Object.values(first.user_guild_battle_reward_data).map((s) => s.flg), [1, 1]);
  const again = await answer('guild/battle/reward.php', { ...A, get_id_data: '1,2', reward_kind: '1' });
  assert.equal(again.code, 1);
  assert.deepEqual(again.reward_data, first.reward_data);
  assert.equal((await received()).length, 2);
  // 1,000 and 3,000 gold, once.
  const sum = Object.values(first.reward_data).reduce((n, r) => n + r.reward_num, 0);
  assert.equal(sum, 4000);
  assert.equal(first.appli_update_data.appli_update_avatar.money, held + sum);
  assert.equal(again.appli_update_data.appli_update_avatar.money, held + sum);
  assert.equal(await gold(), held + sum);
});

test('ids and kinds that do not read, or rewards not earned, are refused without a grant', async () => {
  const cases = [
    [{ get_id_data: '', reward_kind: '1' }, 'bad_get_id_data'],
    [{ get_id_data: '1,x', reward_kind: '1' }, 'bad_get_id_data'],
    [{ reward_kind: '1' }, 'bad_get_id_data'],
    [{ get_id_data: '1', reward_kind: '-1' }, 'bad_reward_kind'],
    [{ get_id_data: '1', reward_kind: '999' }, 'bad_reward_kind'],
    [{ get_id_data: '3', reward_kind: '1' }, 'not_earned'],
    [{ get_id_data: '1', reward_kind: '9' }, 'not_earned'],
    [{ get_id_data: '99999999999', reward_kind: '1' }, 'bad_get_id_data'],
  ];
  const grantsBefore = (await received()).length;
  for (const [params, error] of cases) {
    const refused = await answer('guild/battle/reward.php', { ...A, ...params });
    assert.notEqual(refused.code, 1, JSON.stringify(params));
    assert.equal(refused.error, error, JSON.stringify(params));
  }
  assert.equal((await received()).length, grantsBefore);
});

test("a guild's members make and join one room of its quests; no one outside the guild finds it", async () => {
  const as = (own, avatar) => (endpoint, params) => answer(endpoint, { own_id: String(own), avatar_id: String(avatar), ...params });
  const koke = as(1101, 2101);
  const shida = as(1102, 2102);
  const download = await koke('guild/download_start.php', {});
  assert.deepEqual(Object.keys(download.guild_quest_data), ['201']);
  assert.deepEqual(Object.keys(download.guild_battle_quest_data), ['301']);
  for (const [kind, quest] of [['2', '201'], ['3', '301']]) {
    const search = (who, searchId) => who('battle/matching/search_room.php', {
      room_name: '', quest_kind: kind, room_key: '', search_id: searchId, friend_flg: '0',
    });
    const made = await shida('battle/matching/make_room.php', { quest_kind: kind, quest_id: quest, difficulty: '0' });
    assert.equal(made.code, 1);
    assert.notEqual((await search(as(1201, 2201), '71')).code, 1, "another guild's member does not find it by its id");
    assert.notEqual((await search(as(1201, 2201), '0')).code, 1, 'nor by a free search');
    assert.notEqual((await search(as(1001, 2001), '71')).code, 1, "nor the master of another guild");
    assert.notEqual((await search(koke, '72')).code, 1, "another guild's id finds nothing");
    const joined = await search(koke, '71');
    assert.equal(joined.code, 1);
    assert.equal(joined.room_data.room_name, made.room_data.room_name);
    assert.equal(joined.room_data.quest_kind, kind);
    assert.equal(joined.room_data.entry_num, 2);
  }
});
