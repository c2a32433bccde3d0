'use strict';
// The present box and the missions: boxes and missions per avatar, accepts
// and receipts that grant once however often they are sent, and their
// refusals.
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
test.beforeEach(async () => {
  await control(server, 'reset', { state: true });
});

const known = { own_id: '1001', avatar_id: '2001' };
const flags = { last_login_update_flg: 0, not_ver_chk: 0, not_mainte_chk: 0 };
const ask = async (endpoint, params) => (await postApi(server, endpoint, { ...known, ...flags, ...params })).opened.value;
const grantsOf = async () => (await control(server, 'grants')).grants['2001'] || [];
const accept = (kind, uid, flag, except = '0') => ask('present/accept.php', {
  present_kind: kind, present_uid: uid, accept_flg: flag, except_flg: except,
});

test('a box comes newest first with its log, each reward as JSON text', async () => {
  const box = await ask('present/download_start.php', { present_kind: '1' });
  assert.equal(box.code, 1);
  assert.deepEqual(Object.values(box.user_present).map((p) => p.u_id), [102, 101]);
  assert.equal(JSON.parse(box.user_present['0'].reward_data_json).reward_name, '魔法石5個');
  assert.equal(Object.keys(box.user_present_logs).length, 1);
  assert.equal(box.present_cnt, 2);
});

test('one accepted present is granted once, a resent accept answers the same result', async () => {
  const first = await accept('1', '101', '1');
  assert.deepEqual(first.result_present_data, { reward_data: { 0: first.result_present_data.reward_data['0'] }, get_num: 1, all_get_flg: 1 });
  assert.deepEqual(Object.values(first.user_present).map((p) => p.u_id), [102]);
  assert.equal(first.present_cnt, 1);
  const again = await accept('1', '101', '1');
  assert.deepEqual(again.result_present_data, first.result_present_data);
  assert.equal((await grantsOf()).length, 1);
});

test('gold, stones and friend coins granted land in the holdings once, and the answer carries them', async () => {
  const holdings = (data) => [data.money, data.purchase_point + data.give_point, data.friend_pt];
  const start = holdings((await ask('login/download_user.php', {})).avatar_data);
  const gold = await accept('1', '101', '1');
  const stones = await accept('1', '102', '1');
  await accept('1', '101', '1');
  assert.deepEqual(holdings(gold.appli_update_data.appli_update_avatar), [start[0] + 1000, start[1], start[2]]);
  assert.deepEqual(holdings(stones.appli_update_data.appli_update_avatar), [start[0] + 1000, start[1] + 5, start[2]]);
  // The daily mission grants 300 gold, the free one 2 stones, and with the
  // free one received before it completes the first threshold: 2000 gold.
  // Its receipt is sent twice.
  await ask('mission/receive_mission_clear.php', { mission_kind: '1', mission_id: '1001' });
  await ask('mission/receive_mission_clear.php', { mission_kind: '2', mission_id: '2001' });
  const last = await ask('mission/receive_mission_clear.php', { mission_kind: '2', mission_id: '2001' });
  const user = (await ask('login/download_user.php', {})).avatar_data;
  assert.deepEqual(holdings(last.appli_update_data.appli_update_avatar), holdings(user));
  assert.deepEqual(holdings(user), [start[0] + 3300, start[1] + 7, start[2]]);
});

test('accept all leaves the excepted kinds and the presents the limit keeps, and grants nothing the second time', async () => {
  const all = await accept('2', '0', '2', '8');
  assert.equal(all.result_present_data.get_num, 2, 'the equipment and the stamp: the guardian is excepted, the gold kept by the limit');
  assert.equal(all.result_present_data.all_get_flg, 0);
  assert.deepEqual(Object.values(all.user_present).map((p) => p.u_id).sort(), [202, 203]);
  const again = await accept('2', '0', '2', '8');
  assert.equal(again.result_present_data.get_num, 0);
  const refused = await accept('2', '203', '1');
  assert.deepEqual(refused.result_present_data, { reward_data: {}, get_num: 0, all_get_flg: 0 });
  assert.deepEqual((await grantsOf()).map((g) => g.id), [204, 201]);
});

test('malformed box requests are refused and change nothing', async () => {
  const bad = [{ present_kind: '3' }, { present_kind: 1 }, { present_kind: '-1' }, { present_kind: '1x' }, {}];
  for (const params of bad) assert.equal((await ask('present/download_start.php', params)).code, 900, JSON.stringify(params));
  for (const [kind, uid, flag, except] of [['1', '101', '3', '0'], ['1', '101', '1', '256'], ['1', 'x', '1', '0'], ['1', '101', '', '0']]) {
    assert.equal((await accept(kind, uid, flag, except)).code, 900);
  }
  assert.equal((await postApi(server, 'present/download_start.php', { own_id: '999', avatar_id: '1', ...flags, present_kind: '1' }))
    .opened.value.code, 14);
  assert.equal((await grantsOf()).length, 0);
});

test('a receipt grants the mission once, and the one that completes a set grants its reward with complete_flg', async () => {
  const list = await ask('mission/mission_list_update.php', {});
  assert.equal(list.code, 1);
  assert.equal(Object.keys(list.user_mission.daily_mission_data).length, 2);
  assert.equal(list.user_mission.free_mission_data['0'].free_mission_id, 2001);
  assert.equal(Object.keys(list.user_mission.complete_data).length, 4);

  const daily = await ask('mission/receive_mission_clear.php', { mission_kind: '1', mission_id: '1001' });
  assert.equal(daily.complete_flg, false, 'the other daily mission is still in progress');
  assert.equal(daily.user_mission.daily_mission_data['0'].clear_flg, 2);
  const free = await ask('mission/receive_mission_clear.php', { mission_kind: '2', mission_id: '2001' });
  assert.equal(free.complete_flg, true, 'two free rewards received reach the first threshold');
  assert.equal(free.mission_clear_cnt, -1);
  const resent = await ask('mission/receive_mission_clear.php', { mission_kind: '2', mission_id: '2001' });
  assert.equal(resent.code, 1);
  assert.equal(resent.complete_flg, true);
  assert.deepEqual((await grantsOf()).map((g) => `${g.source}:${g.id}`), ['mission/daily:1001', 'mission/free:2001', 'mission/complete:2']);
});

test('malformed or early receipts are refused, a period past its end is PERIOD_END', async () => {
  for (const params of [{ mission_kind: '4', mission_id: '1001' }, { mission_kind: '1', mission_id: '9' },
    { mission_kind: '1', mission_id: '1002' }, { mission_kind: '1' }, { mission_kind: 1, mission_id: '1001' }]) {
    assert.equal((await ask('mission/receive_mission_clear.php', params)).code, 900, JSON.stringify(params));
  }
  await control(server, 'settings', { time_offset: 86400 * 400 });
  assert.equal((await ask('mission/receive_mission_clear.php', { mission_kind: '3', mission_id: '3001' })).code, 15);
  assert.equal((await grantsOf()).length, 0);
});
