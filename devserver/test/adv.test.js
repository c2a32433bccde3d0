'use strict';
// "adv/download_adv.php": a story by kind and id or by script path, the
// script text form echoed, and the bad-request code for malformed members.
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

const ask = async (params) => (await postApi(server, 'adv/download_adv.php', params)).opened.value;

test('a story by kind and id brings its script and its resource list', async () => {
  const answer = await ask({ adv_kind: '1', adv_id: '1' });
  assert.equal(answer.code, 1);
  assert.match(answer.script, /<shot tag="start">/);
  assert.equal(typeof answer.resource_data, 'object');
  const other = await ask({ adv_kind: '1', adv_id: '2' });
  assert.match(other.script, /短いお話です/);
});

test("the story quest's story lists its three packs, which the download host serves", async () => {
  const answer = await ask({ adv_kind: '1', adv_id: '3' });
  assert.equal(answer.code, 1);
  assert.deepEqual(Object.values(answer.resource_data).map((r) => r.resource_path),
    ['img/adv/story/3/1.zip', 'img/adv/story/3/2.zip', 'img/adv/story/3/3.zip']);
  for (const record of Object.values(answer.resource_data)) assert.match(record.md5_checksum, /^[0-9a-f]{32}$/);
});

test('a script path brings that script; a script text without a path comes back as sent', async () => {
  const byPath = await ask({ script: '', script_path: 'hostile/bad_sound.xml' });
  assert.equal(byPath.code, 1);
  assert.match(byPath.script, /悪い台本/);
  const byText = await ask({ script: '<root/>', script_path: '' });
  assert.equal(byText.script, '<root/>');
  assert.deepEqual(byText.resource_data, {});
});

test('malformed members, unknown stories and paths out of the folder answer the bad-request code', async () => {
  for (const params of [{}, { adv_kind: '1' }, { adv_kind: 1, adv_id: 1 }, { adv_kind: '1', adv_id: 'x' },
    { adv_kind: '9', adv_id: '9' }, { script: 'x' }, { script: '', script_path: '../stories.json' },
    { script: '', script_path: '/etc/passwd' }, { script: '', script_path: '1/../1/1.xml' },
    { script: '', script_path: 'none.xml' }]) {
    const answer = await ask(params);
    assert.equal(answer.code, 900, JSON.stringify(params));
    assert.equal(answer.script, undefined);
  }
});
