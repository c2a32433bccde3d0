'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, control, RealtimeClient } = require('../testing/harness');

let server;
const clients = [];

async function joined(ns, account, parent) {
  const c = new RealtimeClient(server, ns, { account });
  clients.push(c);
  await c.message('onSocketInitID');
  c.emit('responseInitID');
  await c.message('onSocketFinishedInitID');
  c.emit('finishedInitID');
  c.emit('joinRoom', { room_kind: '4', parent_id: parent, unique_key: '', browse_only: '0', final_read_u_id_data: {} });
  await c.message('onSocketJoinRoom');
  return c;
}

const A = { own_id: '1', avatar_id: '11', user_agent: 'velmora-test/1.0' };
const B = { own_id: '2', avatar_id: '22', user_agent: 'velmora-test/1.0' };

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

test('a line goes to every member of the room, the sender too, with the next u_id', async () => {
  const a = await joined('chatGuild', A, '901');
  const b = await joined('chatGuild', B, '901');
  const room = (await a.message('onSocketJoinRoom')).payload;
  assert.ok(room.room_id > 0);
  assert.equal((await b.message('onSocketJoinRoom')).payload.room_name, room.room_name);
  const line = { room_id: String(room.room_id), room_name: room.room_name, chat_kind: '4', stamp_id: '0', bonus: '0',
    fixedword_id: '0', system_flg: '0', auto_flg: '0' };
  b.emit('sendMessage', { ...line, message: 'a\\"b' });
  b.emit('sendMessage', { ...line, message: 'c' });
  const first = (await a.message('onSocketReceiveMessage')).payload.msg_data;
  const second = (await a.message('onSocketReceiveMessage', 1)).payload.msg_data;
  assert.equal(first.message, 'a"b', 'the escaped text is kept as typed');
  assert.equal(first.avatar_id, 22);
  assert.equal(second.u_id, first.u_id + 1);
  assert.equal((await b.message('onSocketReceiveMessage', 1)).payload.msg_data.message, 'c');

  a.emit('getKindLogUnread', { final_read_u_id_data: { 4: { 901: String(first.u_id) } }, my_message_flg: '0' });
  const unread = (await a.message('onSocketGetKindLogUnread')).payload;
  assert.deepEqual(unread.final_read_u_id_data, { 4: { 901: second.u_id } });
  assert.deepEqual(unread.unread_counts, { 4: { 901: 1 } });

  a.emit('loadLog', { room_id: String(room.room_id), chat_kind: '4', get_log_date: '0' });
  const log = (await a.message('onSocketLoadLog')).payload.log_data;
  assert.deepEqual(Object.values(log).map((e) => e.message), ['a"b', 'c']);
});

test('malformed requests get onSocketError and change nothing', async () => {
  const a = await joined('chatLobby', A, '0');
  const cases = [
    ['joinRoom', { room_kind: 'x', parent_id: '1', unique_key: '' }],
    ['joinRoom', { room_kind: '2', parent_id: '1', unique_key: '', browse_only: 'yes' }],
    ['loadLog', { room_id: '-1', chat_kind: '2', get_log_date: '0' }],
    ['sendMessage', { room_id: '1', chat_kind: '2', stamp_id: '0', fixedword_id: '0', system_flg: '0', bonus: '0' }],
    ['getKindLogUnread', { my_message_flg: '0' }],
    ['blockSetting', { room_id: '1', flg: '2' }],
    ['loadAvatar', { get_own_id: '1', get_avatar_id: 'a', send_socket_id: '' }],
    ['leaveRoom', { room_name: 'not mine' }],
  ];
  for (const [event, payload] of cases) a.emit(event, payload);
  await a.message('onSocketError', cases.length - 1);
  assert.equal(a.count('onSocketReceiveMessage'), 0);
  assert.equal(a.count('onSocketJoinRoom'), 1);
});

test('a message to a room not joined fails, and a block answers the whole block map', async () => {
  const a = await joined('chatPartner', A, '902');
  const room = (await a.message('onSocketJoinRoom')).payload;
  a.emit('sendMessage', { room_id: '1', room_name: 'elsewhere', chat_kind: '5', stamp_id: '0', bonus: '0',
    fixedword_id: '0', message: 'x', system_flg: '0', auto_flg: '0' });
  await a.message('onSocketFailureSendMessage');
  a.emit('blockSetting', { room_id: String(room.room_id), flg: '1' });
  const block = (await a.message('onSocketBlockSetting')).payload.block;
  assert.deepEqual(block, { 4: { [room.room_id]: { parent_id: 902, room_id: room.room_id } } });
  a.emit('loadAvatar', { get_own_id: '2', get_avatar_id: '3003', send_socket_id: '' });
  assert.equal((await a.message('onSocketLoadAvatar')).payload.avatar_name, 'レン');
});
