'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, control, RealtimeClient, sleep } = require('../testing/harness');
const { splitPieces } = require('../lib/realtime');

let server;
const clients = [];
const client = (ns, opts) => {
  const c = new RealtimeClient(server, ns, opts);
  clients.push(c);
  return c;
};

test.before(async () => {
  server = await startDevserver({ args: ['--heartbeat-ms', '300'] });
});
test.afterEach(async () => {
  while (clients.length) clients.pop().close();
  await control(server, 'reset', {});
});
test.after(async () => {
  if (server) await server.stop();
});

test('splitPieces cuts a text into at most 255 numbered pieces', () => {
  assert.deepEqual(splitPieces('abcdef', 2, 'k'), [
    { key: 'k', id: 0, max: 3, str: 'ab' }, { key: 'k', id: 1, max: 3, str: 'cd' }, { key: 'k', id: 2, max: 3, str: 'ef' }]);
  assert.deepEqual(splitPieces('abc', 10, 'k'), [{ key: 'k', id: 0, max: 1, str: 'abc' }]);
  assert.deepEqual(splitPieces('abc', 10, 'k', true).map((p) => p.str), ['ab', 'c']);
  assert.deepEqual(splitPieces('', 10, 'k'), [{ key: 'k', id: 0, max: 1, str: '' }]);
  const most = splitPieces('x'.repeat(1020), 1, 'k');
  assert.equal(most.length, 255);
  assert.ok(most.every((p) => p.max === 255 && p.str.length === 4));
  const many = splitPieces('x'.repeat(1000), 1, 'k');
  assert.ok(many.length <= 255);
  assert.equal(many.map((p) => p.str).join(''), 'x'.repeat(1000));
  assert.ok(many.every((p, i) => p.id === i && p.max === many.length && p.str.length > 0));
});

async function socketLog(ns, since = 0) {
  return (await control(server, `log?kind=socket&namespace=${ns}&since=${since}`)).entries;
}

test('the handshake runs in four messages, then the server sets the heartbeat', async () => {
  const c = client('lobby');
  const init = await c.message('onSocketInitID');
  assert.equal(init.ok, true);
  assert.equal(init.payload.socket_id, c.socket.id);
  assert.equal(c.count('onSocketFinishedInitID'), 0, 'nothing before the client answers');
  c.emit('responseInitID');
  const finished = await c.message('onSocketFinishedInitID');
  assert.deepEqual(finished.payload, {});
  assert.equal(c.count('onSetMyHeartbeat'), 0);
  c.emit('finishedInitID');
  const hb = await c.message('onSetMyHeartbeat');
  assert.deepEqual(hb.payload, { ms: 300 });
  const sockets = (await control(server, 'sockets')).sockets;
  const mine = sockets.find((s) => s.id === c.socket.id);
  assert.equal(mine.namespace, 'lobby');
  assert.equal(mine.stage, 'ready');
  assert.deepEqual(mine.account, { own_id: '5', avatar_id: '7', user_agent: 'velmora-test/1.0' });
  const events = (await socketLog('lobby')).filter((e) => e.socket === c.socket.id && e.event !== 'connect')
    .map((e) => `${e.direction} ${e.event}`);
  assert.deepEqual(events, ['out onSocketInitID', 'in responseInitID', 'out onSocketFinishedInitID',
    'in finishedInitID', 'out onSetMyHeartbeat']);
});

test('every server event is a piece {key, id, max, str} given as JSON text', async () => {
  const c = client('chatLobby');
  await c.message('onSocketInitID');
  const [raw] = c.raw;
  assert.equal(raw.event, 'onSocketInitID');
  assert.equal(raw.args.length, 1);
  assert.equal(typeof raw.args[0], 'string');
  const piece = JSON.parse(raw.args[0]);
  assert.deepEqual(Object.keys(piece), ['key', 'id', 'max', 'str']);
  assert.equal(piece.id, 0);
  assert.equal(piece.max, 1);
  assert.deepEqual(Object.keys(JSON.parse(piece.str)), ['data', 'h']);
});

test('the heartbeat is answered, reset and stopped', async () => {
  const c = client('guild');
  await c.handshake();
  c.emit('onMyHeartbeat', { ms: 300 });
  const beat = await c.message('onMyHeartbeat');
  assert.deepEqual(beat.payload, { ms: 300 });
  c.emit('onMyHeartbeat', { ms: 300 });
  await c.message('onMyHeartbeat', 1);
  c.emit('onResetMyHeartbeat', { ms: 1500.0 });
  const set = await c.message('onSetMyHeartbeat', 1);
  assert.deepEqual(set.payload, { ms: 1500 });
  c.emit('onMyHeartbeat', { ms: 1500 });
  assert.deepEqual((await c.message('onMyHeartbeat', 2)).payload, { ms: 1500 });
  c.emit('stopMyHeartbeat');
  await sleep(100);
  const mine = (await control(server, 'sockets')).sockets.find((s) => s.id === c.socket.id);
  assert.equal(mine.heartbeat, 'stopped');
});

test('a long event arrives in pieces that join to a verified envelope', async () => {
  await control(server, 'settings', { piece_size: 64 });
  const c = client('battleMain');
  await c.handshake();
  const payload = { text: 'x'.repeat(2000), list: { 0: 1, 1: 2 }, name: 'ヴェルモラ' };
  const sent = await control(server, 'emit', { namespace: 'battleMain', event: 'battleSync', payload });
  assert.deepEqual(sent.sent, [c.socket.id]);
  const m = await c.message('battleSync');
  assert.equal(m.ok, true);
  assert.deepEqual(m.payload, payload);
  assert.ok(m.pieceCount > 30, `pieces: ${m.pieceCount}`);
  assert.deepEqual(m.arrival, [...Array(m.pieceCount).keys()]);
  const pieces = c.raw.filter((r) => r.event === 'battleSync').map((r) => JSON.parse(r.args[0]));
  assert.ok(pieces.every((p) => p.key === m.key && p.max === m.pieceCount && p.str.length <= 64));
});

test('no event needs more than 255 pieces', async () => {
  await control(server, 'settings', { piece_size: 1 });
  const c = client('battleWait');
  await c.handshake();
  const pieces = c.raw.filter((r) => r.event === 'onSetMyHeartbeat').map((r) => JSON.parse(r.args[0]));
  assert.ok(pieces.length <= 255 && pieces.length > 100);
  assert.equal(pieces[0].max, pieces.length);
});

test('devEcho sends the verified message back, with the account fields', async () => {
  const c = client('chatFriend');
  await c.handshake();
  c.emit('devEcho', { hello: 'world', own_id: '11' });
  const m = await c.message('devEcho');
  assert.deepEqual(m.payload, { hello: 'world', own_id: '11', avatar_id: '7', user_agent: 'velmora-test/1.0' });
});

test('client messages that fail the check are ignored and logged', async () => {
  const c = client('chatGuild');
  await c.message('onSocketInitID');
  const mark = (await control(server, 'log')).last;
  c.emit('responseInitID', {}, { seal: false });
  c.socket.emit('responseInitID', 'not json');
  c.socket.emit('responseInitID');
  c.account = { own_id: 'x5', avatar_id: '7', user_agent: 'u' };
  c.emit('responseInitID');
  await sleep(300);
  assert.equal(c.count('onSocketFinishedInitID'), 0);
  const reasons = (await socketLog('chatGuild', mark)).filter((e) => e.direction === 'in').map((e) => e.reason);
  assert.deepEqual(reasons, ['bad_tag', 'not_json', 'not_object', 'missing_account_fields']);
  c.account = { own_id: '-3', avatar_id: '0', user_agent: '' };
  c.emit('responseInitID');
  await c.message('onSocketFinishedInitID');
});

test('all seventeen namespaces accept a connection and run the handshake', async () => {
  const { namespaces } = server.info;
  assert.deepEqual(namespaces, ['lobby', 'guild', 'battleWait', 'battleDownload', 'battleMain', 'battlePlayerCheck',
    'chatBattle', 'chatFriend', 'chatGuild', 'chatPartner', 'chatLobby', 'guardianBattleReady', 'guardianBattleMain',
    'chatGuardianBattle', 'chatOfficial', 'chatBattleWait', 'chatInvite']);
  const all = namespaces.map((ns) => client(ns));
  const beats = await Promise.all(all.map((c) => c.handshake()));
  assert.ok(beats.every((b) => b.payload.ms === 300));
});

test('an unknown namespace is refused', async () => {
  const c = client('nowhere');
  await assert.rejects(c.connected(), /Invalid namespace/);
});

test('the long-polling transport works too', async () => {
  const c = client('chatOfficial', { transports: ['polling'] });
  await c.handshake();
});

test('the control surface can drop connections', async () => {
  const c = client('chatInvite');
  await c.handshake();
  const { id } = c.socket;
  const closed = new Promise((resolve) => c.socket.once('disconnect', resolve));
  const res = await control(server, 'disconnect', { namespace: 'chatInvite' });
  assert.deepEqual(res.disconnected, [id]);
  assert.equal(await closed, 'io server disconnect');
});
