'use strict';
// Equipment, guardians and chat stamps a screen reports as granted land in
// the avatar's own records once: a present claim or an exchange adds them, a
// resend after a lost answer adds nothing more, and the login downloads and
// the holdings control show them.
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
const ask = async (path, params = {}) => (await postApi(server, path, { ...A, ...params })).opened.value;
const holdings = () => control(server, `holdings?avatar_id=${A.avatar_id}`);
const claim = (uid) => ask('present/accept.php', { present_kind: '2', present_uid: String(uid), accept_flg: '1', except_flg: '0' });

// What the avatar holds of each kind, as the login downloads answer it.
const KINDS = [
  { name: 'equipment', present: 201, granted: '鉄の剣',
    held: async () => Object.values((await ask('login/download_equip.php')).user_equipment).map((row) => row.name) },
  { name: 'guardian', present: 202, granted: 'ペルモ',
    held: async () => Object.values((await ask('login/download_guardian.php')).guardian_data).map((row) => row.name) },
  { name: 'chat stamp', present: 204, granted: 7,
    held: async () => Object.values((await ask('login/download_chat.php')).all_chat_stamp || {}).map((row) => row.chat_stamp_id) },
];
const count = (list, value) => list.filter((v) => v === value).length;

test('a present of each kind lands once, a resent claim adds nothing, the next download holds it', async () => {
  for (const kind of KINDS) {
    await control(server, 'reset', { state: true });
    const before = await kind.held();
    const first = await claim(kind.present);
    assert.equal(first.result_present_data.all_get_flg, 1, kind.name);
    const after = await kind.held();
    assert.equal(after.length, before.length + 1, kind.name);
    assert.equal(count(after, kind.granted), count(before, kind.granted) + 1, kind.name);
    const resent = await claim(kind.present);
    assert.deepEqual(resent.result_present_data, first.result_present_data, kind.name);
    assert.deepEqual(await kind.held(), after, `${kind.name}: the resend lands nothing more`);
  }
});

test('a granted piece and guardian are fresh level-1 records, counted by the holdings control', async () => {
  await control(server, 'reset', { state: true });
  const start = await holdings();
  await claim(201);
  await claim(202);
  await claim(204);
  const now = await holdings();
  assert.equal(now.equipment_count, start.equipment_count + 1);
  assert.equal(now.guardian_count, start.guardian_count + 1);
  assert.deepEqual(now.chat_stamps, [...start.chat_stamps, 7]);
  const piece = Object.values(now.equipment).find((row) => !start.equipment[String(row.u_id)]);
  assert.deepEqual([piece.name, piece.equip_id, piece.lv, piece.exp, piece.equip_kind], ['鉄の剣', 1004, 1, 0, 1]);
  const guardian = Object.values(now.guardians).find((row) => !start.guardians[String(row.u_id)]);
  assert.deepEqual([guardian.name, guardian.guardian_id, guardian.lv, guardian.main_flg, guardian.avatar_id], ['ペルモ', 101, 1, 0, 2002]);
  // Two of one equipment are two pieces with their own uids.
  const again = (await ask('partner/entry/trade.php', { partner_trade_id: '1', present_flg: '0', trade_cnt_before: '0' }));
  assert.equal(again.code, 1);
  const pieces = Object.values((await holdings()).equipment).filter((row) => row.equip_id === 1004);
  assert.equal(new Set(pieces.map((row) => row.u_id)).size, 2);
});

test('an exchange of equipment or a guardian lands once; its resend is answered as before and lands nothing', async () => {
  await control(server, 'reset', { state: true });
  for (const [id, key] of [['1', 'equipment_count'], ['300', 'guardian_count']]) {
    const before = (await holdings())[key];
    const params = { partner_trade_id: id, present_flg: '0', trade_cnt_before: id === '300' ? '1' : '0' };
    const first = await ask('partner/entry/trade.php', params);
    assert.equal(first.code, 1, id);
    assert.equal((await holdings())[key], before + 1, id);
    assert.deepEqual(await ask('partner/entry/trade.php', params), first, id);
    assert.equal((await holdings())[key], before + 1, `${id}: the resend lands nothing more`);
  }
});

test('a client behind the server on its equipment gets the whole list in the login download', async () => {
  await control(server, 'reset', { state: true });
  const rows = Object.keys((await ask('login/download_equip.php')).user_equipment).length;
  await claim(201);
  const skip = { user_equip_skip: 1, user_equip_count: String(rows) };
  const behind = await ask('login/download_equip.php', skip);
  assert.equal(Object.keys(behind.user_equipment).length, rows + 1);
  const caughtUp = await ask('login/download_equip.php', { ...skip, user_equip_count: String(rows + 1) });
  assert.ok(!('user_equipment' in caughtUp));
});

test('the detail of a reward\'s equipment the avatar does not own is its catalogue record', async () => {
  await control(server, 'reset', { state: true });
  const detail = await ask('equip/get_equip_base.php', { equip_id: 1005, lv: 1 });
  assert.equal(detail.code, 1);
  assert.equal(detail.equip_data.name, '竜の剣');
  assert.equal((await ask('equip/get_equip_base.php', { equip_id: 9999, lv: 1 })).code, 900);
});
