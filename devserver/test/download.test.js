'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const { startDevserver, download, request } = require('../testing/harness');
const { readZip } = require('../lib/zip');

const hasUnzip = spawnSync('unzip', ['-v'], { stdio: 'ignore' }).status === 0;
const md5 = (b) => crypto.createHash('md5').update(b).digest('hex');

let server;
test.before(async () => {
  server = await startDevserver();
});
test.after(async () => {
  if (server) await server.stop();
});

test('the download host serves a fixture file over HTTPS and HTTP, ignoring the version query', async () => {
  for (const plain of [false, true]) {
    const res = await download(server, 'test/hello.txt', { plain, version: 3 });
    assert.equal(res.status, 200);
    assert.equal(res.text, 'hello from the download host\n');
    assert.match(res.headers['content-type'], /^text\/plain/);
    assert.equal(Number(res.headers['content-length']), res.body.length);
  }
});

test('a fixture folder named *.zip is served as a zip pack listed in the index', async () => {
  const res = await download(server, 'test/pack.zip');
  assert.equal(res.status, 200);
  assert.equal(res.headers['content-type'], 'application/zip');
  const entries = readZip(res.body);
  assert.deepEqual(entries.map((e) => e.name), ['a.json', 'img/', 'img/b.txt']);
  assert.equal(entries[2].data.toString(), 'inside the pack\n');
  const index = JSON.parse(fs.readFileSync(server.info.download_index, 'utf8'));
  assert.deepEqual(index.download['test/pack.zip'], { size: res.body.length, md5: md5(res.body), pack: true });
  assert.equal(index.download['test/hello.txt'].md5, md5(Buffer.from('hello from the download host\n')));
  assert.equal(index.download['test/pack.zip/a.json'], undefined);
  assert.equal((await download(server, 'test/pack.zip/a.json')).status, 404);
});

test('the served pack passes unzip -t', { skip: !hasUnzip && 'no unzip command' }, async () => {
  const res = await download(server, 'test/pack.zip');
  const file = path.join(server.dir, 'got.zip');
  fs.writeFileSync(file, res.body);
  assert.match(execFileSync('unzip', ['-t', file], { encoding: 'utf8' }), /No errors detected/);
});

test('missing files, bad paths and other methods are refused', async () => {
  assert.equal((await download(server, 'test/none.png')).status, 404);
  assert.equal((await download(server, '')).status, 404);
  const base = server.info.download.http_base_url;
  assert.equal((await request(`${base}test/..%2f..%2fetc%2fpasswd`, {})).status, 400);
  assert.equal((await request(`${base}test/%2e%2e/%2e%2e/etc/passwd`, {})).status, 404);
  assert.equal((await request(`${base}test/%E0%A4%A`, {})).status, 400);
  assert.equal((await request(`${base}test/hello.txt`, { method: 'POST', body: 'x' })).status, 405);
  const head = await download(server, 'test/hello.txt', { method: 'HEAD' });
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  assert.equal(Number(head.headers['content-length']), 29);
});
