'use strict';
// The guardian battle across players: matching, the start download, the
// battle relay with its checked senders, and results granted once.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, control, postApi, RealtimeClient } = require('../testing/harness');

let server;
const clients = [];

const account = (n) => ({ own_id: String(3000 + n), avatar_id: String(4000 + n), user_agent: 'velmora-test/1.0' });

async function connected(namespace, acc) {
  const c = new RealtimeClient(server, namespace, { account: acc });
  clients.push(c);
  await c.handshake();
  return c;
}

async function matchedRoom(count, accountOf = account) {
  const members = [];
  for (let n = 1; n <= count; n += 1) {
    const c = await connected('guardianBattleReady', accountOf(n));
    c.emit('entry_matching_room', { grade: 3, img_id: 101, tribe_id: 1, own_name: `p${n}` });
    await c.message('roomInfo');
    members.push(c);
  }
  if (count < 4) {
    for (let value = 4; value >= 0; value -= 1) members[0].emit('count_process', { count: value });
  }
  for (const c of members) await c.message('roomMatch');
  return members;
}

const entryUser = (count) => {
  const out = {};
  for (let slot = 0; slot < 4; slot += 1) {
    out[slot] = slot < count ? { own_id: 3001 + slot, avatar_id: 4001 + slot } : { own_id: 0, avatar_id: 0 };
  }
  return out;
};
const api = async (n, path, params) => (await postApi(server, path, { ...account(n), ...params })).opened.value;

test.before(async () => {
  server = await startDevserver();
});
test.afterEach(async () => {
  while (clients.length) clients.pop().close();
  await control(server, 'reset', { state: true });
});
test.after(async () => {
  if (server) await server.stop();
});

test('two members match, count down through the host and download their battle together', async () => {
  const [host, guest] = await matchedRoom(2);
  const info = (await guest.message('roomInfo', 0)).payload;
  assert.equal(info.host.own_id, 3001);
  assert.equal(info.gest1.own_name, 'p2');
  assert.equal(info.gest2, undefined);
  assert.equal((await guest.message('countSet', 4)).payload.count_time, 0);
  assert.equal(host.count('countSet'), 0);

  const refusedGuest = await api(2, 'guardian/battle/download_ready.php', { grade: 3, entry_user: entryUser(2) });
  assert.equal(refusedGuest.code, 900, 'only the room host asks for the battle');
  const start = await api(1, 'guardian/battle/download_ready.php', { grade: 3, entry_user: entryUser(2) });
  assert.equal(start.code, 1);
  const room = start.base_data.room_name;
  assert.deepEqual(start.own_entry, { 3001: 1, 3002: 2 });
  assert.equal(start.guardian_battle_player[3].player_flg, 0);
  // Each human player's figure comes with the start data; a computer's has none.
  const appearance = require('../fixtures/login/world.json').downloads['login/download_user.php'].avatar_appearance;
  for (const entry of [1, 2]) {
    const player = start.guardian_battle_player[entry];
    assert.equal(player.avatar_id, 4000 + entry);
    assert.equal(player.appear_data.hair_front, appearance.hair_front, `entry ${entry}`);
  }
  assert.equal(start.guardian_battle_player[3].appear_data, undefined);
  assert.equal(start.base_data.host_own_id, 3001);
  const again = await api(1, 'guardian/battle/download_ready.php', { grade: 3, entry_user: entryUser(2) });
  assert.equal(again.base_data.room_name, room, 'asked again, the same battle');

  guest.emit('host_download_end', { room_name: room, entry_id: 2 });
  assert.equal((await guest.message('onSocketError')).payload.reason, 'not_host');
  host.emit('host_download_end', { room_name: room, entry_id: 1 });
  assert.equal((await guest.message('gestDownloadStart')).payload.room_name, room);
  const cached = await api(2, 'guardian/battle/download_ready_cache.php', { room_name: room });
  assert.deepEqual(cached.own_entry, start.own_entry);
  assert.equal((await api(3, 'guardian/battle/download_ready_cache.php', { room_name: room })).code, 900, 'no player of it');

  guest.emit('gest_download_end', { room_name: room, entry_id: 2, get_func: 'gest_download_end_callback' });
  await guest.message('gest_download_end_callback');
  guest.emit('send_data', { entry_id: 0, num: 100, get_func: 'getOtherDownloadNum' });
  assert.equal((await guest.message('onSocketError', 1)).payload.reason, 'not_own_slot', 'the host\'s slot is not the guest\'s');
  guest.emit('send_data', { entry_id: 1, num: 101, get_func: 'getOtherDownloadNum' });
  assert.equal((await guest.message('onSocketError', 2)).payload.reason, 'bad_num');
  guest.emit('send_data', { entry_id: '1', num: 50, get_func: 'getOtherDownloadNum' });
  const own = (await guest.message('getOtherDownloadNum')).payload;
  assert.deepEqual([own.entry_id, own.num], [1, 50], 'the sender hears its own report');
  assert.deepEqual((await host.message('getOtherDownloadNum')).payload, own);
  guest.emit('all_download_end', {});
  host.emit('all_download_end', {});
  await guest.message('all_download_end');
  assert.equal(host.count('all_download_end'), 0);

  // The host's battle screen opens and its room connection closes: the battle keeps its host.
  await control(server, 'disconnect', { namespace: 'guardianBattleReady', socket: host.socket.id });
  const after = await api(2, 'guardian/battle/download_ready_cache.php', { room_name: room });
  assert.equal(after.base_data.host_own_id, 3001);
  assert.equal(guest.count('change_host'), 0);
  assert.equal(guest.count('disconnect_any_player'), 0);
});

test('a member who leaves the download is named to the rest, and the host part moves on', async () => {
  const [host, second, third] = await matchedRoom(3);
  host.close();
  assert.equal((await second.message('disconnect_any_player')).payload.own_id, 3001);
  assert.equal((await third.message('disconnect_any_player')).payload.own_id, 3001);
  await second.message('change_host');
  assert.equal(third.count('change_host'), 0);
  const start = await api(2, 'guardian/battle/download_ready.php', { grade: 3, entry_user: { ...entryUser(3), 0: { own_id: 0, avatar_id: 0 } } });
  assert.equal(start.code, 1, 'the new host asks for the battle');
  assert.equal(start.base_data.host_own_id, 3002);
});

test('a battle relays batches to the others with the same map, host-only items to the host', async () => {
  await matchedRoom(4);
  const start = await api(1, 'guardian/battle/download_ready.php', { grade: 3, entry_user: entryUser(4) });
  const room = start.base_data.room_name;
  const players = [];
  for (let n = 1; n <= 4; n += 1) {
    const c = await connected('guardianBattleMain', account(n));
    c.emit('entry', { room_name: room });
    const checkIn = (await c.message('roomEntried')).payload.checkIn;
    assert.equal(Object.values(checkIn).filter((v) => v === 1).length, n - 1);
    players.push(c);
  }
  const stranger = await connected('guardianBattleMain', account(9));
  stranger.emit('entry', { room_name: room });
  assert.equal((await stranger.message('onSocketError')).payload.reason, 'not_a_player');

  const item = { getFunc: 'shareSend', shareObj: 'main', shareFunc: 2, value: { entryId: 3, procId: 1 } };
  const hostOnly = { getFunc: 'atkSupport', entryId: 3, sendHost: true };
  players[2].emit('send', { 0: hostOnly, 1: item, getFunc: 'sendDataSum' });
  const atHost = (await players[0].message('sendDataSum')).payload;
  assert.deepEqual(atHost[0], hostOnly);
  assert.deepEqual(atHost[1], item);
  assert.deepEqual(Object.keys(atHost).sort(), ['0', '1', 'getFunc'], 'the map as sent, no more');
  const atGuest = (await players[1].message('sendDataSum')).payload;
  assert.equal(atGuest[0], undefined, 'a host-only item reaches no guest');
  assert.deepEqual(atGuest[1], item);
  await players[3].message('sendDataSum');
  assert.equal(players[2].count('sendDataSum'), 0);

  players[0].close();
  for (const c of players.slice(1)) assert.equal((await c.message('leaveUser')).payload.entryId, 1);
  await players[1].message('setHost');
  players[2].emit('send', { 0: hostOnly });
  assert.deepEqual((await players[1].message('sendDataSum', 1)).payload[0], hostOnly, 'the new host gets host-only items');
});

test('each player gets one result, and a resent one grants nothing more', async () => {
  await matchedRoom(2);
  const start = await api(1, 'guardian/battle/download_ready.php', { grade: 3, entry_user: entryUser(2) });
  const room = start.base_data.room_name;
  const entryData = {
    1: { own_id: 3001, group_id: 1, avatar_id: 4001, guardian_uid: 9001, guardian_lv: 10, player_flg: 1 },
    2: { own_id: 3002, group_id: 1, avatar_id: 4002, guardian_uid: 9002, guardian_lv: 10, player_flg: 1 },
  };
  const ask = (n, flag, extra = {}) => api(n, 'guardian/battle/download_result.php', {
    entry_id: n, grade: 3, room_name: room, result_flg: flag, entry_data: entryData, ...extra,
  });
  const hostile = [{ entry_id: 2 }, { room_name: 'gb-999' }, { result_flg: 7 }, { result_flg: 'x' }, { entry_data: 'x' },
    { entry_data: { 1: { own_id: 3001 } } }, { grade: -1 }];
  for (const extra of hostile) assert.equal((await ask(1, 1, extra)).code, 900, JSON.stringify(extra));
  const first = await ask(1, 1);
  assert.equal(first.code, 1);
  assert.equal(first.result_page.result_flg, 1);
  assert.equal(first.user_guardian_battle_perf.win_cnt_month, 1);
  assert.equal(typeof first.apply_data, 'object', 'the other players a friend request may reach');
  assert.equal(Object.values(first.apply_data).some((c) => String(c.status_data.avatar_id) === '4001'), false, 'never the asker');
  const resent = await ask(1, 1);
  assert.deepEqual(resent.result_page, first.result_page);
  // Both are of group 1 (slots 2 and 3 are computers of group 2).
  const other = await ask(2, 2);
  assert.equal(other.result_page.result_flg, 1, 'the first result decided the winner');
  const { grants } = await control(server, 'grants');
  assert.equal(grants['4001'].length, 1);
  assert.equal(grants['4002'].length, 1);
});

test('the result names the guardian as it entered the battle, and its gold and experience are held once', async () => {
  // The known players 1001 and 1002, whose main guardian 5001 is at level 12.
  const known = (n) => ({ own_id: String(1000 + n), avatar_id: String(2000 + n), user_agent: 'velmora-test/1.0' });
  await matchedRoom(2, known);
  const entries = { 0: { own_id: 1001, avatar_id: 2001 }, 1: { own_id: 1002, avatar_id: 2002 },
    2: { own_id: 0, avatar_id: 0 }, 3: { own_id: 0, avatar_id: 0 } };
  const ask = async (path, params) => (await postApi(server, path, { ...known(1), ...params })).opened.value;
  const money = async () => Number((await ask('login/download_user.php', {})).avatar_data.money);
  const held = async () => Object.values((await ask('login/download_guardian.php', {})).guardian_data)
    .find((row) => row.u_id === 5001);
  const [moneyBefore, guardianBefore] = [await money(), await held()];
  const start = await ask('guardian/battle/download_ready.php', { grade: 3, entry_user: entries });
  const entryData = { 1: { own_id: 1001, group_id: 1, avatar_id: 2001, guardian_uid: 5001, guardian_lv: 12, player_flg: 1 } };
  const result = () => ask('guardian/battle/download_result.php', {
    entry_id: 1, grade: 3, room_name: start.base_data.room_name, result_flg: 1, entry_data: entryData,
  });
  const answer = await result();
  assert.equal(answer.code, 1);
  const before = answer.result_page.prev_guardian;
  assert.deepEqual([before.u_id, before.lv, before.hp, before.exp], [5001, 12, 320, guardianBefore.exp]);
  assert.deepEqual(answer.result_page.lvup_guardian, {}, 'the battle grants the guardian no level');
  await result();
  const { gold, exp } = answer.result_page;
  assert.ok(gold > 0 && exp > 0);
  assert.equal(await money(), moneyBefore + gold);
  assert.equal(Number(answer.avatar_data.money), moneyBefore + gold);
  assert.equal((await held()).exp, guardianBefore.exp + exp);
  assert.equal(answer.user_guardian[0].exp, guardianBefore.exp + exp);
});
