'use strict';
// The application package's Downloads/ and ApiFiles/ are served beside the
// fixtures, with the same pack rule, and a path both hold stops the start.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startDevserver, download, request } = require('../testing/harness');
const { readZip } = require('../lib/zip');

function makePackage(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-package-'));
  for (const [rel, text] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(dir, rel)), { recursive: true });
    fs.writeFileSync(path.join(dir, rel), text);
  }
  return dir;
}

test('the package folders are served on the download and API hosts, packs built from its *.zip folders', async () => {
  const pkg = makePackage({
    'Downloads/resources/Images/chara/face.txt': 'a face\n',
    'Downloads/resources/Images/motion.zip/Walk/Walk.sam': '{}\n',
    'Downloads/resources/Images/motion.zip/Walk/Walk_leg.png': 'leg',
    'ApiFiles/img/tips/1.txt': 'tip one\n',
    'Layouts/Shipped.csb': '{}',
  });
  const server = await startDevserver({ args: ['--package', pkg] });
  try {
    assert.equal(server.info.package_dir, pkg);
    assert.equal((await download(server, 'resources/Images/chara/face.txt')).text, 'a face\n');
    const pack = await download(server, 'resources/Images/motion.zip');
    assert.equal(pack.status, 200);
    assert.deepEqual(readZip(pack.body).map((e) => e.name), ['Walk/', 'Walk/Walk.sam', 'Walk/Walk_leg.png']);
    // The fixtures are still there, and the shipped files are not served.
    assert.equal((await download(server, 'test/hello.txt')).status, 200);
    assert.equal((await download(server, 'Layouts/Shipped.csb')).status, 404);
    const tip = await request(`${server.info.api.http_base_url}img/tips/1.txt`, {});
    assert.equal(tip.text, 'tip one\n');
    const index = JSON.parse(fs.readFileSync(server.info.download_index, 'utf8'));
    assert.equal(index.download['resources/Images/motion.zip'].pack, true);
  } finally {
    await server.stop();
    fs.rmSync(pkg, { recursive: true, force: true });
  }
});

test('a path that the fixtures and the package both hold stops the start', async () => {
  const pkg = makePackage({ 'Downloads/test/hello.txt': 'another hello\n' });
  try {
    await assert.rejects(startDevserver({ args: ['--package', pkg] }),
      /"test\/hello.txt" is served from both .*fixtures\/download and .*Downloads/);
  } finally {
    fs.rmSync(pkg, { recursive: true, force: true });
  }
});
