'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const {
  startDevserver, postApi, control, download, RealtimeClient, sleep,
} = require('../testing/harness');

let server;
const clients = [];
const client = (ns) => {
  const c = new RealtimeClient(server, ns);
  clients.push(c);
  return c;
};
const fault = async (body) => {
  const res = await control(server, 'fault', body);
  assert.equal(res.ok, true, res.error);
  return res;
};

test.before(async () => {
  server = await startDevserver({ args: ['--heartbeat-ms', '200'] });
});
test.afterEach(async () => {
  while (clients.length) clients.pop().close();
  await control(server, 'reset', {});
});
test.after(async () => {
  if (server) await server.stop();
});

test('http500 answers once with HTTP 500, then the endpoint answers again', async () => {
  await fault({ path: 'time/server_time.php', fault: 'http500', count: 1 });
  const bad = await postApi(server, 'time/server_time.php', {});
  assert.equal(bad.status, 500);
  assert.equal(bad.envelope, null);
  const good = await postApi(server, 'time/server_time.php', {});
  assert.equal(good.status, 200);
  assert.equal(good.opened.value.code, 1);
});

test('a fault matches its path only, and "status" picks another HTTP status', async () => {
  await fault({ path: '/app/test/echo.php', fault: 'http500', status: 503, count: 2 });
  assert.equal((await postApi(server, 'time/server_time.php', {})).status, 200);
  assert.equal((await postApi(server, 'test/echo.php', {})).status, 503);
  assert.equal((await postApi(server, 'test/echo.php', {})).status, 503);
  assert.equal((await postApi(server, 'test/echo.php', {})).status, 200);
});

test('count -1 lasts until reset, and "*" matches every path', async () => {
  await fault({ path: '*', fault: 'http500', count: -1 });
  for (let i = 0; i < 3; i += 1) assert.equal((await postApi(server, 'test/echo.php', {})).status, 500);
  const listed = await control(server, 'faults');
  assert.equal(listed.faults.length, 1);
  assert.equal(listed.faults[0].used, 3);
  await control(server, 'reset', {});
  assert.equal((await postApi(server, 'test/echo.php', {})).status, 200);
});

test('bad_tag sends the right data with a signature that does not verify', async () => {
  await fault({ path: 'test/echo.php', fault: 'bad_tag' });
  const res = await postApi(server, 'test/echo.php', { a: 1 });
  assert.equal(res.status, 200);
  assert.equal(res.opened.ok, false);
  assert.equal(res.opened.reason, 'bad_tag');
  assert.equal(JSON.parse(res.opened.text).code, 1);
});

test('non_json answers HTTP 200 with a body that is not JSON', async () => {
  await fault({ path: 'test/echo.php', fault: 'non_json' });
  const res = await postApi(server, 'test/echo.php', {});
  assert.equal(res.status, 200);
  assert.notEqual(res.text[0], '{');
  assert.equal(res.envelope, null);
});

test('unsealed answers the plain JSON answer without an envelope', async () => {
  await fault({ path: 'test/echo.php', fault: 'unsealed' });
  const res = await postApi(server, 'test/echo.php', {});
  assert.equal(res.envelope.code, 1);
  assert.equal(res.opened.ok, false);
});

test('answer replaces the answer, sealed', async () => {
  await fault({ path: 'time/server_time.php', fault: 'answer', answer: { code: 90 } });
  const res = await postApi(server, 'time/server_time.php', {});
  assert.deepEqual(res.opened.value, { code: 90 });
});

test('delay holds the answer back, and delay_ms combines with other faults', async () => {
  await fault({ path: 'test/echo.php', fault: 'delay', delay_ms: 400 });
  let t = Date.now();
  const res = await postApi(server, 'test/echo.php', {});
  assert.ok(Date.now() - t >= 380);
  assert.equal(res.opened.value.code, 1);
  await fault({ path: 'test/echo.php', fault: 'http500', delay_ms: 300 });
  t = Date.now();
  assert.equal((await postApi(server, 'test/echo.php', {})).status, 500);
  assert.ok(Date.now() - t >= 280);
});

test('drop closes the connection without an answer', async () => {
  await fault({ path: 'test/echo.php', fault: 'drop' });
  await assert.rejects(postApi(server, 'test/echo.php', {}), /socket hang up|ECONNRESET/);
  assert.equal((await postApi(server, 'test/echo.php', {})).status, 200);
});

test('download faults: http500, corrupt, truncate, drop', async () => {
  const good = await download(server, 'test/pack.zip');
  await fault({ host: 'download', path: 'test/pack.zip', fault: 'http500' });
  assert.equal((await download(server, 'test/pack.zip')).status, 500);
  await fault({ host: 'download', path: 'test/pack.zip', fault: 'corrupt' });
  const corrupt = await download(server, 'test/pack.zip');
  assert.equal(corrupt.body.length, good.body.length);
  assert.ok(!corrupt.body.equals(good.body));
  await fault({ host: 'download', path: 'test/pack.zip', fault: 'truncate' });
  const cut = await download(server, 'test/pack.zip');
  assert.equal(cut.status, 200);
  assert.equal(cut.body.length, Math.floor(good.body.length / 2));
  await fault({ host: 'download', path: 'test/hello.txt', fault: 'drop' });
  await assert.rejects(download(server, 'test/hello.txt'), /socket hang up|ECONNRESET/);
  const md5 = (b) => crypto.createHash('md5').update(b).digest('hex');
  assert.equal(md5((await download(server, 'test/pack.zip')).body), md5(good.body));
});

test('faults are checked: unknown kinds, hosts, namespaces and bad counts are refused', async () => {
  const bad = [
    { path: 'x', fault: 'nope' },
    { host: 'mars', fault: 'http500' },
    { host: 'download', fault: 'bad_tag' },
    { namespace: 'nowhere', fault: 'silent_heartbeat' },
    { path: 'x', fault: 'http500', count: 0 },
    { path: 'x', fault: 'http500', count: 1.5 },
    { path: 'x', fault: 'http500', status: 200 },
    { path: 'x', fault: 'delay' },
    { path: 'x', fault: 'delay', delay_ms: -1 },
    { path: 'x', fault: 'answer', answer: [1] },
    { namespace: 'lobby', fault: 'withhold_handshake', stage: 'later' },
    [{ path: 'x', fault: 'http500' }, { path: 'y', fault: 'nope' }],
    null,
    'text',
  ];
  for (const body of bad) {
    const res = await control(server, 'fault', body);
    assert.equal(res.status, 400, JSON.stringify(body));
    assert.equal(res.ok, false);
  }
  assert.deepEqual((await control(server, 'faults')).faults, [], 'a refused list adds nothing');
  const notJson = await fetch(`${server.info.control_url}fault`, { method: 'POST', body: '{' });
  assert.equal(notJson.status, 400);
  assert.equal((await fetch(`${server.info.control_url}nothing`)).status, 404);
  assert.equal((await fetch(`${server.info.control_url}fault`)).status, 405);
});

test('withhold_handshake at "init" sends no onSocketInitID on the next connection only', async () => {
  await fault({ namespace: 'lobby', fault: 'withhold_handshake' });
  const a = client('lobby');
  await a.connected();
  await sleep(400);
  assert.equal(a.count('onSocketInitID'), 0);
  const b = client('lobby');
  await b.handshake();
});

test('withhold_handshake at "finished" answers responseInitID with nothing', async () => {
  await fault({ namespace: 'battleWait', fault: 'withhold_handshake', stage: 'finished' });
  const c = client('battleWait');
  await c.message('onSocketInitID');
  c.emit('responseInitID');
  await sleep(400);
  assert.equal(c.count('onSocketFinishedInitID'), 0);
  const log = (await control(server, 'log?kind=socket&namespace=battleWait')).entries;
  assert.ok(log.some((e) => e.event === 'withheld' && e.withheld === 'onSocketFinishedInitID'));
});

test('silent_heartbeat sets the heartbeat but never answers it', async () => {
  await fault({ namespace: 'battleMain', fault: 'silent_heartbeat' });
  const c = client('battleMain');
  await c.handshake();
  c.emit('onMyHeartbeat', { ms: 200 });
  c.emit('onMyHeartbeat', { ms: 200 });
  await sleep(400);
  assert.equal(c.count('onMyHeartbeat'), 0);
  const other = client('battleMain');
  await other.handshake();
  other.emit('onMyHeartbeat', { ms: 200 });
  await other.message('onMyHeartbeat');
});

test('pieces_out_of_order sends the pieces of an event last to first', async () => {
  await fault({ namespace: 'chatBattle', fault: 'pieces_out_of_order', event: 'onSocketInitID' });
  const c = client('chatBattle');
  const m = await c.message('onSocketInitID');
  assert.equal(m.ok, true);
  assert.ok(m.pieceCount >= 2);
  assert.deepEqual(m.arrival, [...Array(m.pieceCount).keys()].reverse());
  c.emit('responseInitID');
  const next = await c.message('onSocketFinishedInitID');
  assert.deepEqual(next.arrival, [0], 'the fault was used up');
});

test('pieces_out_of_order with piece_size, for every event while count lasts', async () => {
  await fault({ namespace: 'chatPartner', fault: 'pieces_out_of_order', piece_size: 40, count: -1 });
  const c = client('chatPartner');
  const hb = await c.handshake();
  assert.ok(hb.pieceCount > 5);
  assert.deepEqual(hb.arrival, [...Array(hb.pieceCount).keys()].reverse());
  assert.deepEqual(hb.payload, { ms: 200 });
});

test('a namespace delay holds back server events and keeps their order', async () => {
  await fault({ namespace: 'guardianBattleMain', fault: 'delay', delay_ms: 400, event: 'onSocketInitID' });
  const c = client('guardianBattleMain');
  await c.connected();
  const t = Date.now();
  await c.message('onSocketInitID', 0, 3000);
  assert.ok(Date.now() - t >= 300);
  await c.handshake();
});

test('a realtime bad_tag sends an envelope whose tag does not verify', async () => {
  await fault({ namespace: 'chatOfficial', fault: 'bad_tag', event: 'onSocketInitID' });
  const c = client('chatOfficial');
  const m = await c.message('onSocketInitID');
  assert.equal(m.ok, false);
  assert.equal(m.reason, 'bad_tag');
});

test('disconnect closes the connection after the handshake (after delay_ms)', async () => {
  await fault({ namespace: 'guardianBattleReady', fault: 'disconnect', delay_ms: 100 });
  const c = client('guardianBattleReady');
  const closed = new Promise((resolve) => c.socket.once('disconnect', resolve));
  await c.handshake();
  assert.equal(await closed, 'io server disconnect');
});

test('a faults file given at start applies from the first request', async () => {
  const fs = require('node:fs'); // eslint-disable-line global-require
  const path = require('node:path'); // eslint-disable-line global-require
  const file = path.join(server.dir, 'faults.json');
  fs.writeFileSync(file, JSON.stringify([{ path: 'time/server_time.php', fault: 'http500', count: 1 }]));
  const other = await startDevserver({ args: ['--faults', file] });
  try {
    assert.equal((await postApi(other, 'time/server_time.php', {})).status, 500);
    assert.equal((await postApi(other, 'time/server_time.php', {})).status, 200);
  } finally {
    await other.stop();
  }
});
