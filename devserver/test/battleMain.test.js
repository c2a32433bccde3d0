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
  // Both answers name every member, so that each client lets all players appear.
  assert.deepEqual(other.join_user, { 0: '10', 1: '20' });
  assert.deepEqual((await guest.message('onSocketFinishedEnteringRoom')).payload.join_user, { 0: '10', 1: '20' });
  assert.deepEqual((await stranger.message('onSocketFinishedEnteringRoom')).payload.join_user, { 0: '30' });

  const action = { action_avatar_id: '10', action: '1', target_ally: '10', target_enemy: '1001', sp: '0', en: '0' };
  host.emit('emitAll', { room_name: 'r1', bc3: '9', bc4: '_9', bc2: '100', ...action, seed: '5' });
  assert.equal((await host.message('_9')).payload.seed, '5', 'the sender too');
  assert.equal((await guest.message('_9')).payload.avatar_id, '10');
  host.emit('emitBroadcast', { room_name: 'r1', bc4: '_4' });
  await guest.message('_4');
  // An individual message names its true sender, whatever it claims.
  guest.emit('emitIndividual', { room_name: 'r1', bc4: '_9', bc5: '10', bc6: '1', avatar_id: '30', ...action, seed: '6' });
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

test('a battle message its receivers could not read gets bad_key and goes nowhere', async () => {
  const host = await entered(HOST, 'r5');
  const guest = await entered(GUEST, 'r5');
  const action = { action_avatar_id: '20', action: '1', target_ally: '20', target_enemy: '1001', sp: '3', en: '0', seed: '123456' };
  const enemy = { action_enemy_id: '1001', action: 1, target_ally: '0', target_enemy: '20', seed: '123456' };
  const defence = { enemy_id: '1001', from_avatar_id: '20', to_avatar_id: '10', seed: '654321' };
  const cases = [
    ['emitIndividual', { bc4: '_9', bc5: '10', ...action, seed: undefined }, 'seed'],
    ['emitIndividual', { bc4: '_9', bc5: '10', ...action, sp: 'lots' }, 'sp'],
    ['emitIndividual', { bc4: '_9', bc5: '10', ...action, action_avatar_id: {} }, 'action_avatar_id'],
    ['emitAll', { bc4: '_15', ...enemy, target_enemy: '20a' }, 'target_enemy'],
    ['emitAll', { bc4: '_15', ...enemy, action: 1.5 }, 'action'],
    ['emitAll', { bc4: '_16' }, 'subject_id'],
    ['emitAll', { bc4: '_19', ...defence, from_avatar_id: '' }, 'from_avatar_id'],
    ['emitAll', { bc4: '_22', host_id: '10' }, 'scene'],
    ['candidacyHost', { host_id: 'me' }, 'host_id'],
  ];
  for (const [event, payload] of cases) guest.emit(event, { room_name: 'r5', ...payload });
  for (let i = 0; i < cases.length; i += 1) {
    const error = (await guest.message('onSocketError', i)).payload;
    assert.deepEqual([error.reason, error.key], ['bad_key', cases[i][2]], JSON.stringify(cases[i][1]));
  }
  // Whole messages, a host's notice and an acknowledgement pass.
  guest.emit('emitIndividual', { room_name: 'r5', bc4: '_9', bc5: '10', ...action });
  guest.emit('emitAll', { room_name: 'r5', bc4: '_19', ...defence });
  guest.emit('emitAll', { room_name: 'r5', bc4: '_15', bc7: '1', bc9: '15_1_1' });
  guest.emit('emitIndividual', { room_name: 'r5', bc4: '_9', bc5: '10', bc8: '1', bc9: '9_1_1' });
  guest.emit('emitAll', { room_name: 'r5', bc4: '_22', host_id: '10', scene: { wave_id: 2, time_limit: 90 } });
  await host.message('_22');
  assert.equal(host.count('_9'), 2);
  assert.equal(host.count('_19') + host.count('_15'), 2);
  assert.equal(host.count('_16') + host.count('onSocketCandidacyHost'), 0);
  assert.equal(guest.count('onSocketError'), cases.length);
});
