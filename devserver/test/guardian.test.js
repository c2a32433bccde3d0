'use strict';
// "guardian/": master records by kind and level, and the present an owned
// guardian holds, taken once.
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
const ask = async (path, params) => (await postApi(server, path, { ...known, ...params })).opened.value;

test('a kind at a level answers its master record; level 0 reads as 1', async () => {
  for (const path of ['guardian/download_guardian_base.php', 'guardian/get_guardian_base.php']) {
    const answer = await ask(path, { guardian_id: 102, lv: 50 });
    assert.equal(answer.code, 1);
    assert.equal(answer.guardian_data.guardian_id, 102);
    assert.equal(answer.guardian_data.lv, 50);
    assert.equal(answer.guardian_data.hp, 300 + 12 * 49);
    assert.equal(answer.guardian_data.lv_max, 50);
    // The master record's own spelling of its evolution keys.
    assert.equal(answer.guardian_data.evoliution_rank, 2);
    assert.equal(answer.guardian_data.evoliution_material, '7:3,101:1');
    assert.equal(answer.guardian_data.evolution_rank, undefined);
    const first = await ask(path, { guardian_id: '101', lv: 0 });
    assert.equal(first.guardian_data.lv, 1);
    assert.equal(first.guardian_data.atk, 80);
  }
});

test('a malformed or unknown kind or level is refused', async () => {
  const cases = [{}, { guardian_id: 101 }, { lv: 1 }, { guardian_id: 0, lv: 1 }, { guardian_id: -1, lv: 1 },
    { guardian_id: 'x', lv: 1 }, { guardian_id: 999, lv: 1 }, { guardian_id: 101, lv: 31 }, { guardian_id: 101, lv: 1.5 }];
  for (const params of cases) {
    assert.equal((await ask('guardian/get_guardian_base.php', params)).code, 900, JSON.stringify(params));
  }
  assert.notEqual((await postApi(server, 'guardian/get_guardian_base.php', { own_id: '999', avatar_id: '1', guardian_id: 101, lv: 1 }))
    .opened.value.code, 1);
});

test('a present is taken once, and the login download shows it gone', async () => {
  const before = await ask('login/download_guardian.php', {});
  assert.equal(before.guardian_data[1].present_flg, 1);
  for (const params of [{}, { guardian_uid: 0 }, { guardian_uid: 5001 }, { guardian_uid: 77 }, { guardian_uid: 'a' }]) {
    assert.equal((await ask('guardian/present.php', params)).code, 900, JSON.stringify(params));
  }
  const claim = await ask('guardian/present.php', { guardian_uid: 5002 });
  assert.equal(claim.code, 1);
  assert.equal(claim.reward_present.reward_num, 5);
  assert.equal(claim.user_guardian[0].u_id, 5002);
  assert.equal(claim.user_guardian[0].present_flg, 0);
  assert.equal(claim.message, 'おみやげを見つけたよ！');
  const again = await ask('guardian/present.php', { guardian_uid: 5002 });
  assert.equal(again.code, 900);
  assert.equal(again.error, 'present_already_taken');
  const after = await ask('login/download_guardian.php', {});
  assert.equal(after.guardian_data[1].present_flg, 0);
});

test('the match select download answers the weekly record and the step rewards, an unknown avatar is refused', async () => {
  const answer = await ask('guardian/battle/download_match_scene.php', {});
  assert.equal(answer.code, 1);
  const perf = answer.user_guardian_battle_perf;
  assert.equal(perf.win_cnt_month, 0);
  assert.equal(perf.next_reward_num, 3);
  assert.equal(perf.limit_start, '12/28');
  assert.deepEqual(Object.keys(answer.guardian_battle_step_reward).sort(), ['10', '3', '5']);
  assert.equal(answer.guardian_battle_step_reward[5].reward_name, '魔法石5個');
  const stranger = await postApi(server, 'guardian/battle/download_match_scene.php', { own_id: '1001', avatar_id: '9' });
  assert.notEqual(stranger.opened.value.code, 1);
});
