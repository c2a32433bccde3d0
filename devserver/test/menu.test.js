'use strict';
// The menu's endpoints: the three legal texts and the account's options,
// which the post-login download sends back once changed, and their refusals.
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

const known = { own_id: '1001', avatar_id: '2001' };
const flags = { last_login_update_flg: 0, not_ver_chk: 0, not_mainte_chk: 0, boost_stock_rcver_update_flg: 0 };
const ask = async (endpoint, params) => (await postApi(server, endpoint, params)).opened.value;
const options = {
  game_push_flg: '1', info_push_flg: '0', clothes_view: '2', game_push_recieve_start: '7', game_push_recieve_end: '22',
};

test('each legal text comes as numbered lines, also before an account exists', async () => {
  const rule = await ask('contract/download_rule_text.php', flags);
  assert.equal(rule.code, 1);
  assert.deepEqual(Object.keys(rule.contract_data).sort(), ['1', '10', '2']);
  for (const path of ['contract/download_privacy_policy_text.php', 'contract/download_trading_text.php']) {
    const answer = await ask(path, { ...known, ...flags });
    assert.equal(answer.code, 1);
    assert.equal(typeof answer.contract_data['1'], 'string');
  }
  const { not_ver_chk: _, ...missing } = flags;
  assert.equal((await ask('contract/download_rule_text.php', missing)).code, 900);
});

test('changed options are answered whole and come with the next user download', async () => {
  const saved = await ask('user/user_option_setting.php', { ...known, ...flags, ...options });
  assert.equal(saved.code, 1);
  assert.equal(saved.user_setting.clothes_view, 2);
  assert.equal(saved.user_setting.game_push_recieve_end, 22);
  assert.equal(saved.user_setting.bgm_volume, 8);
  const user = await ask('login/download_user.php', { ...known, ...flags });
  assert.equal(user.user_setting.game_push_flg, 1);
  assert.equal(user.avatar_data.pass, 'velmora1', "the avatar's data carries the transfer password");
  assert.equal(user.user_setting.game_push_recieve_start, 7);
});

test('options that are missing, no decimal texts or out of range are refused and change nothing', async () => {
  const { info_push_flg: _, ...missing } = options;
  const bad = [missing, { ...options, game_push_flg: 1 }, { ...options, game_push_flg: '2' },
    { ...options, clothes_view: '9' }, { ...options, game_push_recieve_end: '25' },
    { ...options, game_push_recieve_start: '23', game_push_recieve_end: '22' }, { ...options, clothes_view: '-1' },
    { ...options, clothes_view: '1e3' }];
  for (const params of bad) {
    assert.equal((await ask('user/user_option_setting.php', { ...known, ...flags, ...params })).code, 900);
  }
  assert.equal((await ask('user/user_option_setting.php', { own_id: '999', avatar_id: '1', ...flags, ...options })).code, 14);
  const user = await ask('login/download_user.php', { ...known, ...flags });
  assert.notEqual(user.user_setting.clothes_view, 9);
});
