'use strict';
// The partner download over the run's partner world: a paired avatar gets
// its pair, a single one the requests it received and sent; the login's
// partner step agrees with it; --partner-open opens the feature's lock.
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

test('a paired avatar gets its pair, with both members in their roles', async () => {
  const answer = await ask('partner/download_start.php', { own_id: '1002', avatar_id: '2002' });
  assert.equal(answer.code, 1);
  assert.equal(answer.user_partner.partner_id, 7001);
  assert.equal(answer.partner_data.partner_id, 7001);
  assert.equal(answer.partner_data.request_user.avatar_id, 2002);
  assert.equal(answer.partner_data.invite_user.avatar_id, 3003);
  assert.equal(answer.partner_invite_data, undefined);
  assert.equal(answer.user_partner_trade_data['0'].id, 300);
  assert.equal(Object.keys(answer.partner_trade_master_data).length, 5);
  assert.ok(answer.partner_battle_data.setting_data);
  assert.equal(answer.partner_battle_quest_rule_data['2'].rate, 700);
});

test('a single avatar gets the requests it received and sent, and no pair', async () => {
  const answer = await ask('partner/download_start.php', { own_id: '1001', avatar_id: '2001' });
  assert.equal(answer.code, 1);
  assert.equal(answer.user_partner.partner_id, 0);
  assert.equal(answer.partner_data, undefined);
  assert.deepEqual(Object.values(answer.partner_invite_data).map((p) => p.avatar_id), [2101]);
  assert.equal(answer.partner_invite_data['0'].comment, 'よろしく#nお願いします');
  assert.deepEqual(answer.partner_request_data, {});
  assert.deepEqual(answer.user_partner_trade_data, {});

  const login = await ask('login/download_partner.php', { own_id: '1001', avatar_id: '2001' });
  assert.equal(login.partner_invite_cnt, 1);
  assert.equal(login.user_partner.partner_id, 0);
  const user = await ask('login/download_user.php', { own_id: '1001', avatar_id: '2001' });
  assert.equal(user.user_unlock_system.partner_state, 1);
});

test('the download is refused for an avatar of someone else', async () => {
  const answer = await ask('partner/download_start.php', { own_id: '1001', avatar_id: '2002' });
  assert.notEqual(answer.code, 1);
});

test("the pair's members make and join one partner quest room; no one else finds it by the pair's id", async () => {
  const as = (avatar) => async (endpoint, params) => ask(endpoint, { own_id: String(avatar - 1000), avatar_id: String(avatar), ...params });
  const search = (who, searchId) => who('battle/matching/search_room.php', {
    room_name: '', quest_kind: '4', room_key: '', search_id: searchId, friend_flg: '0',
  });
  const made = await as(2002)('battle/matching/make_room.php', { quest_kind: '4', quest_id: '401', difficulty: '0' });
  assert.equal(made.code, 1);
  const outsider = await search(as(2001), '7001');
  assert.notEqual(outsider.code, 1, 'a player outside the pair does not find its room');
  assert.notEqual((await search(as(2001), '0')).code, 1, 'nor by a free search');
  const joined = await search(as(3003), '7001');
  assert.equal(joined.code, 1);
  assert.equal(joined.room_data.room_name, made.room_data.room_name);
  assert.equal(joined.room_data.entry_num, 2);
  const elsewhere = await search(as(3003), '7002');
  assert.notEqual(elsewhere.code, 1, "another pair's id finds nothing");
});

test("a partner quest's result earns partner coins, which the partner download holds after it, once", async () => {
  await control(server, 'reset', { state: true });
  const pair = { own_id: '1002', avatar_id: '2002' };
  const before = (await ask('partner/download_start.php', pair)).user_partner.now_pc;
  const made = await ask('battle/matching/make_room.php', { ...pair, quest_kind: '4', quest_id: '401', difficulty: '0' });
  const hosted = await ask('battle/download_host.php', {
    ...pair, room_name: made.room_data.room_name, quest_id: '401', quest_kind: '4', random_boost: '0', quest_rule: '0', difficulty: '0', select_npc: {},
  });
  assert.equal(hosted.code, 1);
  const points = { damage: '1', heal: '0', buff: '0', debuff: '0', damage_point: '1', heal_point: '0', buff_point: '0', debuff_point: '0' };
  const figures = { ...pair, clear_time: '60', dead_num: '0', coop_flg: {}, burst_defence_cnt: '0', tag_summon_cnt: '0',
    battle_point_data: { ...points, other_battle_point_param: {} } };
  const friendCoins = (await ask('login/download_user.php', pair)).avatar_data.friend_pt;
  const result = await ask('battle/download_result.php', figures);
  assert.equal(result.code, 1);
  const coin = result.point_data.coin;
  assert.equal(result.user_partner.now_pc, before + coin);
  await ask('battle/download_result.php', figures);
  assert.equal((await ask('partner/download_start.php', pair)).user_partner.now_pc, before + coin);
  assert.equal(result.avatar_data.friend_pt, friendCoins);
});

test('a single player searches, asks, is refused, withdraws; the asked one consents and both are a pair', async () => {
  await control(server, 'reset', { state: true });
  const as = (own, avatar) => (endpoint, params = {}) => ask(endpoint, { own_id: String(own), avatar_id: String(avatar), ...params });
  const aki = as(1001, 2001);
  const koke = as(1101, 2101);
  const bySearch = (answer) => Object.values(answer.search_data).map((p) => p.avatar_id);
  const users = (params) => aki('partner/not_entry/get_request_user_search.php', {
    search_avatar_id: '', search_user_name: '', search_usual_login_time: '0', ...params,
  });
  // Players with a partner are never found; the name arrives escaped once.
  assert.deepEqual(bySearch(await users({})), [2101]);
  assert.deepEqual(bySearch(await users({ search_avatar_id: '2101' })), [2101]);
  assert.equal((await users({ search_avatar_id: '2002' })).code, 14);
  assert.equal((await users({ search_avatar_id: '99999' })).code, 14);
  assert.deepEqual(bySearch(await users({ search_user_name: 'コ' })), [2101]);
  assert.deepEqual(bySearch(await users({ search_usual_login_time: '3' })), []);
  for (const bad of [{ search_user_name: 'a"b' }, { search_usual_login_time: '-1' }, { search_avatar_id: undefined }]) {
    assert.equal((await users(bad)).code, 900, JSON.stringify(bad));
  }
  const stances = await aki('partner/not_entry/get_request_stance_search.php', { search_battle_stance_id: '3', search_chat_stance_id: '0' });
  assert.deepEqual(bySearch(stances), [2101]);
  assert.equal((await ask('partner/not_entry/get_request_user_search.php', {
    own_id: '1002', avatar_id: '2002', search_avatar_id: '', search_user_name: '', search_usual_login_time: '0',
  })).code, 63, 'a player with a partner searches nothing');

  // Aki asks Koke, whose request to Aki stands: Koke sees it among his invitations.
  const opp = (own, avatar) => ({ opponent_own_id: String(own), opponent_avatar_id: String(avatar) });
  const asked = await aki('partner/not_entry/request_and_invite_set.php', opp(1101, 2101));
  assert.equal(asked.code, 1);
  assert.deepEqual(Object.values(asked.partner_request_data).map((p) => p.avatar_id), [2101]);
  assert.equal((await aki('partner/not_entry/request_and_invite_set.php', opp(1002, 2101))).code, 14, 'ids of two players');
  assert.equal((await aki('partner/not_entry/request_and_invite_set.php', opp(1002, 2002))).code, 63);
  assert.equal((await aki('partner/not_entry/request_and_invite_set.php', { opponent_own_id: 'x', opponent_avatar_id: '2101' })).code, 900);
  const withdrawn = await aki('partner/not_entry/request_delete.php', opp(1101, 2101));
  assert.deepEqual(withdrawn.partner_request_data, {});
  assert.equal(Object.keys(withdrawn.partner_invite_data).length, 1, "Koke's request to Aki stays");
  await aki('partner/not_entry/request_and_invite_set.php', opp(1101, 2101));
  const refused = await koke('partner/not_entry/invite_delete.php', opp(1001, 2001));
  assert.deepEqual(refused.partner_invite_data, {});
  assert.equal((await koke('partner/not_entry/consent.php', opp(1001, 2001))).code, 62, 'a refused request is gone');

  // Aki consents to Koke's request: one pair, Koke its request member.
  const consented = await aki('partner/not_entry/consent.php', opp(1101, 2101));
  assert.equal(consented.code, 1);
  assert.deepEqual(consented.partner_invite_data, {});
  const home = await aki('partner/download_start.php');
  assert.ok(home.user_partner.partner_id > 7001);
  assert.equal(home.partner_data.request_user.avatar_id, 2101);
  assert.equal(home.partner_data.invite_user.avatar_id, 2001);
  assert.equal((await koke('partner/download_start.php')).user_partner.partner_id, home.user_partner.partner_id);
  assert.equal((await aki('partner/not_entry/consent.php', opp(1101, 2101))).code, 63);
});
