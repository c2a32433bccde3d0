'use strict';
// The battle chat: one room per host and battle room name, so two battles of
// one host never hear each other; a join without the room name is refused.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, control, RealtimeClient } = require('../testing/harness');

let server;
const clients = [];

async function opened(account) {
  const c = new RealtimeClient(server, 'chatBattle', { account });
  clients.push(c);
  await c.message('onSocketInitID');
  c.emit('responseInitID');
  await c.message('onSocketFinishedInitID');
  c.emit('finishedInitID');
  return c;
}

async function joined(account, roomName) {
  const c = await opened(account);
  c.emit('joinRoom', { room_kind: '1', parent_id: '4004', unique_key: roomName, browse_only: '0',
    final_read_u_id_data: {} });
  return { c, room: (await c.message('onSocketJoinRoom')).payload };
}

const account = (n) => ({ own_id: String(n), avatar_id: String(n * 11), user_agent: 'velmora-test/1.0' });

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

test('the members of one battle hear each other and another battle of the host hears nothing', async () => {
  const a = await joined(account(1), 'room7');
  const b = await joined(account(2), 'room7');
  const other = await joined(account(3), 'room8');
  assert.equal(b.room.room_name, a.room.room_name);
  assert.notEqual(other.room.room_name, a.room.room_name);
  b.c.emit('sendMessage', { room_id: String(b.room.room_id), room_name: b.room.room_name, chat_kind: '1',
    stamp_id: '5', bonus: '1', fixedword_id: '0', message: '', system_flg: '0', auto_flg: '0' });
  const entry = (await a.c.message('onSocketReceiveMessage')).payload.msg_data;
  assert.equal(entry.avatar_id, 22);
  assert.equal(entry.stamp_id, 5);
  assert.equal(entry.bonus, 1, 'the bonus mark travels');
  await b.c.message('onSocketReceiveMessage');
  assert.equal(other.c.count('onSocketReceiveMessage'), 0);
});

test('a battle chat join without the battle room name is refused', async () => {
  const c = await opened(account(1));
  c.emit('joinRoom', { room_kind: '1', parent_id: '4004', unique_key: '', browse_only: '0', final_read_u_id_data: {} });
  assert.equal((await c.message('onSocketError')).payload.reason, 'bad_unique_key');
});
