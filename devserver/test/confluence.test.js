'use strict';
// Joining a raid battle that runs, or challenging the raid boss alone, and
// the story read of a quest: what each answers and how the run's world
// changes with it.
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

const as = (avatar) => async (endpoint, params) =>
  (await postApi(server, endpoint, { own_id: String(avatar - 1000), avatar_id: String(avatar), ...params })).opened.value;
const challenger = as(2002);
const rescuer = as(3003);

test('a join of no running battle gives the caller a started raid room as host, which a rescuer then joins', async () => {
  const own = await challenger('battle/set_confluence.php', { organizer_avatar_id: '2002' });
  assert.equal(own.code, 1);
  assert.equal(own.confluence, 0);
  assert.equal(own.room_data.host_id, '2002');
  assert.equal(own.room_data.quest_id, '901');
  assert.equal(own.room_data.quest_flg, 2);
  // Started: no free join finds it.
  const list = await rescuer('battle/matching/get_room_list.php', { quest_kind: '9', search_id: '0' });
  assert.deepEqual(Object.keys(list.room_list), []);

  // Before the host's download there is no battle to join.
  assert.equal((await rescuer('battle/set_confluence.php', { organizer_avatar_id: '2002' })).confluence, 0);
  const download = await challenger('battle/download_host.php', {
    room_name: own.room_data.room_name, quest_id: '901', quest_kind: '9', random_boost: '0', quest_rule: '0', difficulty: '0', select_npc: {},
  });
  assert.equal(download.code, 1);
  const join = await rescuer('battle/set_confluence.php', { organizer_avatar_id: '2002' });
  assert.equal(join.confluence, 1);
  assert.equal(join.room_data.room_name, own.room_data.room_name);
  assert.deepEqual(Object.values(join.room_data.entrant), ['2002', '3003']);
  const guest = await rescuer('battle/download_guest.php', { organizer_avatar_id: '2002', random_boost: '0', quest_flg: '2' });
  assert.equal(guest.code, 1);

  assert.equal((await rescuer('battle/set_confluence.php', { organizer_avatar_id: 'x' })).code, 900);
});

test('a story read counts the quest as cleared and unlocks the story\'s rewards once', async () => {
  const read = { quest_kind: '1', quest_id: '102', adv_kind: '2', adv_id: '7001', difficulty: '2' };
  const first = await challenger('adv/read_adv.php', read);
  assert.equal(first.code, 1);
  assert.equal(first.quest_data['102'].complete_flg, 1);
  assert.equal(first.unlock_adv_bg['0'].adv_bg_id, '31');
  assert.equal(Object.keys(first.reward_animation).length, 1);
  const again = await challenger('adv/read_adv.php', read);
  assert.deepEqual(again.unlock_adv_bg, {});
  assert.deepEqual(again.reward_animation, {});
  // Another avatar's first read unlocks for it.
  assert.equal(Object.keys((await rescuer('adv/read_adv.php', read)).unlock_adv_bg).length, 1);

  for (const over of [{ adv_id: '' }, { difficulty: 'hard' }, { quest_id: undefined }]) {
    assert.equal((await challenger('adv/read_adv.php', { ...read, ...over })).code, 900);
  }
  assert.equal((await challenger('adv/read_adv.php', { ...read, quest_kind: '2' })).error, 'unknown_quest');
});
