'use strict';
// The battle download's endpoints and the two pre-battle namespaces against
// the rooms of "battle/matching/": a room made by one client is joined by
// another in its waiting room, its entrants and downloads name both, and
// the download namespace relays progress between the room's members only.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control, RealtimeClient } = require('../testing/harness');

let server;
const clients = [];

const HOST = { own_id: '1', avatar_id: '11', user_agent: 'velmora-test/1.0' };
const GUEST = { own_id: '2', avatar_id: '22', user_agent: 'velmora-test/1.0' };
const OTHER = { own_id: '3', avatar_id: '33', user_agent: 'velmora-test/1.0' };

async function api(account, endpoint, params) {
  return (await postApi(server, endpoint, { own_id: account.own_id, avatar_id: account.avatar_id, ...params })).opened.value;
}

async function connected(ns, account) {
  const c = new RealtimeClient(server, ns, { account });
  clients.push(c);
  await c.message('onSocketInitID');
  c.emit('responseInitID');
  await c.message('onSocketFinishedInitID');
  c.emit('finishedInitID');
  return c;
}

async function makeRoom() {
  const made = await api(HOST, 'battle/matching/make_room.php', { quest_kind: '1', quest_id: '101', difficulty: '0' });
  return made.room_data.room_name;
}

// The host and a guest, each joined to the waiting room of a made room.
async function joinedPair() {
  const room = await makeRoom();
  const host = await connected('battleWait', HOST);
  const guest = await connected('battleWait', GUEST);
  host.emit('joinRoom', { room_name: room });
  await host.message('onSocketJoinRoom');
  guest.emit('joinRoom', { room_name: room });
  await guest.message('onSocketJoinRoom');
  return { room, host, guest };
}

test.before(async () => {
  server = await startDevserver();
});
test.afterEach(async () => {
  while (clients.length) clients.pop().close();
  await control(server, 'reset', {});
});
test.after(async () => {
  if (server) await server.stop();
});

test('a guest joins the waiting room of a made room; entrants and both downloads name the two', async () => {
  const room = await makeRoom();
  const host = await connected('battleWait', HOST);
  const guest = await connected('battleWait', GUEST);
  host.emit('joinRoom', { room_name: room });
  assert.equal((await host.message('onSocketJoinRoom')).payload.order_id, '1');
  guest.emit('joinRoom', { room_name: room });
  assert.equal((await guest.message('onSocketJoinRoom')).payload.order_id, '2');

  guest.emit('ready', { room_name: room, ready: '1' });
  assert.deepEqual((await host.message('onSocketReady')).payload, { avatar_id: '22', ready: '1' });
  assert.equal((await host.message('onSocketAllReady')).payload.ready, '1');
  const departure = await api(HOST, 'battle/matching/check_departure.php', { room_name: room });
  assert.deepEqual(departure.ready, ['22']);

  const entrants = await api(GUEST, 'battle/get_entrant.php', { room_name: room });
  assert.deepEqual(Object.values(entrants.entrant), ['11', '22']);

  const early = await api(GUEST, 'battle/download_guest.php', { organizer_avatar_id: '11', random_boost: '0', quest_flg: '0' });
  assert.equal(early.code, 50, 'no battle before the host has downloaded');
  const base = { room_name: room, quest_id: '101', quest_kind: '1', random_boost: '2', quest_rule: '0', difficulty: '0' };
  const refused = await api(GUEST, 'battle/download_host.php', { ...base, select_npc: {} });
  assert.equal(refused.code, 55, 'only the host downloads as host');
  const bad = await api(HOST, 'battle/download_host.php', { ...base, select_npc: { 0: { own_id: '0' } } });
  assert.equal(bad.error, 'bad_select_npc');
  const hosted = await api(HOST, 'battle/download_host.php', {
    ...base, select_npc: { 0: { own_id: '0', avatar_id: '0', npc_id: '7', npc_flg: '1' } },
  });
  assert.equal(hosted.code, 1);
  assert.equal(hosted.quest_data.quest_id, '101');
  assert.deepEqual(Object.values(hosted.user_battle_data).map((u) => (u.npc_id ? `npc${u.npc_id}` : u.avatar_id)), ['11', '22', 'npc7']);
  assert.equal(hosted.avatar_data.avatar_id, '11');
  // Two members to a line, the second of a pair in the rear; each with a
  // sword whose skill the flick up orders.
  const lines = Object.values(hosted.user_battle_data).map((u) => `${u.status.line}/${u.status.guard}/${u.status.npc_flg}`);
  assert.deepEqual(lines, ['1/0/0', '1/1/0', '2/0/1']);
  for (const u of Object.values(hosted.user_battle_data)) {
    const sword = u.equip['1']['0'];
    assert.equal(sword.kind, '1');
    assert.ok(Number(sword.skill_data.skill_id) > 0);
    assert.equal(u.appear.weapon_kind, sword.kind);
  }
  assert.equal(hosted.quest_data.wave, '2');
  assert.equal(hosted.quest_data.difficulty, '0');
  // What the figures load from the writable folder comes with the battle.
  const fetched = Object.values(hosted.resource_data).map((r) => r.resource_path);
  for (const rig of ['Enemy/Enemy1_1_1/Enemy1_1_1.sam', 'Enemy/Enemy2_1_1/Enemy2_1_1.sam']) assert.ok(fetched.includes(rig), rig);
  assert.ok(!fetched.some((f) => f.startsWith('Enemy/Enemy3_')), 'only the rigs of the battle\'s enemies');
  assert.ok(fetched.every((f) => f.startsWith('Enemy/') || f.startsWith('Sound/Battle/Voice/1/')), fetched.join());
  const guestDownload = await api(GUEST, 'battle/download_guest.php', { organizer_avatar_id: '11', random_boost: '2', quest_flg: '0' });
  assert.equal(guestDownload.code, 1);
  assert.equal(guestDownload.avatar_data.avatar_id, '22');
  const stranger = await api(OTHER, 'battle/download_guest.php', { organizer_avatar_id: '11', random_boost: '2', quest_flg: '0' });
  assert.equal(stranger.code, 55, 'a player outside the room gets no battle');

  const join = await api(OTHER, 'battle/set_confluence.php', { organizer_avatar_id: '11' });
  assert.equal(join.confluence, 1);
  assert.equal(join.room_data.room_name, room);
  const none = await api(OTHER, 'battle/set_confluence.php', { organizer_avatar_id: '99' });
  assert.equal(none.confluence, 0);
});

test('the waiting room relays the departure to every member and refuses what is not the host\'s', async () => {
  const { room, host, guest } = await joinedPair();

  guest.emit('waitEnd', { room_name: room, npc_size: '0' });
  assert.equal((await guest.message('onSocketError')).payload.reason, 'not_host');
  host.emit('sharePassword', { room_name: room, pass: '12345' });
  assert.equal((await guest.message('onSocketSharePassword')).payload.pass, '12345');
  guest.emit('requestAvatarData', { room_name: room, request_avatar_id: '11' });
  const asked = (await host.message('onSocketRequestAvatarData')).payload.send_socket_id;
  host.emit('sendAvatarData', {
    room_name: room, send_socket_id: asked, pos_x: '1.5', pos_y: '2.000000', motion: '3', get_own_id: '1', get_avatar_id: '11', battle_flg: '1',
  });
  assert.equal((await guest.message('onSocketGetAvatarData')).payload.avatar_id, '11');
  host.emit('waitEnd', { room_name: room, npc_size: '1', own_id0: '0', avatar_id0: '0', npc_id0: '7' });
  assert.equal((await host.message('onSocketError')).payload.reason, 'bad_npc_flg0');
  host.emit('waitEnd', { room_name: room, npc_size: '1', own_id0: '0', avatar_id0: '0', npc_id0: '7', npc_flg0: '1' });
  assert.equal((await guest.message('onSocketWaitEnd')).payload.npc_id0, '7');
  assert.equal((await host.message('onSocketWaitEnd')).payload.npc_size, '1');
  guest.emit('checkRoomState', { room_name: room });
  assert.equal((await guest.message('onSocketCheckRoomState')).payload.state, '3');
  host.emit('dissolutionRoom', { room_name: room });
  await guest.message('onSocketDissolutionRoom');
  guest.emit('checkRoomState', { room_name: room });
  await guest.message('onSocketCheckRoomStateError');
});

test('the download namespace relays progress within one room only', async () => {
  const a = await connected('battleDownload', HOST);
  const b = await connected('battleDownload', GUEST);
  const c = await connected('battleDownload', OTHER);
  a.emit('requestProgress', { room_name: 'r1' });
  assert.equal((await a.message('onSocketError')).payload.reason, 'not_joined');
  a.emit('joinRoom', { room_name: 'r1' });
  b.emit('joinRoom', { room_name: 'r1' });
  c.emit('joinRoom', { room_name: 'r2' });
  await Promise.all([a.message('onSocketJoinRoom'), b.message('onSocketJoinRoom'), c.message('onSocketJoinRoom')]);
  a.emit('requestProgress', { room_name: 'r1' });
  await b.message('onSocketRequestProgress');
  b.emit('responseProgress', { room_name: 'r1', progress: '300' });
  assert.equal((await b.message('onSocketError')).payload.reason, 'bad_progress');
  b.emit('responseProgress', { room_name: 'r1', progress: '40' });
  assert.deepEqual((await a.message('onSocketResponseProgress')).payload, { avatar_id: '22', progress: '40' });
  b.emit('responsePeriodEnd', { room_name: 'r1', code: '32' });
  assert.equal((await a.message('onSocketResponsePeriodEnd')).payload.code, '32');
  c.emit('devEcho', { x: '1' });
  await c.message('devEcho');
  assert.equal(c.count('onSocketRequestProgress'), 0, 'another room hears nothing');
  assert.equal(c.count('onSocketResponseProgress'), 0);
});

test('the regular-event list answers its stages, quests and resources', async () => {
  const japanDay = () => {
    const japan = new Date(Date.now() + 9 * 3600 * 1000);
    const day = japan.toISOString().slice(0, 10);
    return [String(japan.getUTCDay()), `${day} 00:00:00`, `${day} 23:59:59`];
  };
  const before = japanDay();
  const list = await api(HOST, 'event/get_event_list.php', {});
  const after = japanDay();
  assert.equal(list.code, 1);
  assert.deepEqual(Object.values(list.regular_event_stage).map((s) => s.stage_id), ['801', '802']);
  assert.ok(list.user_regular_event_quest && list.resource_data);
  // The week event is today's, Japan time: open now, until the day's end
  // (the day the request fell on, when it crossed midnight).
  const week = list.regular_event_stage.s802;
  const shown = [week.week, week.start_date, week.end_date];
  assert.deepEqual(shown, JSON.stringify(shown) === JSON.stringify(after) ? after : before);
});

test('joining the waiting room asks each member for the other\'s avatar, whose answer carries its seat and ready mark', async () => {
  const { room, host, guest } = await joinedPair();
  const forGuest = (await host.message('onSocketRequestAvatarData')).payload.send_socket_id;
  const forHost = (await guest.message('onSocketRequestAvatarData')).payload.send_socket_id;
  guest.emit('ready', { room_name: room, ready: '1' });
  await host.message('onSocketReady');
  const pos = { pos_x: '10.000000', pos_y: '20.000000', motion: '0', battle_flg: '1' };
  guest.emit('sendAvatarData', { room_name: room, send_socket_id: forHost, get_own_id: '2', get_avatar_id: '22', ...pos });
  const seen = (await host.message('onSocketGetAvatarData')).payload;
  assert.deepEqual([seen.avatar_data.avatar_id, seen.order_id, seen.ready], [22, '2', '1']);
  host.emit('sendAvatarData', { room_name: room, send_socket_id: forGuest, get_own_id: '1', get_avatar_id: '11', ...pos });
  const hostSeen = (await guest.message('onSocketGetAvatarData')).payload;
  assert.deepEqual([hostSeen.avatar_data.avatar_id, hostSeen.order_id, hostSeen.ready], [11, '1', '0']);
  host.emit('sendAvatarData', { room_name: room, send_socket_id: forGuest, get_own_id: '2', get_avatar_id: '22', ...pos });
  assert.equal((await host.message('onSocketError')).payload.reason, 'not_own_avatar');

  // The walking room's messages name no room: the joined one is meant.
  guest.emit('updatePos', { room_name: '', pos_x: '5.000000', pos_y: '6.000000', flip_x: '1' });
  assert.deepEqual((await host.message('onSocketUpdateAvatarPos')).payload, { avatar_id: '22', pos_x: '5.000000', pos_y: '6.000000', flip_x: '1' });
  guest.emit('updateMotion', { room_name: '', motion: '3' });
  assert.equal((await host.message('onSocketUpdateAvatarMotion')).payload.motion, '3');
  guest.emit('updatePos', { room_name: '', pos_x: '5', pos_y: '6', flip_x: '2' });
  assert.equal((await guest.message('onSocketError')).payload.reason, 'bad_flip_x');
  const stranger = await connected('battleWait', OTHER);
  stranger.emit('updatePos', { room_name: '', pos_x: '5', pos_y: '6' });
  assert.equal((await stranger.message('onSocketError')).payload.reason, 'not_joined');
});
