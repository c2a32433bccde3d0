'use strict';
// The guild support endpoints: the catalogue and today's active supports
// for a member, a purchase that charges once however often it is resent
// after a cut, coins and stones that do not reach the price, and input
// that does not read, refused without a charge.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver({ args: ['--guild-master'] });
});
test.after(async () => {
  if (server) await server.stop();
});

const A = { own_id: '1001', avatar_id: '2001' };
const B = { own_id: '1002', avatar_id: '2002' };

async function answer(endpoint, params) {
  const res = await postApi(server, endpoint, params, { userAgent: 'ua-guild-support' });
  assert.equal(res.status, 200);
  return res.opened.value;
}
const coins = async () => (await answer('guild/download_start.php', A)).user_guild.now_gc;
const stones = (avatar) => Number(avatar.give_point) + Number(avatar.purchase_point);

test('a member downloads the catalogue and no active support; an outsider is refused', async () => {
  const download = await answer('guild/entry/download_support.php', A);
  assert.deepEqual(download.guild_support_data, {});
  assert.deepEqual(Object.keys(download.guild_support_master_data), ['0', '1', '2', '3']);
  assert.equal((await answer('guild/entry/download_support.php', B)).code, 40);
});

test('a purchase resent after a cut charges once and answers the same', async () => {
  const before = await coins();
  const first = await answer('guild/entry/support.php', { ...A, guild_support_id: '1' });
  assert.equal(first.code, 1);
  assert.deepEqual(Object.values(first.guild_support_data), [{ support_id: 1 }]);
  assert.equal(first.user_guild.now_gc, before - 50);
  const again = await answer('guild/entry/support.php', { ...A, guild_support_id: '1' });
  assert.equal(again.code, 1);
  assert.equal(again.user_guild.now_gc, before - 50);
  assert.deepEqual(again.guild_support_data, first.guild_support_data);
  assert.deepEqual((await answer('guild/entry/download_support.php', A)).guild_support_data, first.guild_support_data);
});

test('a special support is paid in stones, once', async () => {
  const start = await answer('guild/entry/support.php', { ...A, guild_support_id: '4' });
  assert.equal(start.code, 1);
  const again = await answer('guild/entry/support.php', { ...A, guild_support_id: '4' });
  assert.equal(stones(again.avatar_data), stones(start.avatar_data));
});

test('a price beyond the coins, an unknown id and ids that do not read charge nothing', async () => {
  const before = await coins();
  for (const [id, code] of [['2', 40], ['99', 40], ['', 900], ['-1', 900], ['1x', 900], [undefined, 900]]) {
    const params = { ...A };
    if (id !== undefined) params.guild_support_id = id;
    assert.equal((await answer('guild/entry/support.php', params)).code, code, `id ${id}`);
  }
  assert.equal(await coins(), before);
});
