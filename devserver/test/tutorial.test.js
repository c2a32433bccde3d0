'use strict';
// "tutorial/": progress kept per avatar (a known avatar starts from the
// fixture), steps and tours reported, and the bad-request code for
// malformed members, which change nothing.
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

const BEGIN = 'tutorial/tutorial_begin_update_common.php';
const EACH = 'tutorial/tutorial_each_update_common.php';
const ask = async (endpoint, params) => (await postApi(server, endpoint, params)).opened.value;
const account = (avatar) => ({ own_id: '1', avatar_id: avatar });

test('steps and tours are kept per avatar', async () => {
  const first = await ask(BEGIN, { ...account('501'), begin_id: 3 });
  assert.equal(first.code, 1);
  assert.deepEqual(first.user_avatar_tutorial, { tutorial_begin_flg: 3, tutorial_each_flg: 0, tutorial_begin_shortcut: 0 });
  await ask(EACH, { ...account('501'), each_id: 4 });
  const both = await ask(EACH, { ...account('501'), each_id: -(2 ** 31) });
  assert.equal(both.user_avatar_tutorial.tutorial_each_flg, 2 ** 31 + 4);
  assert.equal(both.user_avatar_tutorial.tutorial_begin_flg, 3);
  const known = await ask(EACH, { ...account('9001'), each_id: 1 });
  assert.deepEqual(known.user_avatar_tutorial, { tutorial_begin_flg: 240, tutorial_each_flg: 4101, tutorial_begin_shortcut: 1 });
});

test('a known player\'s avatar is past the beginning tutorial, at the login and after a tour\'s report', async () => {
  const end = 100; // DEF_TUTORIAL_BEGIN_END
  const ids = { own_id: '1001', avatar_id: '2001' };
  const login = (await postApi(server, 'login/download_tutorial.php', ids)).opened.value.user_avatar_tutorial;
  assert.equal(login.tutorial_begin_flg, end);
  const reported = (await ask(EACH, { ...ids, each_id: 512 })).user_avatar_tutorial;
  assert.equal(reported.tutorial_begin_flg, end);
  assert.equal(reported.tutorial_each_flg, (login.tutorial_each_flg | 512) >>> 0);
});

test('a missing or malformed member answers the bad-request code and changes nothing', async () => {
  const cases = [
    [BEGIN, { begin_id: 5 }], [BEGIN, account('502')], [BEGIN, { ...account('502'), begin_id: '5' }],
    [BEGIN, { ...account('502'), begin_id: -1 }], [BEGIN, { ...account('502'), begin_id: 65536 }],
    [BEGIN, { ...account('502'), begin_id: 1.5 }], [EACH, { each_id: 2 }], [EACH, account('502')],
    [EACH, { ...account('502'), each_id: 0 }], [EACH, { ...account('502'), each_id: 2 ** 32 }],
    [EACH, { ...account('502'), each_id: [2] }],
  ];
  for (const [endpoint, params] of cases) {
    const answer = await ask(endpoint, params);
    assert.equal(answer.code, 900, `${endpoint} ${JSON.stringify(params)}`);
    assert.equal(answer.user_avatar_tutorial, undefined);
  }
  const after = await ask(BEGIN, { ...account('502'), begin_id: 1 });
  assert.deepEqual(after.user_avatar_tutorial, { tutorial_begin_flg: 1, tutorial_each_flg: 0, tutorial_begin_shortcut: 0 });
});

test('the first download answers the avatar\'s own world and the voices the host serves, for its player only', async () => {
  const INIT = 'tutorial/init_download.php';
  const ids = { own_id: '1001', avatar_id: '2001' };
  const first = await ask(INIT, ids);
  assert.equal(first.code, 1);
  for (const key of ['user_equipment', 'avatar_equip_data', 'guardian_data', 'user_avatar', 'chat_init_stamp', 'official_chara_data']) {
    assert.equal(typeof first[key], 'object', key);
  }
  assert.ok(!JSON.stringify(first).includes('$avatar_id'));
  const paths = Object.values(first.resource_data).map((entry) => entry.resource_path);
  assert.ok(paths.every((p) => p.startsWith('Sound/Other/Voice/')));
  assert.equal((await ask(INIT, { own_id: '999999', avatar_id: '2001' })).code, 14);
  assert.equal((await ask(INIT, { own_id: '1001', avatar_id: '2002' })).code, 14);
  assert.equal((await ask(INIT, { avatar_id: '2001' })).code, 14);
});

test('the beginning tutorial\'s texts are kept apart from the tours\' by kind', async () => {
  const TEXT = 'tutorial/text/tutorial_text_download.php';
  const begin = await ask(TEXT, { ...account('501'), tutorial_kind: '0', tutorial_flg: '14' });
  assert.equal(begin.tutorial_text['1'].npc, 1);
  assert.deepEqual((await ask(TEXT, { ...account('501'), tutorial_kind: '1', tutorial_flg: '14' })).tutorial_text, {});
  assert.deepEqual((await ask(TEXT, { ...account('501'), tutorial_kind: '0', tutorial_flg: '4' })).tutorial_text, {});
});

test('the resource request lists the host\'s files under the paths asked for, and refuses paths that are not relative', async () => {
  const GET = 'tutorial/get_resource.php';
  const listed = await ask(GET, { ...account('501'), resource_path: { 0: 'test/hello.txt' } });
  assert.equal(listed.code, 1);
  assert.deepEqual(Object.values(listed.resource_data).map((entry) => entry.resource_path), ['test/hello.txt']);
  assert.deepEqual((await ask(GET, { ...account('501'), resource_path: {} })).resource_data, {});
  for (const resourcePath of [undefined, 'test/hello.txt', ['test/hello.txt'], { 0: '../x' }, { 0: '/etc/passwd' }, { 1: 'test/hello.txt' }, { 0: 7 }]) {
    assert.equal((await ask(GET, { ...account('501'), resource_path: resourcePath })).code, 900, JSON.stringify(resourcePath));
  }
});

test('the avatar-making and main-quest downloads answer their lists for a player\'s own avatar only', async () => {
  const ids = { own_id: '1001', avatar_id: '2001' };
  const make = await ask('tutorial/make_avatar_download.php', ids);
  assert.equal(make.code, 1);
  for (const key of ['select_list', 'weapon_list', 'init_avatar', 'init_voice', 'init_name', 'select_voice_list']) {
    assert.equal(typeof make[key], 'object', key);
  }
  assert.deepEqual(Object.keys(make.select_list), ['male', 'female']);
  const quest = await ask('tutorial/quest/download_quest.php', ids);
  assert.equal(quest.code, 1);
  assert.ok(Object.values(quest.quest_data).some((q) => q && q.quest_kind === 1));
  for (const key of ['world_data', 'area_data', 'stage_data']) assert.equal(typeof quest.quest_data[key], 'object', key);
  for (const key of ['cpu_select_data', 'npc_select_data', 'avatar_appearance', 'avatar_appearance_foppery', 'avatar_equip_data', 'avatar_data', 'user_equipment', 'resource_data']) {
    assert.equal(typeof quest[key], 'object', key);
  }
  assert.ok(!JSON.stringify(quest).includes('$avatar_id'));
  for (const endpoint of ['tutorial/make_avatar_download.php', 'tutorial/quest/download_quest.php']) {
    assert.equal((await ask(endpoint, { own_id: '1001', avatar_id: '2002' })).code, 14, endpoint);
    assert.equal((await ask(endpoint, { avatar_id: '2001' })).code, 14, endpoint);
  }
});

test('the skip to the final login is refused for a normal account and kept for a debug one', async () => {
  const SKIP = 'tutorial/tutorial_skip_debug.php';
  await ask(BEGIN, { own_id: '1001', avatar_id: '2001', begin_id: 4 });
  const refused = await ask(SKIP, { own_id: '1001', avatar_id: '2001' });
  assert.equal(refused.code, 900);
  assert.equal(refused.user_avatar_tutorial, undefined);
  const kept = await ask(BEGIN, { own_id: '1001', avatar_id: '2001', begin_id: 4 });
  assert.equal(kept.user_avatar_tutorial.tutorial_begin_flg, 4);
  const skipped = await ask(SKIP, { own_id: '1002', avatar_id: '2002' });
  assert.equal(skipped.code, 1);
  assert.equal(skipped.user_avatar_tutorial.tutorial_begin_flg, 19);
  assert.equal((await ask(SKIP, { own_id: '1002', avatar_id: '2001' })).code, 14);
});

test('the first battle\'s download answers a three-wave quest with the own avatar and five companions on three lines', async () => {
  const DOWNLOAD = 'tutorial/battle/download.php';
  const ids = { own_id: '1001', avatar_id: '2001' };
  const answer = await ask(DOWNLOAD, { ...ids, tutorial_kind: '0' });
  assert.equal(answer.code, 1);
  assert.deepEqual([answer.quest_data.quest_kind, answer.quest_data.quest_id, answer.quest_data.wave], ['1', '2', '3']);
  assert.deepEqual(Object.keys(answer.enemy_data), ['1', '2', '3']);
  for (const wave of Object.values(answer.enemy_data)) {
    for (const enemy of Object.values(wave.data)) assert.equal(typeof enemy.skill_data, 'object');
  }
  const members = Object.values(answer.user_battle_data);
  assert.deepEqual(members.map((m) => m.avatar_id), ['2001', '8001', '8002', '8003', '8004', '8005']);
  assert.deepEqual(members.map((m) => m.status.line), ['1', '1', '2', '2', '3', '3']);
  assert.deepEqual(members.map((m) => m.npc_flg || '0'), ['0', '1', '1', '1', '1', '1']);
  assert.equal(typeof answer.resource_data, 'object');
  assert.equal(answer.npcs, undefined);
  assert.ok(members.every((m) => m.equip['2']['0'].skill_data.skill_id === '902'));
  assert.deepEqual(members.map((m) => (m.guardian ? m.guardian.guardian_id : null)), ['101', null, null, null, null, null]);
  assert.equal(answer.own_guardian, undefined);
  for (const params of [ids, { ...ids, tutorial_kind: 0 }, { ...ids, tutorial_kind: '2' }, { tutorial_kind: '0' }, { tutorial_kind: '1' }]) {
    assert.equal((await ask(DOWNLOAD, params)).code, 900, JSON.stringify(params));
  }
});

test('the co-op lesson\'s battle answers one wave with the own avatar and the lesson\'s partner behind it on line 1', async () => {
  const DOWNLOAD = 'tutorial/battle/download.php';
  const answer = await ask(DOWNLOAD, { own_id: '1001', avatar_id: '2001', tutorial_kind: '1' });
  assert.equal(answer.code, 1);
  assert.deepEqual([answer.quest_data.quest_kind, answer.quest_data.quest_id, answer.quest_data.wave], ['1', '101', '1']);
  assert.deepEqual(Object.keys(answer.enemy_data), ['1']);
  const members = Object.values(answer.user_battle_data);
  assert.deepEqual(members.map((m) => m.avatar_id), ['2001', '9101']);
  assert.deepEqual(members.map((m) => [m.status.line, m.status.guard]), [['1', '0'], ['1', '1']]);
  assert.deepEqual(members.map((m) => m.npc_flg || '0'), ['0', '1']);
  assert.equal(members[1].name, 'リタ');
  assert.ok(members.every((m) => typeof m.guardian.guardian_id === 'string'));
  for (const key of ['_', 'own_guardian', 'partner_guardian', 'clothes_skill']) assert.equal(answer[key], undefined);
  assert.equal(typeof answer.resource_data, 'object');
});

test('the first battle\'s settings leave the computer partner time to answer the guard change lesson', () => {
  const fs = require('node:fs');
  const path = require('node:path');
  const setting = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'fixtures', 'battle', 'setting.json'), 'utf8'));
  // The request's time limit is in frames; the computer partner answers after
  // half a second, so a shorter limit cancels every request it would agree to.
  const PARTNER_ANSWER_FRAMES = 30;
  assert.ok(Number(setting.avatar.change_time) > PARTNER_ANSWER_FRAMES, setting.avatar.change_time);
});

test('the made avatar is checked and kept with its step, and a malformed one keeps nothing', async () => {
  const UPDATE = 'tutorial/make_avatar_update.php';
  const ids = { own_id: '1001', avatar_id: '2001' };
  const good = {
    ...ids, avatar_data: { hair_front: 101, hair_back: 101, skin: 1, weapon: 1001, clothes: 501, shoes: 501 },
    voice_id: 2, sex_type: 1, speciality: 1, avatar_name: 'ユ\\"ウ', update_tutorial_id: 7,
  };
  const cases = [
    { ...good, avatar_data: [] }, { ...good, avatar_data: { ...good.avatar_data, shoes: 502 } },
    { ...good, avatar_data: { ...good.avatar_data, weapon: 0 } }, { ...good, avatar_data: { ...good.avatar_data, hat: 1 } },
    { ...good, avatar_data: { hair_front: 101, shoes: 501 } }, { ...good, sex_type: 3 }, { ...good, speciality: 0 },
    { ...good, speciality: '1' }, { ...good, voice_id: -1 }, { ...good, avatar_name: 'a"b' }, { ...good, avatar_name: 5 },
    { ...good, update_tutorial_id: 256 },
  ];
  for (const params of cases) assert.equal((await ask(UPDATE, params)).code, 900, JSON.stringify(params));
  assert.equal((await ask(UPDATE, { ...good, avatar_id: '2002' })).code, 14);
  const made = await ask(UPDATE, good);
  assert.equal(made.code, 1);
  assert.equal(made.user_avatar_tutorial.tutorial_begin_flg, 7);
  assert.equal(made.avatar_data.name, 'ユ"ウ');
});

test('the birth date and visibility are checked together, and only a posted date changes the birthday', async () => {
  const SETTING = 'tutorial/setting/birth_day_setting.php';
  const ids = { own_id: '1001', avatar_id: '2001' };
  const other = { own_id: '1002', avatar_id: '2002' };
  const otherBirthday = (await ask('login/download_user.php', other)).user_data.birthday;
  const cases = [
    { ...ids }, { ...ids, birth_view_flg: 2 }, { ...ids, birth_view_flg: '1' },
    { ...ids, birth_view_flg: 1, year: '2004' }, { ...ids, birth_view_flg: 1, year: '2004', month: '02', day: '30' },
    { ...ids, birth_view_flg: 1, year: '1899', month: '01', day: '01' }, { ...ids, birth_view_flg: 1, year: '2004', month: '5', day: '20' },
    { ...ids, birth_view_flg: 1, year: 2004, month: '05', day: '20' }, { ...ids, birth_view_flg: 1, year: '9999', month: '01', day: '01' },
  ];
  for (const params of cases) assert.equal((await ask(SETTING, params)).code, 900, JSON.stringify(params));
  const visibility = await ask(SETTING, { ...ids, birth_view_flg: 0 });
  assert.equal(visibility.code, 1);
  assert.equal(visibility.user_data.birthday, '2000-04-01');
  assert.equal(Number(visibility.avatar_data.birth_view_flg), 0);
  const dated = await ask(SETTING, { ...ids, birth_view_flg: 1, year: '2004', month: '02', day: '29' });
  assert.equal(dated.user_data.birthday, '2004-02-29');
  assert.equal(Number(dated.avatar_data.birth_view_flg), 1);
  assert.equal((await ask('login/download_user.php', ids)).user_data.birthday, '2004-02-29');
  assert.equal((await ask('login/download_user.php', other)).user_data.birthday, otherBirthday);
});

test('either end of the tutorial makes the last finished step the end', async () => {
  for (const [endpoint, avatar] of [['tutorial/end_update.php', '2001'], ['tutorial/end_update_skip.php', '2001']]) {
    const end = await ask(endpoint, { own_id: '1001', avatar_id: avatar });
    assert.equal(end.code, 1, endpoint);
    assert.equal(end.user_avatar_tutorial.tutorial_begin_flg, 100, endpoint);
    assert.equal((await ask(endpoint, { own_id: '1001', avatar_id: '2002' })).code, 14, endpoint);
  }
});

test('with --guardian-tour-done a known avatar has finished the guardian battle tour, a new one has not', async () => {
  const done = await startDevserver({ args: ['--guardian-tour-done'] });
  try {
    const bit = 2097152; // DEF_TUTORIAL_EACH_GUARDIAN_BATTLE of fixtures/define/general.json
    const known = (await postApi(done, EACH, { ...account('9001'), each_id: 1 })).opened.value;
    assert.equal(known.user_avatar_tutorial.tutorial_each_flg, (4100 | bit | 1) >>> 0);
    const fresh = (await postApi(done, EACH, { ...account('503'), each_id: 1 })).opened.value;
    assert.equal(fresh.user_avatar_tutorial.tutorial_each_flg, 1);
  } finally {
    await done.stop();
  }
});

test('with --tours-done the marked tours stay taken in the answer to another tour\'s report', async () => {
  const done = await startDevserver({ args: ['--tours-done=64'] });
  try {
    for (const avatar of ['9001', '503']) {
      const seen = (await postApi(done, EACH, { ...account(avatar), each_id: 32 })).opened.value;
      assert.equal(seen.user_avatar_tutorial.tutorial_each_flg & (64 | 32), 64 | 32, avatar);
    }
  } finally {
    await done.stop();
  }
});

test('the login reports the partnered home\'s tour taken unless --partner-tour-open, which keeps the other tours', async () => {
  const open = await startDevserver({ args: ['--partner-tour-open'] });
  try {
    const home = 256; // DEF_TUTORIAL_EACH_PARTNER_ENTRY7 of fixtures/define/general.json
    const others = 2097152 | 8192; // the guardian battle's and the outfit's
    const flags = async (srv) => (await postApi(srv, 'login/download_tutorial.php', { own_id: '1002', avatar_id: '2002' })).opened.value
      .user_avatar_tutorial.tutorial_each_flg;
    assert.equal(await flags(server), home | others);
    assert.equal(await flags(open), others);
  } finally {
    await open.stop();
  }
});
