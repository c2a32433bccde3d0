'use strict';
// The partner exchange of the pair 7001 (2002 request, 3003 invite): a trade
// for oneself and a gift to the partner spend their prices, count and grant
// once, even when resent after a cut; a used-up stock, a limit, an ended
// period, too few coins and malformed parameters are refused without a charge.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver({ args: ['--partner-open'] });
});
test.after(async () => {
  if (server) await server.stop();
});

const A = { own_id: '1002', avatar_id: '2002' };
const ask = async (endpoint, params) => (await postApi(server, `partner/entry/${endpoint}.php`, { ...A, ...params })).opened.value;
const granted = async (avatar) => ((await control(server, 'grants')).grants[avatar] || [])
  .filter((g) => g.source === 'partner/entry/trade');
const coins = async () => (await postApi(server, 'partner/download_start.php', A)).opened.value.user_partner.now_pc;
const countOf = (answer, id) => Object.values(answer.user_partner_trade_data).find((c) => c.id === id);

test('a trade and a gift spend, count and grant once, a resend answered as before', async () => {
  await control(server, 'reset', { state: true });
  const download = await ask('download_trade');
  assert.equal(download.code, 1);
  assert.equal(Object.keys(download.partner_trade_master_data).length, 5);
  assert.equal(countOf(download, 300).cnt, 1);

  const own = { partner_trade_id: '6', present_flg: '0', trade_cnt_before: '0' };
  const first = await ask('trade', own);
  assert.equal(first.code, 1);
  assert.equal(first.user_partner.now_pc, 1200 - 100);
  assert.equal(countOf(first, 6).cnt, 1);
  assert.equal(first.reward_data.reward_name, '装備ゴールド');
  assert.deepEqual(await ask('trade', own), first, 'the resend is answered as before');
  assert.equal((await granted('2002')).length, 1);
  assert.equal(await coins(), 1100);

  const gift = await ask('trade', { partner_trade_id: '6', present_flg: '1', trade_cnt_before: '0' });
  assert.equal(gift.code, 1);
  assert.equal(gift.user_partner.now_pc, 1100 - 50);
  assert.equal(countOf(gift, 6).present_cnt, 1);
  assert.equal(gift.reward_data.reward_present_flg, 1);
  assert.equal((await granted('3003')).length, 1, "the gift goes to the partner's box");
  assert.equal(countOf(await ask('download_trade'), 6).cnt, 1, 'the next download shows the counts');
});

test('refusals charge nothing', async () => {
  await control(server, 'reset', { state: true });
  const cases = [
    [{ partner_trade_id: '300', present_flg: '1' }, 900, 'a gift of an offer for oneself only'],
    [{ partner_trade_id: '7', present_flg: '0' }, 15, 'an ended period: PERIOD_END'],
    [{ partner_trade_id: '99', present_flg: '0' }, 900, 'an unknown offer'],
    [{ partner_trade_id: 'x', present_flg: '0' }, 900, 'an id that is no number'],
    [{ partner_trade_id: '6', present_flg: '2' }, 900, 'a flag that is neither 0 nor 1'],
    [{ partner_trade_id: '6', present_flg: '0', trade_cnt_before: '-1' }, 900, 'a negative count'],
    [{ present_flg: '0' }, 900, 'no id'],
  ];
  for (const [params, code, why] of cases) assert.equal((await ask('trade', params)).code, code, why);
  assert.equal((await ask('trade', { partner_trade_id: '5', present_flg: '0', trade_cnt_before: '0' })).code, 1);
  assert.equal((await ask('trade', { partner_trade_id: '5', present_flg: '0', trade_cnt_before: '1' })).code, 900,
    'the stock of 1 is used up');
  assert.equal(await coins(), 1200 - 200);
  assert.equal((await granted('2002')).length, 1);
  const poor = await postApi(server, 'partner/entry/trade.php',
    { own_id: '1101', avatar_id: '2101', partner_trade_id: '1', present_flg: '0' });
  assert.equal(poor.opened.value.code, 900, 'too few coins');
});
