'use strict';
// The guild facility endpoint: the guild download's four facilities and
// their tables, an investment that spends the coins and raises the
// facility and the guild at its level's total, and investments beyond the
// level, the coins or the last level, or that do not read, refused without
// a charge.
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
const PATH = 'guild/entry/equipment_investment.php';

async function answer(endpoint, params) {
  const res = await postApi(server, endpoint, params, { userAgent: 'ua-guild-facility' });
  assert.equal(res.status, 200);
  return res.opened.value;
}
const download = () => answer('guild/download_start.php', A);

test('the download holds four facilities at level 1 with their level tables and icon levels', async () => {
  const start = await download();
  assert.deepEqual(start.guild_equipment_data,
    { gym_lv: 1, gym_gc: 0, cafe_lv: 1, cafe_gc: 0, training_lv: 1, training_gc: 0, spiritual_lv: 1, spiritual_gc: 0 });
  assert.deepEqual(Object.keys(start.guild_equipment_exp_data), ['1', '2', '3', '4']);
  assert.equal(start.guild_equipment_exp_data['1']['2'].exp, 0, 'the last row');
  assert.deepEqual(Object.values(start.guild_equipment_image_data['4']), [1, 2, 3]);
});

test('refused investments charge nothing', async () => {
  const before = (await download()).user_guild.now_gc;
  const cases = [
    [{ equipment_id: '9', investment: '10' }, 40],
    [{ equipment_id: '1', investment: '101' }, 40],
    [{ equipment_id: '1', investment: '0' }, 40],
    [{ equipment_id: '1', investment: '-5' }, 900],
    [{ equipment_id: 'x', investment: '5' }, 900],
    [{ investment: '5' }, 900],
  ];
  for (const [params, code] of cases) {
    assert.equal((await answer(PATH, { ...A, ...params })).code, code, JSON.stringify(params));
  }
  assert.equal((await answer(PATH, { ...B, equipment_id: '1', investment: '5' })).code, 40, 'an outsider');
  assert.equal((await download()).user_guild.now_gc, before);
});

test('an investment spends the coins; reaching the total raises the facility and the guild', async () => {
  const start = await download();
  const first = await answer(PATH, { ...A, equipment_id: '1', investment: '30' });
  assert.equal(first.code, 1);
  assert.equal(first.user_guild.now_gc, start.user_guild.now_gc - 30);
  assert.equal(first.guild_equipment_data.gym_gc, 30);
  assert.equal(first.guild_equipment_data.gym_lv, 1);
  const second = await answer(PATH, { ...A, equipment_id: '1', investment: '70' });
  assert.equal(second.guild_equipment_data.gym_lv, 2);
  assert.equal(second.guild_data.guild_lv, start.guild_data.guild_lv + 1);
  assert.equal((await answer(PATH, { ...A, equipment_id: '1', investment: '500' })).code, 40, 'beyond the coins');
});
