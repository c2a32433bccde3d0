'use strict';
// The login road's endpoints: registration, the user-agent binding, the
// checks, the post-login download steps and the catalogue's first copies.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, request, control } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver();
});
test.after(async () => {
  if (server) await server.stop();
});

async function answer(endpoint, params, userAgent = 'ua-a') {
  const res = await postApi(server, endpoint, params, { userAgent });
  assert.equal(res.status, 200);
  return res.opened.value;
}

test('a fresh device registers, binds its agent and passes the checks; another agent is refused', async () => {
  const user = await answer('regist/regist_user.php', { own_id: '0', avatar_id: '0' });
  assert.equal(user.code, 1);
  const own = String(user.own_id);
  const avatar = await answer('regist/regist_avatar.php', { own_id: own, avatar_id: '0', slot_id: '1' });
  assert.equal(avatar.code, 1);
  const again = await answer('regist/regist_avatar.php', { own_id: own, avatar_id: '0', slot_id: '1' });
  assert.equal(again.avatar_id, avatar.avatar_id, 'a slot keeps its avatar');
  const ids = { own_id: own, avatar_id: String(avatar.avatar_id) };
  const bound = await answer('regist/set_user_agent.php', { ...ids, new_user_agent: '' });
  assert.equal(bound.new_user_agent, 'ua-a');
  assert.equal((await answer('login/check_avatar.php', ids)).avatar_id, avatar.avatar_id);
  const check = await answer('login/check.php', ids);
  assert.deepEqual([check.code, check.tutorial_flg_new, check.tutorial_multi_flg], [1, 0, 0]);
  assert.equal((await answer('login/check.php', ids, 'ua-b')).code, 6);
  const moved = await answer('regist/set_user_agent.php', { ...ids, new_user_agent: 'ua-b' });
  assert.equal(moved.new_user_agent, 'ua-b');
  assert.equal((await answer('login/check.php', ids, 'ua-b')).code, 1);
  // A reported tutorial step is where the next login resumes.
  assert.equal((await answer('tutorial/tutorial_begin_update_common.php', { ...ids, begin_id: 3 }, 'ua-b')).code, 1);
  assert.equal((await answer('login/check.php', ids, 'ua-b')).tutorial_flg_new, 3);
});

test('a fresh avatar\'s tutorial download is its own progress: no tour taken until it reports one', async () => {
  const own = String((await answer('regist/regist_user.php', { own_id: '0', avatar_id: '0' })).own_id);
  const avatar = await answer('regist/regist_avatar.php', { own_id: own, avatar_id: '0', slot_id: '1' });
  const ids = { own_id: own, avatar_id: String(avatar.avatar_id) };
  const progress = async () => (await answer('login/download_tutorial.php', ids)).user_avatar_tutorial;
  assert.deepEqual([(await progress()).tutorial_begin_flg, (await progress()).tutorial_each_flg], [0, 0]);
  await answer('tutorial/end_update.php', ids);
  await answer('tutorial/tutorial_each_update_common.php', { ...ids, each_id: 8192 });
  assert.deepEqual([(await progress()).tutorial_begin_flg, (await progress()).tutorial_each_flg], [100, 8192]);
  // The known player keeps the fixture's tours.
  const known = (await answer('login/download_tutorial.php', { own_id: '1001', avatar_id: '2001' })).user_avatar_tutorial;
  assert.equal(known.tutorial_each_flg, 2105600);
});

test('the known player downloads every step; skips leave the lists out', async () => {
  const ids = { own_id: '1001', avatar_id: '2001' };
  const user = await answer('login/download_user.php', ids, 'ua-k');
  assert.equal(user.avatar_data.avatar_id, 2001);
  const full = await answer('login/download_equip.php', ids, 'ua-k');
  assert.ok('user_equipment' in full);
  const held = String(Object.keys(full.user_equipment).length);
  const skipped = await answer('login/download_equip.php', { ...ids, user_equip_skip: 1, user_equip_count: held }, 'ua-k');
  assert.equal(skipped.code, 1);
  assert.ok(!('user_equipment' in skipped));
  // A client that holds another count than the avatar owns gets them all.
  const behind = await answer('login/download_equip.php', { ...ids, user_equip_skip: 1, user_equip_count: '4' }, 'ua-k');
  assert.deepEqual(behind.user_equipment, full.user_equipment);
  const guardians = await answer('login/download_guardian.php', { ...ids, skip: 1, data_count: '0' }, 'ua-k');
  assert.ok(!('guardian_data' in guardians));
  // Every column the client's guardian table is written from, with the
  // player's own ids filled in.
  const rows = Object.values((await answer('login/download_guardian.php', ids, 'ua-k')).guardian_data);
  assert.ok(rows.length >= 2);
  const columns = ['u_id', 'own_id', 'avatar_id', 'img_id', 'motivation', 'emotionally', 'main_flg', 'favorite_flg',
    'treasure_flg', 'scout_flg', 'exp', 'start_exp', 'next_exp', 'aiType', 'grade', 'motivation_id', 'present_flg',
    'guardian_id', 'personality_id', 'name', 'attr_id', 'rare_id', 'tribe_id', 'lv', 'hp', 'atk', 'sp', 'skill_learn',
    'lv_max', 'evolution_rank', 'evolution_group', 'evolution_material', 'detail', 'default_lock', 'skill_id_1_json',
    'skill_id_2_json', 'skill_id_3_json', 'skill_id_4_json', 'skill_id_5_json', 'evolution_group_data_json', 'purchase_flg'];
  for (const row of rows) {
    assert.deepEqual(columns.filter((key) => !(key in row)), []);
    assert.deepEqual([row.own_id, row.avatar_id], [1001, 2001]);
    JSON.parse(row.evolution_group_data_json);
  }
  assert.equal(rows.filter((row) => row.main_flg === 1).length, 1);
  assert.equal((await answer('push/set_device_token.php', { ...ids, device_token: 'tok' }, 'ua-k')).code, 1);
  const res = await answer('login/download_appli_resource.php', { ...ids, resource_last_update_date: '' }, 'ua-k');
  assert.equal(typeof res.update_date, 'string');
});

test('the quest step sends the main quest with its maps and banners, its quests make rooms, the event list lists its banners', async () => {
  const ids = { own_id: '1001', avatar_id: '2001' };
  const quest = await answer('login/download_quest.php', ids, 'ua-q');
  const data = quest.quest_data;
  assert.deepEqual(Object.keys(data.world_data).sort(), ['1', '2']);
  assert.deepEqual(Object.keys(data.area_data).sort(), ['1', '2', '3']);
  assert.equal(data.stage_data['11'].area_id, 1);
  assert.equal(data['101'].stage_id, 11);
  assert.equal(data['101'].quest_kind, 1);
  const paths = Object.values(quest.resource_data).map((r) => r.resource_path).sort();
  assert.deepEqual(paths, ['img/map/1.zip', 'img/map/2.zip', 'img/world/banner/1/world_banner_1.png',
    'img/world/banner/2/world_banner_2.png']);
  for (const r of Object.values(quest.resource_data)) assert.match(r.md5_checksum, /^[0-9a-f]{32}$/);
  const made = await answer('battle/matching/make_room.php', { ...ids, quest_kind: '1', quest_id: '104', difficulty: '2' }, 'ua-q');
  assert.equal(made.room_data.quest_name, data['104'].name);
  const events = await answer('event/get_event_list.php', ids, 'ua-q');
  assert.deepEqual(Object.values(events.resource_data).map((r) => r.resource_path).sort(),
    ['img/regular_event/banner/801/801.png', 'img/regular_event/banner/802/802.png']);
});

test('malformed or unknown requests are refused', async () => {
  const ids = { own_id: '1001', avatar_id: '2001' };
  const cases = [
    ['regist/regist_user.php', { own_id: '1001', avatar_id: '0' }, 900],
    ['regist/regist_avatar.php', { own_id: '1001', avatar_id: '0', slot_id: '4' }, 900],
    ['regist/regist_avatar.php', { own_id: '1001', avatar_id: '0' }, 900],
    ['regist/set_user_agent.php', ids, 900],
    ['login/check_avatar.php', { own_id: '999999', avatar_id: '0' }, 14],
    ['login/check.php', { own_id: '1001', avatar_id: '2002' }, 14],
    ['login/download_appli_resource.php', ids, 900],
    ['login/download_equip.php', { ...ids, user_equip_skip: 1 }, 900],
    ['login/download_guardian.php', { ...ids, skip: 1, data_count: 'x' }, 900],
    ['push/set_device_token.php', { ...ids, device_token: '' }, 900],
  ];
  for (const [endpoint, params, code] of cases) {
    assert.equal((await answer(endpoint, params, 'ua-k')).code, code, `${endpoint} ${JSON.stringify(params)}`);
  }
});

test('the catalogue files are served at the root of the API host', async () => {
  const res = await request(`https://${server.info.api.host}/sysFiles/ReCaDa.plist`, { ca: server.ca });
  assert.equal(res.status, 200);
  assert.match(res.text, /<dict\/>/);
});

test('a transfer checks the id and password and binds the player to the new device', async () => {
  const check = { id: '1001', pass: 'velmora1', user_agent: 'ua-new', miss_cnt: '0', miss_time: '0' };
  assert.equal((await answer('migration/check_migration.php', check)).code, 1);
  const wrong = await answer('migration/check_migration.php', { ...check, pass: 'nope' });
  assert.equal(wrong.code, 103);
  assert.equal(typeof wrong.server_time, 'number');
  assert.equal((await answer('migration/check_migration.php', { ...check, miss_cnt: 'x' })).code, 900);
  const moved = await answer('migration/set_migration.php',
    { id: '1001', pass: 'velmora1', user_agent: 'ua-new', now_own_id: '0' }, 'ua-zero');
  assert.equal(moved.own_id, 1001);
  assert.equal((await answer('login/check_avatar.php', { own_id: '1001' }, 'ua-k')).code, 6);
  assert.equal((await answer('login/check_avatar.php', { own_id: '1001' }, 'ua-new')).code, 1);
});

test('a fresh device is given a transfer password: the tutorial\'s download carries it, and it moves the account', async () => {
  const own = String((await answer('regist/regist_user.php', { own_id: '0', avatar_id: '0' })).own_id);
  const avatar = await answer('regist/regist_avatar.php', { own_id: own, avatar_id: '0', slot_id: '1' });
  const ids = { own_id: own, avatar_id: String(avatar.avatar_id) };
  const { pass } = (await answer('tutorial/init_download.php', ids)).user_avatar;
  assert.match(pass, /^[A-Za-z0-9]{4,16}$/);
  assert.equal((await answer('tutorial/quest/download_quest.php', ids)).avatar_data.pass, pass);
  const check = { id: own, pass, user_agent: 'ua-fresh', miss_cnt: '0', miss_time: '0' };
  assert.equal((await answer('migration/check_migration.php', check)).code, 1);
  const other = String((await answer('regist/regist_user.php', { own_id: '0', avatar_id: '0' })).own_id);
  assert.equal((await answer('migration/check_migration.php', { ...check, id: other })).code, 103, 'a password is its own player\'s');
});

test('a reset with the state starts the players again from the fixtures; a plain one keeps them', async () => {
  const first = await answer('regist/regist_user.php', { own_id: '0', avatar_id: '0' });
  await control(server, 'reset', {});
  const second = await answer('regist/regist_user.php', { own_id: '0', avatar_id: '0' });
  assert.equal(second.own_id, first.own_id + 1, 'a plain reset keeps who registered');
  await control(server, 'reset', { state: true });
  const again = await answer('regist/regist_user.php', { own_id: '0', avatar_id: '0' });
  const fresh = await answer('regist/regist_user.php', { own_id: '0', avatar_id: '0' });
  assert.equal(fresh.own_id, again.own_id + 1);
  assert.ok(again.own_id <= first.own_id, 'the world starts again');
  const refused = await control(server, 'reset', { state: 'yes' });
  assert.equal(refused.ok, false);
});

test('--begin-tutorial-at: a fresh device resumes the tutorial after that step, and its first report moves it on', async () => {
  const other = await startDevserver({ args: ['--begin-tutorial-at', '16'] });
  try {
    const post = async (endpoint, params) => (await postApi(other, endpoint, params, { userAgent: 'ua-a' })).opened.value;
    const own = String((await post('regist/regist_user.php', { own_id: '0', avatar_id: '0' })).own_id);
    const avatar = await post('regist/regist_avatar.php', { own_id: own, avatar_id: '0', slot_id: '1' });
    const ids = { own_id: own, avatar_id: String(avatar.avatar_id) };
    assert.equal((await post('login/check.php', ids)).tutorial_flg_new, 16);
    const settings = await post('tutorial/setting/birth_day_setting.php', { ...ids, birth_view_flg: 0 });
    assert.equal(settings.code, 1);
    const ended = await post('tutorial/end_update.php', ids);
    assert.equal(ended.user_avatar_tutorial.tutorial_begin_flg, 100);
    assert.equal((await post('login/check.php', ids)).tutorial_flg_new, 100);
    // The login's tutorial download after the end reports the end too.
    assert.equal((await post('login/download_tutorial.php', ids)).user_avatar_tutorial.tutorial_begin_flg, 100);
    assert.equal((await post('login/download_tutorial.php', { own_id: '1001', avatar_id: '2001' }))
      .user_avatar_tutorial.tutorial_begin_flg, 16);
    // A known player that reported nothing resumes there too.
    assert.equal((await post('login/check.php', { own_id: '1001', avatar_id: '2001' })).tutorial_flg_new, 16);
  } finally {
    await other.stop();
  }
});
