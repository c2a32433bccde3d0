'use strict';
// "tutorial/gacha/": the lesson's start answers every gacha in full, and its
// free multi draw happens once per check string.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

let server;
test.beforeEach(async () => {
  server = await startDevserver();
});
test.afterEach(async () => {
  if (server) await server.stop();
});

const known = { own_id: '1001', avatar_id: '2001' };
const ask = async (path, params) => (await postApi(server, path, { ...known, ...params })).opened.value;
const start = () => ask('tutorial/gacha/tutorial_download_gacha_start.php', {});
const run = (params) => ask('tutorial/gacha/tutorial_gacha_run.php', params);
const draw = { gacha_id: '11', multi_flg: 1, check_str: 'g11-multi-0', update_tutorial_id: 9 };

test('the start sends the whole list with the check strings and the cautions', async () => {
  const answer = await start();
  assert.equal(answer.code, 1);
  assert.deepEqual(answer.gacha_data.map((g) => g.gacha_id), [11, 12, 13, 5]);
  assert.equal(answer.gacha_data[0].multi.check_str, 'g11-multi-0');
  assert.equal(answer.gacha_common_data.caution_title[0], 'ご注意');
});

test('the draw is free, its resend answers the first hits and grants nothing more', async () => {
  const before = (await start()).gacha_data[0];
  const drawn = await run(draw);
  assert.equal(drawn.code, 1);
  assert.equal(Object.keys(drawn.gacha_run_result.hit_items).length, 11);
  assert.equal(drawn.gacha_run_result.event_box_flg, 0);
  assert.deepEqual(drawn.user_guardian, {});
  assert.equal(drawn.avatar_data.give_point + drawn.avatar_data.purchase_point, 60);
  assert.deepEqual(await run(draw), drawn);
  const grants = (await control(server, 'grants')).grants['2001'].filter((g) => g.source === 'tutorial_gacha/11');
  assert.equal(grants.length, 1);
  assert.equal(grants[0].reward.length, 11);
  // The check string has turned; one never handed out is refused.
  assert.notEqual((await start()).gacha_data[0].multi.check_str, before.multi.check_str);
  const made = await run({ ...draw, check_str: 'g11-multi-77' });
  assert.equal(made.code, 900);
  assert.equal(made.relode_err, true);
});

test('a malformed or unknown draw is refused and changes nothing', async () => {
  const cases = [
    { gacha_id: '0' }, { gacha_id: 11 }, { gacha_id: '-1' }, { gacha_id: '99' }, { gacha_id: '12' },
    { gacha_id: '5' }, { multi_flg: '1' }, { multi_flg: 0 }, { check_str: '' }, { check_str: 3 },
    { update_tutorial_id: '9' }, { update_tutorial_id: 256 }, { update_tutorial_id: -1 },
  ];
  for (const change of cases) {
    assert.equal((await run({ ...draw, ...change })).code, 900, JSON.stringify(change));
  }
  assert.equal((await postApi(server, 'tutorial/gacha/tutorial_gacha_run.php', { ...draw })).opened.value.code !== 1, true);
  const grants = (await control(server, 'grants')).grants['2001'] || [];
  assert.equal(grants.length, 0);
  assert.equal((await run(draw)).code, 1);
});

test('the lesson draw lands its hits in the holdings once: the answer and the downloads show them, a resend adds nothing', async () => {
  const held = async () => control(server, `holdings?avatar_id=${known.avatar_id}`);
  const clocks = (h) => (h.items['7'] || { num: 0 }).num;
  const before = await held();
  const drawn = await run(draw);
  const hits = Object.values(drawn.gacha_run_result.hit_items);
  const gold = hits.filter((hit) => hit.reward_id === 3).reduce((sum, hit) => sum + hit.reward_num, 0);
  const drawnClocks = hits.filter((hit) => hit.reward_id === 7 && hit.reward_u_id === 7).length;
  assert.ok(gold > 0 && drawnClocks > 0);
  // The answer's avatar data is the one the grant left, which the client writes.
  assert.equal(drawn.avatar_data.money, Number(before.avatar.money) + gold);
  const after = await held();
  assert.equal(Number(after.avatar.money), Number(before.avatar.money) + gold);
  assert.equal(clocks(after), clocks(before) + drawnClocks);
  assert.deepEqual(await run(draw), drawn);
  const again = await held();
  assert.equal(Number(again.avatar.money), Number(after.avatar.money), 'the resend');
  assert.equal(clocks(again), clocks(after), 'the resend');
});
