'use strict';
// The guild exchange endpoints: the catalogue and counters for a member, a
// trade that spends the coins and counts, a stock used up, and input that
// does not read, refused without a charge.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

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
  const res = await postApi(server, endpoint, params, { userAgent: 'ua-guild-trade' });
  assert.equal(res.status, 200);
  return res.opened.value;
}
const coins = async () => (await answer('guild/download_start.php', A)).user_guild.now_gc;
const traded = async () => ((await control(server, 'grants')).grants['2001'] || [])
  .filter((g) => g.source === 'guild/entry/trade');

test('a member downloads the catalogue without counters; an outsider is refused', async () => {
  const download = await answer('guild/entry/download_trade.php', A);
  assert.deepEqual(download.user_guild_trade_data, {});
  assert.deepEqual(Object.values(download.guild_trade_master_data).map((e) => e.trade_kind), [3, 1, 2]);
  assert.equal((await answer('guild/entry/download_trade.php', B)).code, 40);
});

test('a trade spends its price and counts until the stock is used up', async () => {
  const before = await coins();
  for (let n = 1; n <= 3; n += 1) {
    const trade = await answer('guild/entry/trade.php', { ...A, guild_trade_id: '2' });
    assert.equal(trade.code, 1);
    assert.equal(trade.reward_data.reward_name, '装備ゴールド');
    assert.deepEqual(Object.values(trade.user_guild_trade_data), [{ trade_kind: 1, id: 2, cnt: n }]);
    assert.equal(trade.user_guild.now_gc, before - 10 * n);
  }
  assert.equal((await answer('guild/entry/trade.php', { ...A, guild_trade_id: '2' })).code, 40);
  assert.equal(await coins(), before - 30);
  assert.equal((await traded()).length, 3);
});

test('ids that do not read or name no entry charge nothing', async () => {
  const before = await coins();
  for (const [id, code] of [['99', 40], ['', 900], ['-1', 900], ['2x', 900], [undefined, 900]]) {
    const params = { ...A };
    if (id !== undefined) params.guild_trade_id = id;
    assert.equal((await answer('guild/entry/trade.php', params)).code, code, `id ${id}`);
  }
  assert.equal(await coins(), before);
});

test('a gold trade answers the money it landed, and the next login reads the coins it left', async () => {
  const money = async () => (await answer('login/download_user.php', A)).avatar_data.money;
  const before = await money();
  const trade = await answer('guild/entry/trade.php', { ...A, guild_trade_id: '1' });
  assert.equal(trade.code, 1);
  assert.equal(trade.appli_update_data.appli_update_avatar.money, before + 3000);
  assert.equal(await money(), before + 3000);
  const login = await answer('login/download_guild.php', A);
  assert.equal(login.user_guild.now_gc, trade.user_guild.now_gc);
  assert.equal(login.user_guild.guild_id, trade.user_guild.guild_id);
});
