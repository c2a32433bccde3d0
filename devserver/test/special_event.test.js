'use strict';
// "special_event/download_start.php": the four kinds, the login's running
// area-conquest event with its quests and rewards among them, the event
// pictures to download, and the error codes for an unknown player.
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

const ask = async (params) => (await postApi(server, 'special_event/download_start.php', params)).opened.value;

test('the download answers the four kinds with the running area-conquest event first', async () => {
  const answer = await ask({ own_id: '1001', avatar_id: '2001' });
  assert.equal(answer.code, 1);
  const kinds = Object.keys(answer.special_event_data);
  assert.deepEqual([...kinds].sort(), ['area_aggression_data', 'difficulty_multi_data', 'extra_data', 'raid_data']);
  assert.equal(kinds[0], 'area_aggression_data');
  const area = answer.special_event_data.area_aggression_data;
  assert.equal(area.event_data.special_event_id, 5);
  assert.equal(area.event_data.quest_kind, 8);
  assert.ok(area.user_special_event_quest_data.area_data['51']);
  assert.equal(Object.keys(area.reward_data).length, 3);
  assert.equal(area.user_special_event_data.total_point, 350);
  assert.equal(answer.special_event_data.difficulty_multi_data.event_data.quest_kind, 10);
  assert.equal(typeof answer.resource_data, 'object');
});

test('an unknown player or avatar gets an error code and no events', async () => {
  for (const params of [{}, { own_id: '1001' }, { own_id: '1001', avatar_id: '9' }, { own_id: 'x', avatar_id: '2001' }]) {
    const answer = await ask(params);
    assert.notEqual(answer.code, 1, JSON.stringify(params));
    assert.equal(answer.special_event_data, undefined);
  }
});

test('with the multi-difficulty event running, the login and the download answer it with its quests and no area-conquest event', async () => {
  const multi = await startDevserver({ args: ['--special-event', 'difficulty_multi'] });
  try {
    const download = (await postApi(multi, 'special_event/download_start.php', { own_id: '1001', avatar_id: '2001' })).opened.value;
    assert.equal(download.code, 1);
    const kinds = download.special_event_data;
    assert.deepEqual(Object.keys(kinds).sort(), ['difficulty_multi_data', 'extra_data', 'raid_data']);
    const running = kinds.difficulty_multi_data;
    assert.equal(running.event_data.special_event_id, 8);
    assert.equal(running.event_data.end_date, '2037-12-31 23:59:59');
    assert.deepEqual(Object.values(running.user_special_event_quest_data).map((q) => q.difficulty), [1, 3, 3]);
    assert.equal(Object.keys(running.reward_data).length, 3);
    const login = (await postApi(multi, 'login/download_event_quest.php', { own_id: '1001', avatar_id: '2001' })).opened.value;
    assert.deepEqual(Object.keys(login.special_event_data), ['difficulty_multi_data']);
    assert.equal(login.special_event_data.difficulty_multi_data.event_data.quest_kind, 10);
  } finally {
    await multi.stop();
  }
});

test('an unknown running kind stops the start', async () => {
  await assert.rejects(startDevserver({ args: ['--special-event', 'weekly_boss'] }));
});
