'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, control, postApi, RealtimeClient, sleep } = require('../testing/harness');

let server;
const clients = [];

const A = { own_id: '1001', avatar_id: '2001', user_agent: 'velmora-test/1.0' };
const B = { own_id: '1002', avatar_id: '3003', user_agent: 'velmora-test/1.0' };

async function entered(ns, account, pos = ['10.000000', '20.000000']) {
  const c = new RealtimeClient(server, ns, { account });
  clients.push(c);
  const init = await c.message('onSocketInitID');
  c.socketId = init.payload.socket_id;
  c.emit('responseInitID');
  await c.message('onSocketFinishedInitID');
  c.emit('finishedInitID');
  c.emit('getRoomId', { room_name: '' });
  const id = (await c.message('onSocketGetRoomId')).payload;
  c.emit('joinRoom', { room_name: '', room_id: String(id.room_id), pos_x: pos[0], pos_y: pos[1], motion: '0' });
  c.roomName = (await c.message('onSocketJoinRoom')).payload.room_name;
  return c;
}

test.before(async () => {
  server = await startDevserver();
});
test.afterEach(async () => {
  while (clients.length) clients.pop().close();
  await sleep(100);
  await control(server, 'reset', {});
});
test.after(async () => {
  if (server) await server.stop();
});

test('a joiner is announced, learns the members through their answers, and sees them walk and leave', async () => {
  const a = await entered('lobby', A);
  assert.equal(a.roomName, 'lobby_25');
  const b = await entered('lobby', B, ['-5.500000', '7.000000']);
  const joiner = (await a.message('onSocketGetAvatarData')).payload;
  assert.equal(joiner.avatar_data.avatar_id, 3003);
  assert.equal(joiner.avatar_data.avatar_name, 'レン');
  assert.equal(joiner.pos_x, -5.5);
  const ask = (await a.message('onSocketRequestAvatarData')).payload;
  assert.equal(ask.send_socket_id, b.socketId);
  a.emit('sendAvatarData', { room_name: a.roomName, send_socket_id: ask.send_socket_id, pos_x: '1.000000',
    pos_y: '2.000000', motion: '7' });
  const member = (await b.message('onSocketGetAvatarData')).payload;
  assert.equal(member.avatar_data.avatar_id, 2001);
  assert.equal(member.motion, 7);
  assert.equal(member.guardian_data.tribe_id, 1);

  b.emit('updatePos', { room_name: b.roomName, pos_x: '30.000000', pos_y: '40.000000', flip_x: '1' });
  const walk = (await a.message('onSocketUpdateAvatarPos')).payload;
  assert.deepEqual(walk, { avatar_id: 3003, pos_x: 30, pos_y: 40, flip_x: 1 });
  b.emit('updateMotion', { room_name: b.roomName, motion: '5' });
  assert.deepEqual((await a.message('onSocketUpdateAvatarMotion')).payload, { avatar_id: 3003, motion: 5 });
  b.emit('sendNice', { room_name: b.roomName, send_own_id: '1001', send_avatar_id: '2001' });
  const nice = (await a.message('onSocketSendNice')).payload;
  assert.equal(nice.avatar_id, 3003);
  assert.equal(nice.get_friend_pt, 10);
  assert.equal((await b.message('onSocketSendNice')).payload.friend_pt_self, nice.friend_pt_self);

  b.close();
  assert.deepEqual((await a.message('onSocketLeaveRoom')).payload, { avatar_id: 3003 });
});

test('the rooms announce the rank, total power, look and guardian the login gives, and a Nice adds to the friend coins the login holds', async () => {
  // The login of an avatar's own player (3003 is 1003's).
  const login = async (ownId, avatarId) => (await postApi(server, 'login/download_user.php',
    { own_id: ownId, avatar_id: avatarId }, { userAgent: 'velmora-test/1.0' })).opened.value.avatar_data;
  const before = await login('1003', '3003');
  const a = await entered('lobby', A);
  const b = await entered('lobby', B);
  const joiner = (await a.message('onSocketGetAvatarData')).payload;
  assert.equal(joiner.avatar_data.rank, Number(before.rank));
  // As the own status reckons it: the record's hp 320 and sp 60, the worn
  // sword's 120 + 15 attack, 20 defence and 30 hp, the clothes' 5 and 60.
  assert.deepEqual([Number(before.hp), Number(before.sp)], [320, 60]);
  assert.equal(joiner.avatar_data.total_point, 630);
  // The look its outfit gives it, which the status and friend screens draw.
  assert.equal(joiner.avatar_data.appear_data.clothes, 501);
  // And the main guardian its guardian download gives it.
  const guardians = (await postApi(server, 'login/download_guardian.php', { own_id: '1003', avatar_id: '3003' },
    { userAgent: 'velmora-test/1.0' })).opened.value.guardian_data;
  const main = Object.values(guardians).find((row) => Number(row.main_flg) === 1);
  assert.ok(main);
  assert.deepEqual([joiner.guardian_data.u_id, joiner.guardian_data.img_id], [main.u_id, main.img_id]);
  const ask = (await a.message('onSocketRequestAvatarData')).payload;
  a.emit('sendAvatarData', { room_name: a.roomName, send_socket_id: ask.send_socket_id, pos_x: '1.000000',
    pos_y: '2.000000', motion: '0' });
  const member = (await b.message('onSocketGetAvatarData')).payload;
  assert.equal(member.avatar_data.rank, Number((await login('1001', '2001')).rank));
  b.emit('sendNice', { room_name: b.roomName, send_own_id: '1001', send_avatar_id: '2001' });
  const nice = (await b.message('onSocketSendNice')).payload;
  // The whole count the client stores, not the Nices' alone.
  assert.equal(nice.friend_pt_self, Number(before.friend_pt) + 10);
  assert.equal(Number((await login('1003', '3003')).friend_pt), nice.friend_pt_self);
});

test('requests that fail their checks are ignored and noted', async () => {
  const a = await entered('guild', A);
  assert.equal(a.roomName, 'guild_1');
  const b = await entered('guild', B);
  await a.message('onSocketRequestAvatarData');
  b.emit('updatePos', { room_name: 'other', pos_x: '1', pos_y: '1', flip_x: '0' });
  b.emit('updatePos', { room_name: b.roomName, pos_x: 'x', pos_y: '1', flip_x: '0' });
  b.emit('updateMotion', { room_name: b.roomName, motion: '-1' });
  b.emit('sendNice', { room_name: b.roomName, send_own_id: '1', send_avatar_id: '999' });
  b.emit('sendAvatarData', { room_name: b.roomName, send_socket_id: 'nobody', pos_x: '1', pos_y: '1', motion: '0' });
  b.emit('updateMotion', { room_name: b.roomName, motion: '2' });
  assert.deepEqual((await a.message('onSocketUpdateAvatarMotion')).payload, { avatar_id: 3003, motion: 2 });
  const log = await control(server, 'log?kind=socket&namespace=guild');
  const refused = log.entries.filter((e) => e.event === 'room_refused').map((e) => e.reason);
  assert.deepEqual(refused, ['bad_pos', 'bad_pos', 'bad_motion', 'bad_nice', 'unknown_requester']);
});
