'use strict';
// "battle/download_result.php": the figures are checked, experience carries
// over from one result to the next against the fixture table, and a room's
// other members give the first-meeting bonus.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

let server;
const POINTS = { damage: '1', heal: '0', buff: '0', debuff: '0', damage_point: '2', heal_point: '0', buff_point: '0', debuff_point: '0' };
const FIGURES = {
  clear_time: '120', dead_num: '0', coop_flg: { 1: '1', 2: '0' }, burst_defence_cnt: '0', tag_summon_cnt: '1',
  battle_point_data: { ...POINTS, other_battle_point_param: { 5: { ...POINTS } } },
};

// The server keeps each player's rank: every test plays its own.
async function result(avatarId, params) {
  return (await postApi(server, 'battle/download_result.php', { own_id: avatarId, avatar_id: avatarId, ...params })).opened.value;
}

// The host's battle of quest 101 started, the guests joined to it.
const api = async (account, path, params) => (await postApi(server, path, { ...account, ...params })).opened.value;
async function battleOf(host, guests) {
  const made = await api(host, 'battle/matching/make_room.php', { quest_kind: '1', quest_id: '101', difficulty: '0' });
  assert.equal((await api(host, 'battle/download_host.php', {
    room_name: made.room_data.room_name, quest_id: '101', quest_kind: '1', random_boost: '0', quest_rule: '0',
    difficulty: '0', select_npc: {},
  })).code, 1);
  for (const guest of guests) {
    assert.equal((await api(guest, 'battle/set_confluence.php', { organizer_avatar_id: host.avatar_id })).confluence, 1);
  }
}

test.before(async () => { server = await startDevserver(); });
test.afterEach(async () => { await control(server, 'reset', {}); });
test.after(async () => { if (server) await server.stop(); });

test('a result grants experience, ranks up across the table and keeps the new rank for the next one', async () => {
  const first = await result('11', FIGURES);
  assert.equal(first.code, 1);
  assert.deepEqual(
    [first.rank_data.before_rank, first.rank_data.before_exp, first.rank_data.after_rank, first.rank_data.after_exp],
    [3, 250, 4, 370]);
  assert.equal(first.rank_data.rank_up_data.hp_up, '10');
  assert.equal(first.evaluation_data['1'], 1);
  assert.equal(first.return_scene, 1);
  assert.deepEqual(first.face_matching_bonus_data, {});
  const second = await result('11', FIGURES);
  assert.deepEqual([second.rank_data.before_rank, second.rank_data.after_rank, second.rank_data.after_exp], [4, 5, 490]);
  assert.equal(second.rank_data.rank_up_data.friend_up, '1');
  const third = await result('11', FIGURES);
  assert.deepEqual([third.rank_data.before_rank, third.rank_data.after_rank], [5, 5]);
  assert.equal(third.rank_data.rank_up_data, undefined);
  // The control surface reports what the results granted.
  assert.deepEqual((await control(server, 'results')).results['11'], { rank: 5, exp: 610 });
});

test('malformed figures are refused and grant nothing', async () => {
  const cases = [
    { clear_time: undefined },
    { dead_num: '-1' },
    { coop_flg: 'x' },
    { coop_flg: { a: '1' } },
    { coop_flg: { 1: '2' } },
    { battle_point_data: { ...POINTS } },
    { battle_point_data: { ...POINTS, damage: 'x', other_battle_point_param: {} } },
    { battle_point_data: { ...POINTS, other_battle_point_param: { 5: { damage: '1' } } } },
  ];
  for (const bad of cases) {
    const answer = await result('12', { ...FIGURES, ...bad });
    assert.equal(answer.code, 900, JSON.stringify(bad));
  }
  assert.equal((await result('12', FIGURES)).rank_data.before_exp, 250);
});

test('the members of one battle each get a first-meeting bonus for the other and the room\'s boost', async () => {
  const host = { own_id: '31', avatar_id: '31' };
  const made = await api(host, 'battle/matching/make_room.php', { quest_kind: '1', quest_id: '101', difficulty: '0' });
  const room = made.room_data.room_name;
  const hosted = await api(host, 'battle/download_host.php', {
    room_name: room, quest_id: '101', quest_kind: '1', random_boost: '2', quest_rule: '0', difficulty: '0', select_npc: {},
  });
  assert.equal(hosted.code, 1);
  assert.equal((await api({ own_id: '32', avatar_id: '32' }, 'battle/set_confluence.php', { organizer_avatar_id: '31' })).confluence, 1);
  const hostResult = await result('31', FIGURES);
  const guestResult = await result('32', FIGURES);
  for (const answer of [hostResult, guestResult]) {
    assert.equal(answer.point_data.random_boost, 2);
    assert.deepEqual(answer.face_matching_bonus_data, { 1: { matching_cnt: 1, add_point: 5 }, reward_status: { reward_rarity: 1 } });
  }
  // A player of no battle fought alone.
  assert.equal((await result('33', FIGURES)).point_data.random_boost, 0);
});

test('the result offers the other players of the battle as friends until they are friends', async () => {
  const host = { own_id: '1001', avatar_id: '2001' };
  const guest = { own_id: '1002', avatar_id: '2002' };
  await battleOf(host, [guest]);
  const offered = (await api(host, 'battle/download_result.php', FIGURES)).apply_data;
  assert.deepEqual(Object.keys(offered), ['0']);
  assert.deepEqual([offered[0].status_data.own_id, offered[0].status_data.avatar_id, offered[0].state], [1002, 2002, 0]);

  assert.equal((await api(host, 'friend/apply.php', { friend_own_id_data: '1002', friend_avatar_id_data: '2002' })).code, 1);
  assert.equal((await api(host, 'battle/download_result.php', FIGURES)).apply_data[0].state, 3, 'asked already');
  assert.equal((await api(guest, 'friend/consent.php', { all_flg: '0', friend_own_id: '1001', friend_avatar_id: '2001' })).code, 1);
  assert.deepEqual((await api(host, 'battle/download_result.php', FIGURES)).apply_data, {});
  assert.deepEqual((await api(guest, 'battle/download_result.php', FIGURES)).apply_data, {});
});

test('the result dresses a known player in the look the login and its worn equipment give, a stranger in none', async () => {
  const known = (await postApi(server, 'battle/download_result.php', { own_id: '1001', avatar_id: '2001', ...FIGURES })).opened.value;
  assert.equal(known.code, 1);
  // The worn sword and clothes over the login's base; face, hair and skin from the outfit.
  assert.deepEqual([known.avatar_appearance.weapon, known.avatar_appearance.clothes], [1001, 2001]);
  const outfit = known.avatar_appearance_foppery;
  assert.deepEqual([outfit.skin, outfit.eye, outfit.hair_front, outfit.hair_back], [1, 301, 101, 101]);
  const stranger = await result('41', FIGURES);
  assert.deepEqual([stranger.avatar_appearance, stranger.avatar_appearance_foppery], [{}, {}]);
});

test('the result answers the player\'s own avatar with the rank, experience and money it leaves, and later answers agree', async () => {
  const known = { own_id: '1101', avatar_id: '2101' };
  const api = async (path, params) => (await postApi(server, path, { ...known, ...params })).opened.value;
  const first = (await api('battle/download_result.php', FIGURES)).avatar_data;
  // The login's avatar (name, holdings) with the result's standing, gold and friend coins (30 and the result's 20).
  assert.deepEqual([first.name, first.rank, first.exp, first.money, first.purchase_point, first.friend_pt],
    ['コケ', 4, 370, 1500, 50, 50]);
  const second = (await api('battle/download_result.php', FIGURES)).avatar_data;
  assert.deepEqual([second.name, second.rank, second.exp, second.money], ['コケ', 5, 490, 1800]);
  const later = (await api('battle/download_break.php', {})).avatar_data;
  assert.deepEqual([later.name, later.rank, later.money], ['コケ', 5, 1800]);
  // An avatar no player holds is named by nobody.
  const stranger = (await result('42', FIGURES)).avatar_data;
  assert.deepEqual(stranger, { own_id: '42', avatar_id: '42', rank: 4, exp: 370 });
});

test('the battle settles all its members once: whoever asks first sees the others ranked up, resends grant nothing', async () => {
  await control(server, 'reset', { state: true });
  const accounts = [['1001', '2001'], ['1002', '2002'], ['1003', '3003'], ['1101', '2101']]
    .map(([ownId, avatarId]) => ({ own_id: ownId, avatar_id: avatarId }));
  const [host, ...guests] = accounts;
  await battleOf(host, guests);
  const ranksSeen = (answer) => Object.values(answer.apply_data).map((row) => [row.status_data.avatar_id, row.status_data.rank]);
  // Asked in the order c, a, d, b, c again: every one sees the three others at rank 4.
  const order = [accounts[2], accounts[0], accounts[3], accounts[1], accounts[2]];
  const answers = [];
  for (const account of order) answers.push(await api(account, 'battle/download_result.php', FIGURES));
  answers.forEach((answer, i) => {
    const others = accounts.filter((a) => a !== order[i]).map((a) => [Number(a.avatar_id), 4]);
    assert.deepEqual(ranksSeen(answer), others, `asker ${order[i].avatar_id}`);
    assert.deepEqual([answer.rank_data.before_rank, answer.rank_data.after_rank, answer.avatar_data.rank], [3, 4, 4]);
  });
  // Each member gained once: 250 + 120, 1,200 + 300 money.
  const standings = (await control(server, 'results')).results;
  for (const { avatar_id: id } of accounts) assert.deepEqual(standings[id], { rank: 4, exp: 370 }, id);
  const status = (await api(accounts[1], 'login/download_user.php', {})).avatar_data;
  assert.deepEqual([status.rank, status.exp, status.money], [4, 370, 1500]);
});
