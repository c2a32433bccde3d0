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
