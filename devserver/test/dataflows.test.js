'use strict';
// The constant download, the table synchronisation and the master download.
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

async function answer(endpoint, params) {
  const res = await postApi(server, endpoint, params);
  assert.equal(res.status, 200);
  assert.equal(res.opened.ok, true, 'the answer is sealed');
  return res.opened.value;
}

test('define/download.php answers the asked records, the clock and the first forced-download version', async () => {
  const before = Math.floor(Date.now() / 1000);
  const a = await answer('define/download.php', { kind: { 0: 'general', 1: 'code', 2: 'path' } });
  assert.equal(a.code, 1);
  assert.deepEqual(Object.keys(a.define), ['general', 'code', 'path']);
  assert.equal(a.define.code.DEF_RETURN_CODE_SUCCESS, 1);
  assert.equal(a.define.general.DEF_SEX_FEMALE, 2);
  assert.ok(a.server_time >= before && a.server_time <= before + 5);
  assert.equal(a.compel_dl_ver_init, 1);
  const battle = await answer('define/download.php', { kind: ['battle'] });
  assert.deepEqual(Object.keys(battle.define), ['battle']);
  const none = await answer('define/download.php', { kind: {} });
  assert.equal(none.code, 1);
  assert.deepEqual(none.define, {});
});

test('define/download.php refuses a missing or malformed kind list', async () => {
  const cases = [
    [{}, 'missing_kind'],
    [{ kind: 'general' }, 'bad_kind'],
    [{ kind: 3 }, 'bad_kind'],
    [{ kind: null }, 'bad_kind'],
    [{ kind: { 0: 'general', 2: 'path' } }, 'bad_kind'],
    [{ kind: { 0: 'weather' } }, 'bad_kind'],
    [{ kind: [1] }, 'bad_kind'],
    [{ kind: ['__proto__'] }, 'bad_kind'],
  ];
  for (const [params, error] of cases) {
    const a = await answer('define/download.php', params);
    assert.equal(a.code, 900, JSON.stringify(params));
    assert.equal(a.error, error, JSON.stringify(params));
    assert.equal(a.define, undefined);
  }
});

test('client_database check_table and get_table answer the world tables', async () => {
  const check = await answer('client_database/check_table.php', {});
  assert.equal(check.code, 1);
  assert.deepEqual(check.file_check_second.master_item, { update_key: '20261201000000', reset_key: '0' });
  assert.equal(check.file_check_second.user_present.update_key, '0012');
  const get = await answer('client_database/get_table.php', { table_list: 'master_quest,master_item' });
  assert.equal(get.code, 1);
  assert.deepEqual(Object.keys(get.table_data), ['master_quest', 'master_item']);
  assert.match(get.table_data.master_item, /CREATE TABLE master_item/);
});

test('get_table refuses a missing, empty or unknown table list', async () => {
  const cases = [
    [{}, 'missing_table_list'],
    [{ table_list: '' }, 'missing_table_list'],
    [{ table_list: 5 }, 'missing_table_list'],
    [{ table_list: 'master_item,' }, 'unknown_table'],
    [{ table_list: '../etc/passwd' }, 'unknown_table'],
    [{ table_list: 'master_item,nothing' }, 'unknown_table'],
  ];
  for (const [params, error] of cases) {
    const a = await answer('client_database/get_table.php', params);
    assert.equal(a.code, 900, JSON.stringify(params));
    assert.equal(a.error, error, JSON.stringify(params));
  }
});

test('master/download.php answers one master, or one record of it by pri_id', async () => {
  const all = await answer('master/download.php', { master_name: 'avatar_motion', pri_id: '0' });
  assert.equal(all.code, 1);
  assert.deepEqual(Object.keys(all.master), ['1', '2']);
  const one = await answer('master/download.php', { master_name: 'avatar_motion', pri_id: '2' });
  assert.deepEqual(Object.keys(one.master), ['2']);
  const cases = [
    [{ pri_id: '0' }, 'missing_master_name'],
    [{ master_name: 'avatar_motion' }, 'bad_pri_id'],
    [{ master_name: 'avatar_motion', pri_id: 0 }, 'bad_pri_id'],
    [{ master_name: 'avatar_motion', pri_id: '-1' }, 'bad_pri_id'],
    [{ master_name: 'avatar_motion', pri_id: '01' }, 'bad_pri_id'],
    [{ master_name: 'weather', pri_id: '0' }, 'unknown_master'],
  ];
  for (const [params, error] of cases) {
    const a = await answer('master/download.php', params);
    assert.equal(a.code, 900, JSON.stringify(params));
    assert.equal(a.error, error, JSON.stringify(params));
  }
});
