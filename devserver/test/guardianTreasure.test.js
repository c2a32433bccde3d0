'use strict';
// "guardian/": expeditions keep each slot's state; the stand-in's clock ends
// them; a resent result, cancel, skill update or shortcut is refused, so
// nothing is granted or spent twice.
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
test.afterEach(async () => {
  await control(server, 'settings', { time_offset: 0 });
  await control(server, 'reset', { state: true });
});

const known = { own_id: '1001', avatar_id: '2001' };
const ask = async (path, params) => (await postApi(server, path, { ...known, ...params })).opened.value;
const slots = async () => Object.values((await ask('guardian/download_treasure.php', {})).user_guardian_treasure);
const rowOf = async (uid) => Object.values((await ask('login/download_guardian.php', {})).guardian_data).find((r) => r.u_id === uid);
const itemNum = (answer, id) => (Object.values(answer.user_item).find((i) => i.item_id === id) || { num: 0 }).num;
const later = (seconds) => control(server, 'settings', { time_offset: seconds });
const away = { guardian_uid: 5002, slot_id: 2 };

test('the download answers today\'s offer and the slots; malformed or impossible requests change nothing', async () => {
  const first = await ask('guardian/download_treasure.php', {});
  assert.equal(first.code, 1);
  assert.deepEqual(first.user_guardian_treasure, {});
  assert.deepEqual(Object.values(first.today_guardian_treasure.today).map((t) => t.area_id), [1, 2, 3]);
  const cases = [
    ['guardian/treasure_start.php', {}], ['guardian/treasure_start.php', { ...away }],
    ['guardian/treasure_start.php', { ...away, slot_id: 0, guardian_treasure_id: 11 }],
    ['guardian/treasure_start.php', { ...away, slot_id: 4, guardian_treasure_id: 11 }],
    ['guardian/treasure_start.php', { guardian_uid: 'x', slot_id: 1, guardian_treasure_id: 11 }],
    ['guardian/treasure_start.php', { guardian_uid: 5001, slot_id: 1, guardian_treasure_id: 11 }],
    ['guardian/treasure_start.php', { guardian_uid: 77, slot_id: 1, guardian_treasure_id: 11 }],
    ['guardian/treasure_result.php', { ...away, guardian_treasure_id: 0 }],
    ['guardian/treasure_cancel.php', { ...away, guardian_treasure_id: 0 }],
    ['guardian/treasure_shortcut.php', { ...away, item_flg: 1, request_key: 'k1k2k3k4k5' }],
    ['guardian/treasure_skill_update.php', { ...away, skill_id: 501 }],
  ];
  for (const [path, params] of cases) assert.equal((await ask(path, params)).code, 900, `${path} ${JSON.stringify(params)}`);
  assert.deepEqual(await slots(), []);
  assert.equal((await rowOf(5002)).treasure_flg, 0);
});

test('a start takes the slot once; the clock ends it; its result frees it once and teaches the skill', async () => {
  const started = await ask('guardian/treasure_start.php', { ...away, guardian_treasure_id: 11 });
  assert.equal(started.code, 1);
  assert.equal(started.err_day_to_day, false);
  assert.equal(started.user_guardian[0].treasure_flg, 1);
  const [slot] = Object.values(started.user_guardian_treasure);
  assert.equal(slot.slot, 2);
  assert.equal(slot.end_time - slot.start_time, 30 * 60);
  assert.equal((await ask('guardian/treasure_start.php', { ...away, guardian_treasure_id: 11 })).error, 'slot_taken');
  assert.equal((await ask('guardian/treasure_start.php', { guardian_uid: 5002, slot_id: 1, guardian_treasure_id: 12 })).error, 'locked');
  assert.equal((await rowOf(5002)).treasure_flg, 1, 'the login shows the guardian away');
  const login = await ask('login/download_guardian.php', {});
  assert.deepEqual(Object.values(login.user_guardian_treasure).map((r) => [r.slot, r.guardian_uid]), [[2, 5002]],
    'and the slot it holds');
  assert.equal((await ask('guardian/treasure_result.php', { ...away, guardian_treasure_id: 0 })).error, 'not_ended');

  await later(30 * 60);
  const result = await ask('guardian/treasure_result.php', { ...away, guardian_treasure_id: 0 });
  assert.equal(result.code, 1);
  assert.deepEqual(result.user_guardian_treasure, {});
  assert.equal(result.user_guardian[0].treasure_flg, 0);
  assert.equal(result.skill_set_flg, 1, 'the free expedition skill slot takes the skill');
  assert.equal(result.get_skill.skill_id, 501);
  assert.equal(JSON.parse(result.user_guardian[0].skill_id_5_json).skill_id, 501);
  assert.deepEqual(Object.values(result.get_item_list).map((r) => [r.reward_u_id, r.reward_num]), [[10, 3]]);
  assert.equal((await ask('guardian/treasure_result.php', { ...away, guardian_treasure_id: 0 })).error, 'no_expedition',
    'a resent result grants nothing more');
  assert.equal(itemNum(await ask('login/download_item.php', {}), 10), 3);
  // The skill held already: the next result offers nothing to choose.
  await ask('guardian/treasure_start.php', { ...away, guardian_treasure_id: 11 });
  await later(2 * 30 * 60);
  const again = await ask('guardian/treasure_result.php', { ...away, guardian_treasure_id: 0 });
  assert.equal(again.skill_set_flg, 0);
  assert.equal((await ask('guardian/treasure_skill_update.php', { ...away, skill_id: 501 })).error, 'no_skill_offer');
});

test('an offer that is no longer today\'s answers err_day_to_day and takes nothing', async () => {
  const answer = await ask('guardian/treasure_start.php', { ...away, guardian_treasure_id: 99 });
  assert.equal(answer.code, 1);
  assert.equal(answer.err_day_to_day, true);
  assert.equal(answer.user_guardian_treasure, undefined);
  assert.deepEqual(await slots(), []);
});

test('a cancel frees the slot once and brings nothing', async () => {
  await ask('guardian/treasure_start.php', { ...away, guardian_treasure_id: 12 });
  const cancelled = await ask('guardian/treasure_cancel.php', { ...away, guardian_treasure_id: 0 });
  assert.equal(cancelled.code, 1);
  assert.deepEqual(cancelled.user_guardian_treasure, {});
  assert.equal(cancelled.user_guardian[0].treasure_flg, 0);
  assert.equal((await ask('guardian/treasure_cancel.php', { ...away, guardian_treasure_id: 0 })).error, 'no_expedition');
});

test('a shortcut spends items by their unit or stones at once, each request once', async () => {
  // 90 minutes: two clocks of 60 minutes, or nine stones of 10 minutes.
  await ask('guardian/treasure_start.php', { ...away, guardian_treasure_id: 12 });
  const key = { request_key: 'clock-1234' };
  assert.equal((await ask('guardian/treasure_shortcut.php', { ...away, item_flg: 1 })).code, 900, 'no key, no shortcut');
  const items = await ask('guardian/treasure_shortcut.php', { ...away, item_flg: 1, ...key });
  assert.equal(items.code, 1);
  assert.equal(itemNum(items, 7), 1);
  const [ended] = Object.values(items.user_guardian_treasure);
  assert.ok(ended.end_time <= ended.start_time + 1, 'two clocks end 90 minutes');
  assert.equal((await ask('guardian/treasure_shortcut.php', { ...away, item_flg: 1, ...key })).error, 'already_shortened');
  assert.equal((await ask('guardian/treasure_shortcut.php', { ...away, item_flg: 1, request_key: 'clock-5678' })).error, 'not_running');

  await ask('guardian/treasure_result.php', { ...away, guardian_treasure_id: 0 });
  await ask('guardian/treasure_start.php', { ...away, guardian_treasure_id: 12 });
  const stones = await ask('guardian/treasure_shortcut.php', { ...away, item_flg: 0, request_key: 'stone-1234' });
  assert.equal(stones.code, 1);
  assert.deepEqual([stones.avatar_data.give_point, stones.avatar_data.purchase_point], [1, 50], 'the free stones go first');
  assert.equal((await ask('guardian/treasure_shortcut.php', { ...away, item_flg: 0, request_key: 'stone-1234' })).error, 'already_shortened');
});

test('a skill a result offered is taken once, for that guardian and skill only', async () => {
  await ask('guardian/treasure_start.php', { ...away, guardian_treasure_id: 11 });
  await later(30 * 60);
  await ask('guardian/treasure_result.php', { ...away, guardian_treasure_id: 0 });
  // Knowing 501, the guardian is offered 502 and keeps 501 until it chooses.
  await ask('guardian/treasure_start.php', { ...away, guardian_treasure_id: 13 });
  await later(30 * 60 + 120 * 60);
  const offered = await ask('guardian/treasure_result.php', { ...away, guardian_treasure_id: 0 });
  assert.equal(offered.skill_set_flg, 0);
  assert.equal(offered.get_skill.skill_id, 502);
  assert.equal(JSON.parse(offered.user_guardian[0].skill_id_5_json).skill_id, 501);
  for (const params of [{ ...away, skill_id: 501 }, { ...away, slot_id: 1, skill_id: 502 }, { guardian_uid: 5001, slot_id: 2, skill_id: 502 }]) {
    assert.equal((await ask('guardian/treasure_skill_update.php', params)).error, 'no_skill_offer', JSON.stringify(params));
  }
  const taken = await ask('guardian/treasure_skill_update.php', { ...away, skill_id: 502 });
  assert.equal(taken.code, 1);
  assert.equal(JSON.parse(taken.user_guardian[0].skill_id_5_json).skill_id, 502);
  assert.equal((await ask('guardian/treasure_skill_update.php', { ...away, skill_id: 502 })).error, 'no_skill_offer');
  assert.equal(JSON.parse((await rowOf(5002)).skill_id_5_json).skill_id, 502);
});
