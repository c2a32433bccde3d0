'use strict';
// The known players share one download template, but each of their avatars
// is shown by its own name: in its own login, in the rooms, and in the lists
// other players read (a guild's join requests, a battle's friend candidates).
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

const KNOWN = [
  ['1001', '2001', 'ミナ'],
  ['1002', '2002', 'リオ'],
  ['1002', '2003', 'ソラ'],
  ['1003', '3003', 'レン'],
  ['1101', '2101', 'コケ'],
];

async function ask(own, avatar, endpoint, params = {}) {
  const res = await postApi(server, endpoint, { own_id: own, avatar_id: avatar, ...params }, { userAgent: 'ua-names' });
  assert.equal(res.status, 200);
  return res.opened.value;
}

test('each known avatar logs in under its own name, and the rooms announce it by that name', async () => {
  const rooms = JSON.parse(require('node:fs').readFileSync(require('node:path').join(__dirname, '../fixtures/room/avatars.json')));
  for (const [own, avatar, name] of KNOWN) {
    const user = await ask(own, avatar, 'login/download_user.php');
    assert.equal(user.code, 1, avatar);
    assert.equal(user.avatar_data.name, name, avatar);
    if (rooms[avatar]) assert.equal(rooms[avatar].avatar_name, name, `the rooms' ${avatar}`);
  }
});

test('a join request reaches the guild master under the asker\'s name and rank, not a stand-in', async () => {
  assert.equal((await ask('1003', '3003', 'guild/not_entry/request_set.php', { guild_id: '71' })).code, 1);
  const master = await ask('1101', '2101', 'guild/download_start.php');
  const requests = Object.values(master.guild_request_data).map((r) => [r.avatar_id, r.user_name, r.user_rank]);
  const own = await ask('1003', '3003', 'login/download_user.php');
  assert.deepEqual(requests, [[3003, 'レン', own.avatar_data.rank]]);
});
