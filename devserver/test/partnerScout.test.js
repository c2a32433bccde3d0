'use strict';
// The guardian scout of the pair 7001 (2002 request, 3003 invite): both
// members see one scout; each places his guardians; both invest, the second
// investment reaching the goal departs the scout, grants both partner boxes
// once and leaves the other member a log to view; a resend spends once; the
// partner's departure refuses a stale investment.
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

const as = (own, avatar) => async (endpoint, params = {}) => (await postApi(server, `partner/entry/${endpoint}.php`,
  { own_id: String(own), avatar_id: String(avatar), ...params })).opened.value;
const a = as(1002, 2002);
const b = as(1003, 3003);

test('the pair shares one scout, and the second investment departs it once', async () => {
  await control(server, 'reset', { state: true });
  const start = await a('download_scout');
  assert.equal(start.code, 1);
  assert.equal(start.partner_scout_data.investment_max, 100);
  assert.equal(start.partner_scout_guardian_data.request_avatar_id, 2002);
  assert.equal(start.partner_scout_guardian_data.request_guardian_data['0'].u_id, 5001);
  assert.equal(start.partner_scout_guardian_data.request_guardian_data['1'].guardian_id, 0);
  assert.equal(start.user_partner_scout_logs_cnt, 0);

  const placed = await b('scout_set_guardian', { guardian_u_id_data: '0,5001,0' });
  assert.equal(placed.code, 1);
  assert.equal(placed.partner_scout_guardian_data.invite_guardian_data['1'].u_id, 5001);
  assert.equal(placed.partner_scout_guardian_data.invite_guardian_data['0'].guardian_id, 0);

  const bInvest = { investment: '30', log_num: '0', investment_before: '0' };
  const first = await b('scout_investment', bInvest);
  assert.equal(first.code, 1);
  assert.equal(first.result_flg, false);
  assert.equal(first.partner_scout_data.invite_investment, 30);
  const resent = await b('scout_investment', bInvest);
  assert.deepEqual(resent, first, 'a resend is answered as before');
  assert.equal((await a('download_scout')).partner_scout_data.invite_investment, 30, "B's investment shows in A's totals");

  const done = await a('scout_investment', { investment: '70', log_num: '0', investment_before: '0' });
  assert.equal(done.result_flg, true);
  assert.equal(done.user_partner_scout_logs.cooperation_flg, 1);
  assert.equal(done.partner_scout_data.request_investment, 0, 'the next scout starts');
  assert.equal(done.user_partner.now_pc, 1200 - 70);

  const stale = await b('scout_investment', { investment: '10', log_num: '0', investment_before: '30' });
  assert.equal(stale.code, 64, 'PARTNER_INVESTMENT');
  assert.equal((await b('download_scout')).user_partner_scout_logs_cnt, 1);
  const look = await b('scout_result_look');
  assert.equal(look.result_flg, true);
  assert.equal(look.user_partner_scout_logs.change_motivation_id_data, '0:1:0');
  assert.equal(look.user_partner_scout_logs_cnt, 0);
  const { grants } = await control(server, 'grants');
  for (const id of ['2002', '3003']) assert.equal(grants[id].filter((g) => g.source === 'partner_scout').length, 2);
});

test('the scout requests refuse what they cannot take', async () => {
  await control(server, 'reset', { state: true });
  const cases = [
    ['scout_set_guardian', { guardian_u_id_data: '0,0,0' }, 'none placed'],
    ['scout_set_guardian', { guardian_u_id_data: '5001,5001,0' }, 'one twice'],
    ['scout_set_guardian', { guardian_u_id_data: '5001,0' }, 'a slot short'],
    ['scout_set_guardian', { guardian_u_id_data: '5001,0,' }, 'an empty part'],
    ['scout_set_guardian', { guardian_u_id_data: '9999,0,0' }, 'not owned'],
    ['scout_investment', { investment: '0', log_num: '0' }, 'nothing'],
    ['scout_investment', { investment: '-5', log_num: '0' }, 'negative'],
    ['scout_investment', { investment: 'x', log_num: '0' }, 'text'],
    ['scout_investment', { investment: '5' }, 'no log_num'],
    ['scout_investment', { investment: '99999', log_num: '0', investment_before: '0' }, 'over the held coins'],
  ];
  for (const [endpoint, params, name] of cases) {
    assert.notEqual((await a(endpoint, params)).code, 1, name);
  }
  assert.equal((await a('download_scout')).partner_scout_data.request_investment, 0, 'nothing spent');
  const single = await as(1001, 2001)('download_scout');
  assert.notEqual(single.code, 1, 'a player without a partner has no scout');
});
