'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, control, RealtimeClient } = require('../testing/harness');

let server;
const clients = [];

async function entered(account, room) {
  const c = new RealtimeClient(server, 'battleMain', { account });
  clients.push(c);
  await c.message('onSocketInitID');
  c.emit('responseInitID');
  await c.message('onSocketFinishedInitID');
  c.emit('finishedInitID');
  c.emit('enterRoom', { room_name: room, bc3: 'enterRoom', bc4: 'onSocketFinishedEnteringRoom' });
  await c.message('onSocketFinishedEnteringRoom');
  return c;
}

const HOST = { own_id: '1', avatar_id: '10', user_agent: 'velmora-test/1.0' };
const GUEST = { own_id: '2', avatar_id: '20', user_agent: 'velmora-test/1.0' };
const OTHER = { own_id: '3', avatar_id: '30', user_agent: 'velmora-test/1.0' };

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

test('the relay reaches the members of one room by emitAll, emitBroadcast and emitIndividual', async () => {
  const host = await entered(HOST, 'r1');
  const guest = await entered(GUEST, 'r1');
  const stranger = await entered(OTHER, 'r2');
  const other = (await host.message('onSocketFinishedEnteringRoomOther')).payload;
  assert.equal(other.avatar_id, '20');
  assert.equal(other.bc4, 'onSocketFinishedEnteringRoomOther');

  host.emit('emitAll', { room_name: 'r1', bc3: '9', bc4: '_9', bc2: '100', seed: '5' });
  assert.equal((await host.message('_9')).payload.seed, '5', 'the sender too');
  assert.equal((await guest.message('_9')).payload.avatar_id, '10');
  host.emit('emitBroadcast', { room_name: 'r1', bc4: '_4' });
  await guest.message('_4');
  // An individual message names its true sender, whatever it claims.
  guest.emit('emitIndividual', { room_name: 'r1', bc4: '_9', bc5: '10', bc6: '1', avatar_id: '30' });
  assert.equal((await host.message('_9', 1)).payload.avatar_id, '20');
  guest.emit('candidacyHost', { room_name: 'r1', host_id: '20' });
  assert.equal((await host.message('onSocketCandidacyHost')).payload.host_id, '20');
  await guest.message('onSocketCandidacyHost');
  assert.equal(host.count('_4'), 0);
  assert.equal(guest.count('_9'), 1);
  assert.equal(stranger.count('_9') + stranger.count('onSocketCandidacyHost'), 0, 'another room hears nothing');
});

test('a rescue request is answered to the room with whether anyone more can join', async () => {
  const host = await entered(HOST, 'r5');
  const guest = await entered(GUEST, 'r5');
  host.emit('setHelpRequest', { room_name: 'r5', organizer_avatar_id: '10', help_request_kind: '5' });
  const answer = (await host.message('onSocketSetHelpRequest')).payload;
  assert.equal(answer.flg, '1');
  assert.equal(answer.help_request_kind, '5');
  assert.equal((await guest.message('onSocketSetHelpRequest')).payload.flg, '1');
  await entered(OTHER, 'r5');
  await entered({ own_id: '4', avatar_id: '40', user_agent: 'velmora-test/1.0' }, 'r5');
  host.emit('setHelpRequest', { room_name: 'r5', organizer_avatar_id: '10', help_request_kind: '1' });
  assert.equal((await host.message('onSocketSetHelpRequest', 1)).payload.flg, '0', 'a full room takes nobody more');
  for (const bad of [{ help_request_kind: '1' }, { organizer_avatar_id: '10', help_request_kind: 'all' }]) {
    host.emit('setHelpRequest', { room_name: 'r5', ...bad });
  }
  assert.equal((await host.message('onSocketError')).payload.reason, 'bad_help_request');
  assert.equal((await host.message('onSocketError', 1)).payload.reason, 'bad_help_request');
  assert.equal(host.count('onSocketSetHelpRequest'), 2);
});

test('malformed relays get onSocketError and go nowhere', async () => {
  const host = await entered(HOST, 'r3');
  const guest = await entered(GUEST, 'r3');
  const cases = [
    ['emitAll', { bc4: '_9' }, 'missing_room_name'],
    ['emitAll', { room_name: 'r4', bc4: '_9' }, 'not_in_room'],
    ['emitAll', { room_name: 'r3' }, 'missing_on_method'],
    ['emitIndividual', { room_name: 'r3', bc4: '_9', bc5: 'x' }, 'bad_receiver'],
    ['emitIndividual', { room_name: 'r3', bc4: '_9' }, 'bad_receiver'],
    ['candidacyHost', { host_id: '20' }, 'missing_room_name'],
    ['enterRoom', { room_name: '' }, 'missing_room_name'],
  ];
  for (const [event, payload] of cases) guest.emit(event, payload);
  const reasons = [];
  for (let i = 0; i < cases.length; i += 1) reasons.push((await guest.message('onSocketError', i)).payload.reason);
  assert.deepEqual(reasons, cases.map((c) => c[2]));
  assert.equal(host.count('_9') + host.count('onSocketCandidacyHost'), 0);
});
