'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, control, RealtimeClient } = require('../testing/harness');

let server;
const clients = [];

async function member(account) {
  const c = new RealtimeClient(server, 'battlePlayerCheck', { account });
  clients.push(c);
  await c.message('onSocketInitID');
  c.emit('responseInitID');
  await c.message('onSocketFinishedInitID');
  c.emit('finishedInitID');
  return c;
}

const A = { own_id: '1', avatar_id: '11', user_agent: 'velmora-test/1.0' };
const B = { own_id: '2', avatar_id: '22', user_agent: 'velmora-test/1.0' };
const ROOM = 'room9_pc';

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

test('events reach the other members with the sender socket, replies reach one member, members are listed', async () => {
  const a = await member(A);
  const b = await member(B);
  a.emit('sendEvent', { event_key: 'joinRoom', room_name: ROOM, avatar_name: 'A' });
  a.emit('getRoomMember', { room_name: ROOM });
  await a.message('onSocketGetRoomMember');
  b.emit('sendEvent', { event_key: 'aliveCheckPlayer', room_name: ROOM });
  const asked = (await a.message('onSocketSendEvent')).payload;
  assert.equal(asked.event_key, 'aliveCheckPlayer');
  a.emit('replyEvent', { event_key: 'alivePlayer', room_name: ROOM, send_socket_id: asked.socket_id });
  const answer = (await b.message('onSocketSendEvent')).payload;
  assert.equal(answer.event_key, 'alivePlayer');
  assert.equal(answer.avatar_id, '11');
  assert.equal(answer.send_socket_id, undefined);
  a.emit('getRoomMember', { event_key: 'getRoomMember', room_name: ROOM });
  assert.deepEqual(Object.values((await a.message('onSocketGetRoomMember', 1)).payload.members).sort(), ['11', '22']);
  assert.equal(b.count('onSocketSendEvent'), 1, 'the joinRoom was sent before b was a member');
});

test('a kicked avatar hears the kick and leaves; a member whose socket ends leaves too', async () => {
  const a = await member(A);
  const b = await member(B);
  a.emit('getRoomMember', { room_name: ROOM });
  await a.message('onSocketGetRoomMember');
  b.emit('kickAvatar', { event_key: 'kickAvatar', room_name: ROOM, kick_avatar_id: '11' });
  await a.message('onSocketKick');
  assert.equal((await b.message('onSocketSendEvent')).payload.event_key, 'leaveRoom');
  b.emit('getRoomMember', { room_name: ROOM });
  assert.deepEqual(Object.values((await b.message('onSocketGetRoomMember')).payload.members), ['22']);

  a.emit('getRoomMember', { room_name: ROOM });
  await a.message('onSocketGetRoomMember', 1);
  a.close();
  const left = (await b.message('onSocketSendEvent', 1)).payload;
  assert.deepEqual([left.event_key, left.avatar_id], ['leaveRoom', '11']);
});

test('malformed requests get onSocketError and change nothing', async () => {
  const a = await member(A);
  const cases = [
    ['sendEvent', { event_key: 'joinRoom', room_name: 'room9' }],
    ['sendEvent', { event_key: 'takeHost', room_name: ROOM }],
    ['sendEvent', { room_name: ROOM }],
    ['replyEvent', { event_key: 'alivePlayer', room_name: ROOM }],
    ['replyEvent', { event_key: 'alivePlayer', room_name: ROOM, send_socket_id: 'nobody' }],
    ['getRoomMember', { room_name: 5 }],
    ['kickAvatar', { room_name: ROOM, kick_avatar_id: '-1' }],
    ['kickAvatar', { room_name: ROOM, kick_avatar_id: 'x' }],
  ];
  for (const [event, payload] of cases) a.emit(event, payload);
  await a.message('onSocketError', cases.length - 1);
  assert.equal(a.count('onSocketKick'), 0);
});

test('a relayed event carries the payload as sent and the sender\'s socket, and names no sender avatar', async () => {
  const a = await member(A);
  const b = await member(B);
  a.emit('getRoomMember', { room_name: ROOM });
  await a.message('onSocketGetRoomMember');
  b.emit('sendEvent', { event_key: 'aliveCheckPlayer', room_name: ROOM });
  const asked = (await a.message('onSocketSendEvent')).payload;
  assert.equal(asked.sender_avatar_id, undefined);
  assert.equal(typeof asked.socket_id, 'string');
  a.emit('replyEvent', { event_key: 'alivePlayer', room_name: ROOM, send_socket_id: asked.socket_id });
  assert.equal((await b.message('onSocketSendEvent')).payload.sender_avatar_id, undefined);
  a.emit('sendEvent', { event_key: 'leaveRoom', room_name: ROOM, avatar_id: '22' });
  const forged = (await b.message('onSocketSendEvent', 1)).payload;
  assert.deepEqual([forged.avatar_id, forged.sender_avatar_id], ['22', undefined]);
  a.emit('sendEvent', { event_key: 'joinRoom', room_name: ROOM, avatar_name: 'A' });
  await b.message('onSocketSendEvent', 2);
  b.close();
  const gone = (await a.message('onSocketSendEvent', 1)).payload;
  assert.deepEqual([gone.event_key, gone.avatar_id, gone.sender_avatar_id], ['leaveRoom', '22', undefined]);
});
