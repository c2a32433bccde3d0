'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const { startDevserver, postApi, request, control } = require('../testing/harness');
const { sealRequest } = require('../lib/envelope');

let server;
test.before(async () => {
  server = await startDevserver();
});
test.after(async () => {
  if (server) await server.stop();
});

test('the port file names every host, the key and the CA', () => {
  const file = JSON.parse(fs.readFileSync(server.portFile, 'utf8'));
  assert.deepEqual(file, server.info);
  const { info } = server;
  assert.equal(info.host, '127.0.0.1');
  assert.equal(info.tls, true);
  for (const port of [info.api.port, info.api.http_port, info.download.port, info.download.http_port, info.realtime.port]) {
    assert.ok(Number.isInteger(port) && port > 0);
  }
  assert.equal(info.api.host, `127.0.0.1:${info.api.https_port}`);
  assert.ok(info.public_key_der.endsWith('/public_key.der'));
  assert.ok(info.public_key_der.startsWith(info.public_key_dir));
  assert.ok(fs.existsSync(info.ca_file));
  assert.equal(info.namespaces.length, 17);
  const key = crypto.createPublicKey({ key: fs.readFileSync(info.public_key_der), format: 'der', type: 'spki' });
  assert.equal(key.asymmetricKeyDetails.modulusLength, 2048);
});

test('time/server_time.php over HTTPS answers a signed envelope with code 1 and the server time', async () => {
  const before = Math.floor(Date.now() / 1000);
  const res = await postApi(server, 'time/server_time.php', {});
  assert.equal(res.status, 200);
  assert.match(res.headers['content-type'], /^application\/json/);
  assert.equal(res.text[0], '{');
  assert.deepEqual(Object.keys(res.envelope), ['data', 'h']);
  // The signature, checked by hand with crypto.verify.
  const bytes = Buffer.from(res.envelope.data, 'base64');
  const digest = crypto.createHash('md5').update(bytes).digest('hex');
  assert.ok(crypto.verify('sha256', Buffer.from(digest, 'ascii'), server.publicKey, Buffer.from(res.envelope.h, 'base64')));
  const answer = JSON.parse(bytes.toString('utf8'));
  assert.equal(answer.code, 1);
  assert.ok(answer.server_time >= before && answer.server_time <= before + 5);
});

test('the HTTPS certificate is refused without the CA and accepted with it', async () => {
  await assert.rejects(request(`${server.info.api.base_url}test/hello.txt`, {}), /self[- ]signed|unable to (get|verify)/i);
  const ok = await request(`${server.info.api.base_url}test/hello.txt`, { ca: server.ca });
  assert.equal(ok.status, 200);
  assert.equal(ok.text, 'hello from the API host\n');
});

test('test/echo.php over plain HTTP echoes the params and the query', async () => {
  const params = { own_id: '5', avatar_id: '7', not_ver_chk: 0, list: { 0: 'a', 1: 'b' }, text: '日本語' };
  const res = await postApi(server, 'test/echo.php', params, { plain: true, version: 3 });
  assert.equal(res.status, 200);
  assert.equal(res.opened.ok, true);
  assert.equal(res.opened.value.code, 1);
  assert.deepEqual(res.opened.value.params, { ...params, version: 3 });
  assert.equal(res.opened.value.query, '3');
});

test('test/echo.php lays "_answer" over its answer', async () => {
  const res = await postApi(server, 'test/echo.php', { _answer: { code: 90, key_palet: { a: 'avatar_id' }, a: 7 } });
  assert.equal(res.opened.value.code, 90);
  assert.deepEqual(res.opened.value.key_palet, { a: 'avatar_id' });
  assert.equal(res.opened.value.a, 7);
});

test('the time offset setting moves the server clock', async () => {
  await control(server, 'settings', { time_offset: 3600 });
  try {
    const res = await postApi(server, 'time/server_time.php', {});
    assert.ok(Math.abs(res.opened.value.server_time - (Math.floor(Date.now() / 1000) + 3600)) <= 5);
  } finally {
    await control(server, 'settings', { time_offset: 0 });
  }
});

test('a tampered request is refused with code 900 in a signed answer', async () => {
  const sealed = sealRequest(server.publicKey, { version: 1 });
  sealed.data = Buffer.from('{"version":2}').toString('base64');
  const res = await postApi(server, 'time/server_time.php', {}, { body: JSON.stringify(sealed) });
  assert.equal(res.status, 200);
  assert.equal(res.opened.ok, true);
  assert.deepEqual(res.opened.value, { code: 900, error: 'digest_mismatch' });
  const log = await control(server, 'log?kind=http&path=time/server_time.php');
  assert.equal(log.entries.at(-1).result, 'digest_mismatch');
});

test('malformed bodies get code 900 with a reason, never a crash', async () => {
  const cases = [
    ['not json at all', 'body_not_json'],
    ['', 'body_not_json'],
    ['[1,2]', 'not_object'],
    ['{"data":"e30="}', 'missing_tag'],
    ['{"h":"AAAA"}', 'missing_data'],
    ['{"data":"e30=","h":"AAAA"}', 'bad_tag'],
    ['{"data":"%%%","h":"AAAA"}', 'bad_base64'],
    [JSON.stringify(sealRequest(server.publicKey, '[1]')), 'data_not_object'],
    [JSON.stringify(sealRequest(server.publicKey, '{"a":')), 'data_not_json'],
    ['{"data":{"x":1},"h":[1]}', 'missing_data'],
    ['{"__proto__":{"data":"e30="},"h":"AAAA"}', 'missing_data'],
  ];
  for (const [body, reason] of cases) {
    const res = await postApi(server, 'test/echo.php', {}, { body });
    assert.equal(res.status, 200, body);
    assert.equal(res.opened.ok, true, body);
    assert.deepEqual(res.opened.value, { code: 900, error: reason }, body);
  }
  const health = await control(server, 'health');
  assert.equal(health.ok, true);
});

test('a body over the cap is refused with HTTP 413', async () => {
  const huge = 'x'.repeat(9 * 1024 * 1024);
  const res = await postApi(server, 'test/echo.php', {}, { body: huge }).catch((err) => ({ error: err }));
  if (res.error) {
    assert.match(String(res.error), /EPIPE|ECONNRESET|socket hang up/);
  } else {
    assert.equal(res.status, 413);
    assert.equal(res.opened.value.code, 900);
  }
  assert.equal((await control(server, 'health')).ok, true);
});

test('an unknown endpoint gets HTTP 404 with code 901', async () => {
  const res = await postApi(server, 'nothing/here.php', {});
  assert.equal(res.status, 404);
  assert.deepEqual(res.opened.value, { code: 901, error: 'unknown_endpoint', path: 'nothing/here.php' });
});

test('paths outside /app/ and other methods are refused', async () => {
  assert.equal((await request(`${server.info.api.http_base_url.replace('/app/', '/')}x`, {})).status, 404);
  assert.equal((await request(`${server.info.api.http_base_url}test/echo.php`, { method: 'PUT', body: '{}' })).status, 405);
  assert.equal((await request(`${server.info.api.http_base_url}test/missing.txt`, {})).status, 404);
  assert.equal((await request(`${server.info.api.http_base_url}..%2f..%2fetc/passwd`, {})).status, 404);
});

test('requests are logged with their query, user agent and params', async () => {
  const mark = (await control(server, 'log')).last;
  await postApi(server, 'test/echo.php', { own_id: '9' }, { version: 4, userAgent: 'ua-test' });
  const log = await control(server, `log?since=${mark}&kind=http`);
  assert.equal(log.entries.length, 1);
  const [e] = log.entries;
  assert.equal(e.path, 'test/echo.php');
  assert.equal(e.query, '4');
  assert.equal(e.user_agent, 'ua-test');
  assert.deepEqual(e.params, { own_id: '9', version: 4 });
  assert.equal(e.result, 'answered');
});
