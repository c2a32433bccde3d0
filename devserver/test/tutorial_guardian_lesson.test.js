'use strict';
// The guardian battle lesson's requests: the lent guardian and its return,
// the waiting screen's opponents, a battle the player hosts alone and its
// result, granted once.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, control, postApi } = require('../testing/harness');

let server;
const known = { own_id: '1001', avatar_id: '2001' };
const ask = async (path, params = {}) => (await postApi(server, `tutorial/guardian/battle/${path}`, { ...known, ...params })).opened.value;

test.before(async () => {
  server = await startDevserver();
});
test.afterEach(async () => {
  await control(server, 'reset', { state: true });
});
test.after(async () => {
  if (server) await server.stop();
});

test('the lesson lends one guardian and its end gives the own ones back', async () => {
  const lent = await ask('get_dummy_guardian.php');
  assert.equal(lent.code, 1);
  assert.deepEqual(Object.keys(lent.user_guardian), ['0']);
  assert.equal(lent.user_guardian[0].u_id, 90001);
  assert.equal(lent.user_guardian[0].main_flg, 1);
  assert.equal(lent.user_guardian[0].own_id, 1001);
  const own = (await postApi(server, 'login/download_guardian.php', known)).opened.value.guardian_data;
  const back = await ask('download_finish.php');
  assert.equal(back.code, 1);
  assert.deepEqual(Object.values(back.user_guardian).map((r) => r.u_id), Object.values(own).map((r) => r.u_id));
});

test('the waiting screen gets three opponents and keeps the table', async () => {
  const answer = await ask('ready_get_npc.php');
  assert.equal(answer.code, 1);
  assert.deepEqual(Object.values(answer.ready_npc).map((n) => n.u_id), [8101, 8102, 8103]);
  assert.deepEqual(answer.user_guardian, {});
});

test('the lesson battle is hosted by the player alone and its result is granted once', async () => {
  const start = await ask('download_ready.php');
  assert.equal(start.code, 1);
  assert.deepEqual(start.own_entry, { 1001: 1 });
  assert.equal(start.base_data.host_own_id, 1001);
  assert.equal(start.guardian_battle_setting.base.countInit, 60);
  assert.deepEqual(Object.values(start.guardian_battle_player).map((p) => p.player_flg), [1, 0, 0, 0]);
  const entry = (id, human) => ({ own_id: human ? 1001 : 0, group_id: id <= 2 ? 1 : 2, avatar_id: human ? 2001 : 0,
    guardian_uid: human ? 90001 : 0, guardian_lv: 20, player_flg: human ? 1 : 0 });
  const params = { entry_id: 1, grade: 1, room_name: start.base_data.room_name, result_flg: 1,
    entry_data: { 1: entry(1, true), 2: entry(2), 3: entry(3), 4: entry(4) } };
  const first = await ask('download_result.php', params);
  assert.equal(first.code, 1);
  assert.equal(first.result_page.result_flg, 1);
  assert.equal(first.user_guardian_battle_perf.win_cnt_month, 1);
  const again = await ask('download_result.php', params);
  assert.equal(again.user_guardian_battle_perf.win_cnt_month, 1);
  const foreign = await ask('download_result.php', { ...params, room_name: 'gb-999' });
  assert.notEqual(foreign.code, 1);
});

test('every lesson request needs the player own avatar', async () => {
  for (const path of ['get_dummy_guardian.php', 'ready_get_npc.php', 'download_ready.php', 'download_finish.php', 'download_result.php']) {
    const answer = (await postApi(server, `tutorial/guardian/battle/${path}`, { own_id: '1001', avatar_id: '9' })).opened.value;
    assert.notEqual(answer.code, 1, path);
  }
});
