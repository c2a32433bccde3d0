'use strict';
// The main-quest lesson's battle: a room made for the tutorial's battle
// quest, whose host downloads the battle through the tutorial's endpoint
// with the chosen companion; malformed downloads are refused and start no
// battle. The story quest is read as a world quest, the battle's result
// reports the battle step, and --begin-tutorial-at resumes a known avatar.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

// The known avatars are in the beginning tutorial, at its main-quest story
// step, as the lesson's players are.
let server;
test.before(async () => {
  server = await startDevserver({ args: ['--begin-tutorial-at', '9'] });
});
test.afterEach(async () => {
  await control(server, 'reset', {});
});
test.after(async () => {
  if (server) await server.stop();
});

const HOST = { own_id: '1001', avatar_id: '2001' };
const OTHER = { own_id: '3', avatar_id: '33' };
const DOWNLOAD = 'tutorial/quest/download_host.php';
const ask = async (account, endpoint, params) => (await postApi(server, endpoint, { ...account, ...params })).opened.value;
const NPC = { own_id: '0', avatar_id: '0', npc_id: '1', npc_flg: '1' };

async function tutorialRoom() {
  const made = await ask(HOST, 'battle/matching/make_room.php', { quest_kind: '1', quest_id: '2', difficulty: '2' });
  assert.equal(made.code, 1);
  return made.room_data;
}

function downloadParams(room, extra) {
  return {
    room_name: room.room_name, quest_id: '2', quest_kind: '1', random_boost: '0', quest_rule: '0', difficulty: '2',
    select_npc: { 0: NPC }, ...extra,
  };
}

test('the tutorial\'s quests come with its quest download and its battle quest makes a room', async () => {
  const quest = await ask(HOST, 'tutorial/quest/download_quest.php', {});
  assert.equal(quest.quest_data['1'].quest_flg, 1, 'quest 1 is the story');
  assert.equal(quest.quest_data['2'].quest_flg, 0, 'quest 2 is the battle');
  assert.equal(quest.quest_data.stage_data['1'].area_id, 1);
  // The first world only, as far as a player in the beginning tutorial has gone.
  assert.deepEqual(Object.keys(quest.quest_data.world_data), ['1']);
  assert.deepEqual(Object.keys(quest.quest_data.area_data).sort(), ['1', '2']);
  assert.ok(!Object.values(quest.quest_data.stage_data).some((stage) => stage.area_id === 3));
  assert.ok(!Object.values(quest.quest_data).some((q) => q && q.quest_kind === 1 && q.world_id !== 1));
  const room = await tutorialRoom();
  assert.equal(room.quest_id, '2');
  assert.equal(room.host_id, '2001');
});

test('the host\'s download names its companion after the host', async () => {
  const room = await tutorialRoom();
  const hosted = await ask(HOST, DOWNLOAD, downloadParams(room, {}));
  assert.equal(hosted.code, 1);
  assert.equal(hosted.quest_data.quest_id, '2');
  const members = Object.values(hosted.user_battle_data).map((u) => (u.npc_id ? `npc${u.npc_id}` : u.avatar_id));
  assert.deepEqual(members, ['2001', 'npc1']);
  for (const key of ['enemy_data', 'resource_data', 'avatar_data']) assert.equal(typeof hosted[key], 'object', key);
  const empty = await ask(HOST, DOWNLOAD, downloadParams(room, { select_npc: {} }));
  assert.deepEqual(Object.values(empty.user_battle_data).map((u) => u.avatar_id), ['2001']);
});

test('a malformed or foreign download is refused', async () => {
  const room = await tutorialRoom();
  const cases = [
    ['no room name', HOST, { room_name: undefined }, 'bad_download_params'],
    ['empty room name', HOST, { room_name: '' }, 'bad_download_params'],
    ['quest id as a number', HOST, { quest_id: 2 }, 'bad_download_params'],
    ['negative difficulty', HOST, { difficulty: '-2' }, 'bad_download_params'],
    ['no companions', HOST, { select_npc: undefined }, 'bad_select_npc'],
    ['companions as a list', HOST, { select_npc: [NPC] }, 'bad_select_npc'],
    ['a companion short of a key', HOST, { select_npc: { 0: { own_id: '0', avatar_id: '0', npc_id: '1' } } }, 'bad_select_npc'],
    ['a companion id as text', HOST, { select_npc: { 0: { ...NPC, npc_id: 'one' } } }, 'bad_select_npc'],
    ['a position that is no number', HOST, { select_npc: { first: NPC } }, 'bad_select_npc'],
    ['another quest', HOST, { quest_id: '101' }, 'not_the_rooms_quest'],
  ];
  for (const [name, account, extra, error] of cases) {
    const params = downloadParams(room, extra);
    for (const key of Object.keys(params)) if (params[key] === undefined) delete params[key];
    const answer = await ask(account, DOWNLOAD, params);
    assert.equal(answer.error, error, name);
  }
  assert.equal((await ask(HOST, DOWNLOAD, downloadParams({ room_name: 'room999' }, {}))).code, 50, 'unknown room');
  assert.equal((await ask(OTHER, DOWNLOAD, downloadParams(room, {}))).code, 55, 'not the host');
});

const POINTS = { damage: '1', heal: '0', buff: '0', debuff: '0', damage_point: '2', heal_point: '0', buff_point: '0', debuff_point: '0' };
const FIGURES = {
  clear_time: '60', dead_num: '0', coop_flg: { 1: '0' }, burst_defence_cnt: '0', tag_summon_cnt: '0',
  battle_point_data: { ...POINTS, other_battle_point_param: {} },
};

test('the story quest is read like a world quest and the battle\'s result reports the battle step', async () => {
  const read = await ask(HOST, 'adv/read_adv.php', { quest_kind: '1', quest_id: '1', adv_kind: '1', adv_id: '2', difficulty: '2' });
  assert.equal(read.code, 1);
  assert.equal(read.quest_data['1'].complete_flg, 1);
  assert.ok(read.quest_data['2'], 'the lesson\'s battle quest stays listed');
  const room = await tutorialRoom();
  assert.equal((await ask(HOST, DOWNLOAD, downloadParams(room, {}))).code, 1);
  const result = await ask(HOST, 'battle/download_result.php', FIGURES);
  assert.equal(result.code, 1);
  assert.equal(result.user_avatar_tutorial.tutorial_begin_flg, 11);
  // Another room's result carries no tutorial progress.
  const plain = await ask(OTHER, 'battle/download_result.php', FIGURES);
  assert.equal(plain.user_avatar_tutorial, undefined);
});

test('--begin-tutorial-at resumes a known avatar after the step', async () => {
  // An avatar that has reported no step in this run.
  const fresh = { own_id: '1002', avatar_id: '2002' };
  const check = (await postApi(server, 'login/check.php', fresh)).opened.value;
  assert.equal(check.tutorial_flg_new, 9);
  const tutorial = (await postApi(server, 'login/download_tutorial.php', fresh)).opened.value;
  assert.equal(tutorial.user_avatar_tutorial.tutorial_begin_flg, 9);
  const plain = await startDevserver();
  try {
    const done = (await postApi(plain, 'login/check.php', fresh)).opened.value;
    assert.equal(done.tutorial_flg_new, 100);
  } finally {
    await plain.stop();
  }
});

test('the battle quest\'s first clear plays the lesson\'s area reward once, granted once; the quest counts it cleared', async () => {
  await control(server, 'reset', { state: true });
  const lessonGrants = async () => ((await control(server, 'grants')).grants['2001'] || []).filter((g) => g.source === 'lesson_clear');
  const clearOnce = async () => {
    const room = await tutorialRoom();
    assert.equal((await ask(HOST, DOWNLOAD, downloadParams(room, {}))).code, 1);
    return room;
  };
  const money = async () => Number((await control(server, `holdings?avatar_id=${HOST.avatar_id}`)).avatar.money);
  const before = await money();
  await clearOnce();
  const first = await ask(HOST, 'battle/download_result.php', FIGURES);
  assert.deepEqual(Object.keys(first.reward_animation), ['4']);
  assert.equal(first.reward_animation['4'].reward_num, 300);
  // The reward's gold lands beside the battle's own, and the answer's avatar data holds both.
  const landed = before + first.point_data.gold + first.reward_animation['4'].reward_num;
  assert.equal(await money(), landed);
  assert.equal(Number(first.avatar_data.money), landed);
  // The same room's result asked again (its answer lost) answers the same reward and grants nothing more.
  const again = await ask(HOST, 'battle/download_result.php', FIGURES);
  assert.deepEqual(again.reward_animation, first.reward_animation);
  assert.equal((await lessonGrants()).length, 1);
  assert.equal(await money(), landed, 'the resend');
  const quest = await ask(HOST, 'tutorial/quest/download_quest.php', {});
  assert.equal(quest.quest_data['2'].clear_cnt, 1);
  // A later clear (the lesson fought again) plays none.
  await clearOnce();
  const later = await ask(HOST, 'battle/download_result.php', FIGURES);
  assert.deepEqual(later.reward_animation, {});
  assert.equal((await lessonGrants()).length, 1);
  assert.equal((await ask(HOST, 'tutorial/quest/download_quest.php', {})).quest_data['2'].clear_cnt, 2);
});

test('--lesson-battle-lost gives the lesson\'s battle enemies that fell its party, and no other battle', async () => {
  const lost = await startDevserver({ args: ['--begin-tutorial-at', '9', '--lesson-battle-lost'] });
  try {
    const askLost = async (endpoint, params) => (await postApi(lost, endpoint, { ...HOST, ...params })).opened.value;
    const made = await askLost('battle/matching/make_room.php', { quest_kind: '1', quest_id: '2', difficulty: '2' });
    const lesson = await askLost(DOWNLOAD, downloadParams(made.room_data, {}));
    assert.equal(lesson.code, 1);
    for (const wave of Object.values(lesson.enemy_data)) {
      const enemies = Object.values(wave.data);
      assert.equal(enemies.length, 4);
      for (const enemy of enemies) assert.equal(enemy.atk, '999999');
    }
    const plainRoom = await askLost('battle/matching/make_room.php', { quest_kind: '1', quest_id: '101', difficulty: '2' });
    const plain = await askLost('battle/download_host.php', downloadParams(plainRoom.room_data, { quest_id: '101', select_npc: {} }));
    assert.equal(plain.code, 1);
    assert.ok(Object.values(plain.enemy_data).every((wave) => Object.values(wave.data).every((enemy) => enemy.atk !== '999999')));
  } finally {
    await lost.stop();
  }
});

test('after the battle\'s result the lesson\'s downloads carry the record the result left, as the login does', async () => {
  await control(server, 'reset', { state: true });
  const room = await tutorialRoom();
  assert.equal((await ask(HOST, DOWNLOAD, downloadParams(room, {}))).code, 1);
  const result = await ask(HOST, 'battle/download_result.php', FIGURES);
  const left = result.avatar_data;
  assert.equal(left.rank, result.rank_data.after_rank);
  const pick = (a) => [a.rank, a.exp, a.next_exp, a.money, a.friend_pt];
  const login = (await ask(HOST, 'login/download_user.php', {})).avatar_data;
  const init = (await ask(HOST, 'tutorial/init_download.php', {})).user_avatar;
  const quest = (await ask(HOST, 'tutorial/quest/download_quest.php', {})).avatar_data;
  // Rank 3 at 250 with 120 gained: rank 4, left at 450, begun at 300; 1,200
  // gold with the battle's 300 and the lesson's clear reward of 300.
  assert.deepEqual(pick(left), [4, 370, '450:300', 1800, 50]);
  for (const record of [login, init, quest]) assert.deepEqual(pick(record), pick(left));
});
