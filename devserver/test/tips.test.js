'use strict';
// "tips/tips_data_download.php": unseen tips first, a reset once every tip
// of the kind was seen, and the bad-request code for malformed members.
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

const ask = async (params) => (await postApi(server, 'tips/tips_data_download.php', params)).opened.value;
const ids = (answer) => Object.keys(answer.tips_data_new).sort().map((k) => answer.tips_data_new[k].info_id);

test('unseen tips come first, and a kind seen whole asks for a reset', async () => {
  const fresh = await ask({ kind: 1, view_data: {} });
  assert.equal(fresh.code, 1);
  assert.deepEqual(ids(fresh), [101, 102, 103]);
  assert.equal(fresh.tips_data_reset, 0);
  assert.deepEqual(fresh.tips_data_new['0'], { title: 'ガーディアン', message: 'ガーディアンは一緒に戦う仲間です。',
    img_id: 1, info_id: 101, kind: 1 });
  const later = await ask({ kind: 1, view_data: { 101: 1, 102: 2, 103: 1 } });
  assert.deepEqual(ids(later), [104, 101, 103]);
  assert.equal(later.tips_data_reset, 0);
  const whole = await ask({ kind: 1, view_data: { 101: 1, 102: 1, 103: 1, 104: 2 } });
  assert.equal(whole.tips_data_reset, 1);
  const intro = await ask({ kind: 3, view_data: {} });
  assert.deepEqual(ids(intro), [301]);
});

test('a missing or malformed member answers the bad-request code', async () => {
  for (const params of [{}, { kind: 1 }, { view_data: {} }, { kind: '1', view_data: {} }, { kind: 9, view_data: {} },
    { kind: 1.5, view_data: {} }, { kind: 1, view_data: [] }, { kind: 1, view_data: 'x' }]) {
    const answer = await ask(params);
    assert.equal(answer.code, 900, JSON.stringify(params));
    assert.equal(answer.tips_data_new, undefined);
  }
});
