'use strict';
// The friend exchange: B's greeting gives A friend coins, which A invests;
// an investment resent after a cut spends once; the stage's goal grants its
// reward once and the last stage's resets the progress; the tutorial's keys
// grant once each; refusals charge nothing.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver({ args: ['--friend-request'] });
});
test.after(async () => {
  if (server) await server.stop();
});

const A = { own_id: '1001', avatar_id: '2001' };
const B = { own_id: '1002', avatar_id: '2002' };
const post = async (endpoint, params) => (await postApi(server, endpoint, params)).opened.value;
const invest = (amount, before, max) => post('friend/investment.php',
  { ...A, investment: String(amount), investment_before: String(before), investment_max_before: String(max) });
const granted = async () => ((await control(server, 'grants')).grants['2001'] || []).filter((g) => g.source === 'friend/investment');

test("B's greeting gives A coins, which A invests once towards the stage's goal", async () => {
  await control(server, 'reset', { state: true });
  assert.equal((await post('friend/consent.php', { ...A, all_flg: '0', friend_own_id: '1002', friend_avatar_id: '2002' })).code, 1);
  const skip = await post('friend/tutorial_conf.php', { ...A, flg_id: '0' });
  const start = skip.avatar_data.friend_pt;
  assert.equal(skip.reward_data['0'].reward_num, 1000);
  assert.deepEqual(await post('friend/tutorial_conf.php', { ...A, flg_id: '0' }), skip, 'a key grants once');
  const greet = await post('friend/greet.php', { ...B, msg_id: '1', friend_own_id: '1001', friend_avatar_id: '2001', all_greet_flg: '0' });
  assert.equal(greet.code, 1);

  const download = await post('friend/download_trade.php', A);
  assert.equal(download.user_friend_trade_data.investment_max, 100);
  assert.equal(download.setting_data.investment_data['2'], 600);
  const part = await invest(60, 0, 100);
  assert.equal(part.code, 1);
  assert.equal(part.user_friend_trade_data.investment, 60);
  assert.equal(part.result_data.reward_data.reward_id, undefined);
  assert.equal(part.avatar_data.friend_pt, start + 10 - 60, "B's greeting gave A friend coins");
  assert.deepEqual(await invest(60, 0, 100), part, 'the resend is answered as before');
  const goal = await invest(40, 60, 100);
  assert.equal(goal.result_data.reward_data.reward_name, '1000ゴールド');
  assert.equal(goal.result_data.reset_flg, 0);
  assert.deepEqual([goal.user_friend_trade_data.investment, goal.user_friend_trade_data.investment_max], [0, 300]);
  assert.equal(goal.avatar_data.friend_pt, start + 10 - 100);
  assert.equal((await granted()).length, 1);
});

test('the last stage resets, and refusals charge nothing', async () => {
  await control(server, 'reset', { state: true });
  const first = await post('friend/tutorial_conf.php', { ...A, flg_id: '2' });
  assert.equal(first.avatar_data.friend_pt, 30 + 1000);
  assert.equal((await post('friend/tutorial_conf.php', { ...A, flg_id: '0' })).avatar_data.friend_pt, 1030,
    'a skip after the first key gives no coins again');
  const cases = [
    [{ investment: '0' }, 'nothing'], [{ investment: '-5' }, 'a negative amount'], [{ investment: 'abc' }, 'text'],
    [{ investment: '101' }, 'past the goal'], [{ investment: '99999999999' }, 'huge'], [{}, 'no amount'],
    [{ investment: '10', investment_before: 'x' }, 'a malformed known investment'],
  ];
  for (const [params, why] of cases) assert.equal((await post('friend/investment.php', { ...A, ...params })).code, 900, why);
  assert.equal((await post('friend/tutorial_conf.php', { ...A, flg_id: '4' })).code, 900, 'a key of no step');
  await invest(100, 0, 100);
  await invest(300, 0, 300);
  const last = await invest(600, 0, 600);
  assert.equal(last.result_data.reset_flg, 1);
  assert.equal(last.user_friend_trade_data.investment_max, 100, 'the first stage again');
  assert.equal(last.avatar_data.friend_pt, 30);
  assert.equal((await post('friend/investment.php', { ...A, investment: '31' })).code, 900, 'more coins than held');
  assert.equal((await granted()).length, 3);
});
