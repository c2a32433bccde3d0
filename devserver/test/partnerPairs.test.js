'use strict';
// The pair's requests: each refuses what it cannot read; a breakup is asked,
// refused to the partner and withdrawn; the log pages by its commands.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver({ args: ['--partner-open'] });
});
test.after(async () => {
  if (server) await server.stop();
});

const A = { own_id: '1002', avatar_id: '2002' };
const B = { own_id: '1003', avatar_id: '3003' };
const SINGLE = { own_id: '1001', avatar_id: '2001' };
const ask = async (path, params) => (await postApi(server, path, params)).opened.value;

test('each request refuses missing or malformed keys', async () => {
  const cases = [
    ['partner/entry/change_name.php', { ...A }, 900],
    ['partner/entry/change_name.php', { ...A, tag_name: 'a"b' }, 900],
    ['partner/entry/change_name.php', { ...SINGLE, tag_name: 'x' }, 14],
    ['partner/entry/download_info.php', { ...A, now_page: '1' }, 900],
    ['partner/entry/download_info.php', { ...A, now_page: '-1', page_flg: '1' }, 900],
    ['partner/entry/download_info.php', { ...A, now_page: '1', page_flg: '9' }, 900],
    ['partner/entry/breakup.php', { ...SINGLE }, 14],
    ['partner/not_entry/user_stance_conf.php', { ...SINGLE, invite_flg: '2', battle_stance_id: '1', chat_stance_id: '1' }, 900],
    ['partner/not_entry/user_stance_conf.php', { ...SINGLE, invite_flg: '1', battle_stance_id: '9', chat_stance_id: '1' }, 900],
    ['partner/not_entry/user_stance_conf.php', { ...SINGLE, invite_flg: '1', battle_stance_id: '1' }, 900],
    ['user/user_partner_push_setting.php', { ...A, partner_push_state: '16', partner_chat_recieve_cycle: '60' }, 900],
    ['user/user_partner_push_setting.php', { ...A, partner_push_state: '15', partner_chat_recieve_cycle: '61' }, 900],
  ];
  for (const [path, params, code] of cases) {
    assert.equal((await ask(path, params)).code, code, `${path} ${JSON.stringify(params)}`);
  }
  const pushed = await ask('user/user_partner_push_setting.php', { ...A, partner_push_state: '15', partner_chat_recieve_cycle: '60' });
  assert.equal(pushed.user_setting.partner_push_state, 15);
  const stance = await ask('partner/not_entry/user_stance_conf.php', { ...SINGLE, invite_flg: '0', battle_stance_id: '3', chat_stance_id: '0' });
  assert.deepEqual([stance.invite_flg, stance.battle_stance_id, stance.chat_stance_id], [0, 3, 0]);
});

test('a breakup is asked, refused to the partner, withdrawn, and logged', async () => {
  const asked = await ask('partner/entry/breakup.php', { ...A });
  assert.equal(asked.partner_data.leave_flg, 1);
  assert.equal(asked.partner_data.avatar_id_leave_request, 2002);
  assert.equal(asked.partner_data.own_id_leave_request, 1002);
  assert.equal((await ask('partner/entry/breakup.php', { ...B })).code, 60);
  const seen = await ask('partner/download_start.php', { ...B });
  assert.equal(seen.partner_data.leave_flg, 1);
  const withdrawn = await ask('partner/entry/breakup.php', { ...A });
  assert.equal(withdrawn.partner_data.leave_flg, 0);
  assert.equal(withdrawn.partner_data.avatar_id_leave_request, 0);
  const renamed = await ask('partner/entry/change_name.php', { ...A, tag_name: 'a\\"b' });
  assert.equal(renamed.tag_name, 'a"b');
  assert.equal((await ask('partner/entry/change_name.php', { ...A, tag_name: 'x'.repeat(11) })).code, 13);

  const first = await ask('partner/entry/download_info.php', { ...B, now_page: '1', page_flg: '1' });
  assert.deepEqual([first.next_page, first.page_max], [1, 2]);
  assert.deepEqual(Object.values(first.partner_info).slice(0, 3).map((e) => e.u_id), [15, 14, 13]);
  const last = await ask('partner/entry/download_info.php', { ...B, now_page: '1', page_flg: '2' });
  assert.equal(last.next_page, 2);
  assert.equal(Object.keys(last.partner_info).length, 5);
  const back = await ask('partner/entry/download_info.php', { ...B, now_page: '2', page_flg: '4' });
  assert.equal(back.next_page, 1);
});
