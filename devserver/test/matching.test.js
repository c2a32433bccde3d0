'use strict';
// The cooperative rooms between clients: a room one avatar makes is found
// and joined by others by name, by key once locked, as a friend's room or
// as any open room; full, started and locked rooms refuse; the list shows
// the open rooms.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi } = require('../testing/harness');

let server;
let codes;
test.before(async () => {
  server = await startDevserver();
  codes = require('../fixtures/define/code.json'); // eslint-disable-line global-require
});
test.after(async () => {
  if (server) await server.stop();
});

const as = (avatar) => async (endpoint, params) =>
  (await postApi(server, endpoint, { own_id: String(avatar - 1000), avatar_id: String(avatar), ...params })).opened.value;
const host = as(2002);
const friend = as(3003);
const stranger = as(4004);
const search = (who, over) => who('battle/matching/search_room.php', {
  room_name: '', quest_kind: '1', room_key: '', search_id: '0', friend_flg: '0', ...over,
});

test('a room one client makes is found by name by another, who joins it', async () => {
  const made = await host('battle/matching/make_room.php', { quest_kind: '1', quest_id: '101', difficulty: '0' });
  assert.equal(made.code, 1);
  assert.equal(made.room_data.host_id, '2002');
  assert.equal(made.room_data.entry_num, 1);
  assert.equal(made.room_data.quest_name, 'はじまりの草原');
  const found = await search(friend, { room_name: made.room_data.room_name });
  assert.equal(found.code, 1);
  assert.equal(found.room_data.room_name, made.room_data.room_name);
  assert.equal(found.room_data.host_id, '2002');
  assert.equal(found.room_data.entry_num, 2);
  // Searching again does not count the member twice.
  assert.equal((await search(friend, { room_name: made.room_data.room_name })).room_data.entry_num, 2);
  // The wrong kind or an unknown name finds nothing.
  for (const over of [{ room_name: made.room_data.room_name, quest_kind: '2' }, { room_name: 'room999' }]) {
    assert.equal((await search(stranger, over)).code, codes.DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM);
  }
});

test('a locked room is joined by its key only; free and friend joins find open rooms', async () => {
  const made = (await host('battle/matching/make_room.php', { quest_kind: '1', quest_id: '102', difficulty: '1' })).room_data;
  const locked = await host('battle/matching/lock_room.php', { room_name: made.room_name });
  assert.match(locked.room_key, /^\d{5}$/);
  assert.equal((await search(stranger, { room_name: made.room_name })).code, codes.DEF_RETURN_CODE_ERROR_MATCHING_LOCKED);
  assert.equal((await search(stranger, { room_key: '00000' })).code, codes.DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM);
  const byKey = await search(stranger, { room_key: locked.room_key });
  assert.equal(byKey.room_data.room_name, made.room_name);

  const open = (await host('battle/matching/make_room.php', { quest_kind: '1', quest_id: '101', difficulty: '0' })).room_data;
  const list = (await stranger('battle/matching/get_room_list.php', { quest_kind: '1', search_id: '0' })).room_list;
  const names = Object.values(list).map((entry) => entry.room_name);
  assert.ok(names.includes(open.room_name));
  assert.ok(!names.includes(made.room_name), 'a locked room is not listed');
  const entry = Object.values(list).find((e) => e.room_name === open.room_name);
  assert.equal(entry.count, 1);
  assert.equal(entry.quest_data[0].quest_id, 101);

  // The stranger is no friend of the host: a friend join finds none of its rooms.
  const friendJoin = await search(as(5005), { friend_flg: '1' });
  assert.equal(friendJoin.code, codes.DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM);
  const free = await search(as(5005), {});
  assert.equal(free.code, 1);
  assert.equal(free.room_data.host_id, '2002');
});

test('full and started rooms refuse, and malformed searches get the bad-request code', async () => {
  const made = (await host('battle/matching/make_room.php', { quest_kind: '2', quest_id: '201', difficulty: '0' })).room_data;
  for (const avatar of [3003, 4004, 5005]) assert.equal((await search(as(avatar), { room_name: made.room_name, quest_kind: '2' })).code, 1);
  assert.equal((await search(as(6006), { room_name: made.room_name, quest_kind: '2' })).code, codes.DEF_RETURN_CODE_ERROR_MATCHING_FULL);

  const other = (await host('battle/matching/make_room.php', { quest_kind: '2', quest_id: '201', difficulty: '0' })).room_data;
  await host('battle/matching/check_departure.php', { room_name: other.room_name });
  assert.equal((await search(friend, { room_name: other.room_name, quest_kind: '2' })).code, codes.DEF_RETURN_CODE_ERROR_MATCHING_STARTED);
  await host('battle/matching/unset_start.php', { room_name: other.room_name });
  assert.equal((await search(friend, { room_name: other.room_name, quest_kind: '2' })).code, 1);

  for (const over of [{ friend_flg: 'yes' }, { search_id: '-1' }, { quest_kind: '' }, { room_name: 5 }]) {
    assert.equal((await search(friend, over)).code, 900, JSON.stringify(over));
  }
  assert.equal((await host('battle/matching/make_room.php', { quest_kind: '1', quest_id: '999', difficulty: '0' })).code, 900);
  assert.equal((await host('battle/matching/get_room_list.php', { quest_kind: '1' })).code, 900);
});

test("the cooperative lesson's free join answers the lesson's battle data in a room nobody else finds", async () => {
  const answer = await host('tutorial/battle/matching.php', {});
  assert.equal(answer.code, 1);
  assert.equal(answer.tutorial_data.quest_data.quest_id, 101);
  assert.deepEqual(answer.resource_data, {});
  const room = answer.tutorial_data.room_data;
  assert.equal(room.room_name, 'lesson2002');
  assert.equal(room.host_id, '2002');
  assert.equal(room.quest_id, '101');
  assert.equal(room.entry_num, 2);
  assert.equal(answer.tutorial_data.pair_data.avatar_data.avatar_id, 9101);
  // Neither a free search, nor one by its name, nor the list finds it.
  for (const over of [{}, { room_name: 'lesson2002' }]) {
    const found = await search(stranger, over);
    assert.notEqual(found.room_data && found.room_data.room_name, 'lesson2002', JSON.stringify(over));
  }
  const list = await stranger('battle/matching/get_room_list.php', { quest_kind: '1', search_id: '0' });
  assert.ok(!Object.values(list.room_list).some((r) => r.room_name === 'lesson2002'));
  // A second lesson replaces the first room.
  assert.equal((await host('tutorial/battle/matching.php', {})).tutorial_data.room_data.room_name, 'lesson2002');
  const anonymous = (await postApi(server, 'tutorial/battle/matching.php', {})).opened.value;
  assert.equal(anonymous.code, 900);
});

test('every quest the running special event lists can be made a room of', async () => {
  const questsIn = (value, out = []) => {
    if (value && typeof value === 'object') {
      if (value.quest_id !== undefined && value.quest_kind !== undefined) out.push(value);
      else Object.values(value).forEach((child) => questsIn(child, out));
    }
    return out;
  };
  for (const args of [[], ['--special-event', 'difficulty_multi']]) {
    const run = args.length ? await startDevserver({ args }) : server;
    try {
      const ask = async (endpoint, params = {}) => (await postApi(run, endpoint, { own_id: '1001', avatar_id: '2001', ...params })).opened.value;
      const listed = questsIn((await ask('special_event/download_start.php')).special_event_data);
      assert.ok(listed.length > 0, args.join(' '));
      for (const quest of listed) {
        const made = await ask('battle/matching/make_room.php', { quest_kind: String(quest.quest_kind), quest_id: String(quest.quest_id), difficulty: String(quest.difficulty || 0) });
        assert.equal(made.code, 1, `${args.join(' ')} ${quest.quest_id}: ${made.error}`);
      }
    } finally {
      if (run !== server) await run.stop();
    }
  }
});
