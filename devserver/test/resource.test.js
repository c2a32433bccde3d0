'use strict';
// "resource/": the download lists come from the files the download host
// serves under each kind's prefixes, with the MD5 of what it serves.
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startDevserver, postApi, download } = require('../testing/harness');

const md5 = (b) => crypto.createHash('md5').update(b).digest('hex');

let server;
let pkg;
test.before(async () => {
  pkg = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-resource-'));
  for (const [rel, text] of Object.entries({
    'Downloads/resources/Images/Resource/Sample.png': 'sample',
    'Downloads/resources/Images/Resource/Frames.zip/Frame.png': 'frame',
    'Downloads/img/resource/Banner.png': 'banner',
    'Downloads/img/other/Unlisted.png': 'unlisted',
    'Downloads/motion/guardian/Guardian1.zip/Guardian1.sam': '{}',
  })) {
    fs.mkdirSync(path.dirname(path.join(pkg, rel)), { recursive: true });
    fs.writeFileSync(path.join(pkg, rel), text);
  }
  server = await startDevserver({ args: ['--package', pkg] });
});
test.after(async () => {
  if (server) await server.stop();
  if (pkg) fs.rmSync(pkg, { recursive: true, force: true });
});

const paths = (map) => Object.values(map).map((e) => e.resource_path).sort();

test('a kind lists every served file under its prefixes with the MD5 of the served bytes', async () => {
  const res = await postApi(server, 'resource/get_download_list.php', { item: '1', collation_key: {} });
  const answer = res.opened.value;
  assert.equal(answer.code, 1);
  assert.deepEqual(paths(answer.resource_data),
    ['resources/Images/Resource/Frames.zip', 'resources/Images/Resource/Sample.png']);
  for (const entry of Object.values(answer.resource_data)) {
    const file = await download(server, entry.resource_path);
    assert.equal(entry.md5_checksum, md5(file.body));
    assert.equal(entry.last_update_date, '2026-12-20 04:00:00');
    assert.equal(entry.not_master_flg, 0);
  }
  assert.deepEqual(paths(answer.del_resource_data), ['resources/Images/Resource/Retired.png']);
  const key = Object.values(answer.collation_key);
  assert.equal(key.length, 1);
  assert.equal(key[0].item, '1');

  // The key the client stores makes the next answer empty.
  const again = (await postApi(server, 'resource/get_download_list.php',
    { item: '1', collation_key: { 1: key[0].md5_checksum } })).opened.value;
  assert.equal(again.code, 1);
  assert.deepEqual(again.resource_data, {});
  assert.deepEqual(again.del_resource_data, {});
});

test('the login list holds every kind, minus the kinds whose key the client holds', async () => {
  const all = (await postApi(server, 'resource/get_download_list_login.php', { collation_key: {} })).opened.value;
  assert.equal(all.code, 1);
  // The guardians' motion folders come as packs the client unpacks below its writable directory.
  assert.deepEqual(paths(all.resource_data), ['img/resource/Banner.png', 'motion/guardian/Guardian1.zip',
    'resources/Images/Resource/Frames.zip', 'resources/Images/Resource/Sample.png']);
  const keys = Object.fromEntries(Object.values(all.collation_key).map((k) => [k.item, k.md5_checksum]));
  assert.deepEqual(Object.keys(keys).sort(), ['1', '2', '3', '4', '5']);
  const some = (await postApi(server, 'resource/get_download_list_login.php',
    { collation_key: { 1: keys['1'] } })).opened.value;
  assert.deepEqual(paths(some.resource_data), ['img/resource/Banner.png', 'motion/guardian/Guardian1.zip']);
});

test('a missing or malformed member answers the bad-request code', async () => {
  const cases = [
    ['resource/get_download_list.php', {}],
    ['resource/get_download_list.php', { item: '1' }],
    ['resource/get_download_list.php', { collation_key: {} }],
    ['resource/get_download_list.php', { item: 1, collation_key: {} }],
    ['resource/get_download_list.php', { item: '77', collation_key: {} }],
    ['resource/get_download_list.php', { item: '-1', collation_key: {} }],
    ['resource/get_download_list.php', { item: 'x', collation_key: {} }],
    ['resource/get_download_list.php', { item: '1', collation_key: 'k' }],
    ['resource/get_download_list.php', { item: '1', collation_key: [] }],
    ['resource/get_download_list_login.php', {}],
    ['resource/get_download_list_login.php', { collation_key: 5 }],
  ];
  for (const [endpoint, params] of cases) {
    const answer = (await postApi(server, endpoint, params)).opened.value;
    assert.equal(answer.code, 900, `${endpoint} ${JSON.stringify(params)}`);
    assert.equal(answer.resource_data, undefined);
  }
});
