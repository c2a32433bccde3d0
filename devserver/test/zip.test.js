'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const { crc32, buildZip, zipFolder, readZip } = require('../lib/zip');

const hasUnzip = spawnSync('unzip', ['-v'], { stdio: 'ignore' }).status === 0;

test('CRC-32 of the check string is 0xCBF43926', () => {
  assert.equal(crc32(Buffer.from('123456789')), 0xcbf43926);
  assert.equal(crc32(Buffer.alloc(0)), 0);
  assert.equal(crc32(Buffer.from('56789'), crc32(Buffer.from('1234'))), 0xcbf43926);
});

test('a built archive reads back: names, directories, stored and deflated entries', () => {
  const big = Buffer.from('abc'.repeat(5000));
  const tiny = Buffer.from('x');
  const buf = buildZip([{ name: 'dir/' }, { name: 'dir/big.txt', data: big }, { name: 'tiny', data: tiny },
    { name: 'empty', data: Buffer.alloc(0) }, { name: 'ユニ.txt', data: Buffer.from('u') }]);
  const entries = readZip(buf);
  assert.deepEqual(entries.map((e) => e.name), ['dir/', 'dir/big.txt', 'tiny', 'empty', 'ユニ.txt']);
  assert.equal(entries[1].method, 8);
  assert.ok(entries[1].data.equals(big));
  assert.equal(entries[2].method, 0);
  assert.ok(entries[2].data.equals(tiny));
  assert.equal(entries[3].data.length, 0);
  assert.equal(buf.readUInt32LE(buf.length - 22), 0x06054b50);
});

test('a folder packs deterministically, and unzip accepts it', { skip: !hasUnzip && 'no unzip command' }, () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zip-test-'));
  try {
    const src = path.join(dir, 'src');
    fs.mkdirSync(path.join(src, 'img', 'deep'), { recursive: true });
    fs.mkdirSync(path.join(src, '__MACOSX'));
    fs.writeFileSync(path.join(src, '__MACOSX', 'junk'), 'junk');
    fs.writeFileSync(path.join(src, '.DS_Store'), 'junk');
    fs.writeFileSync(path.join(src, 'a.json'), '{"a":1}');
    fs.writeFileSync(path.join(src, 'img', 'deep', 'b.bin'), Buffer.from([0, 1, 2, 255]));
    fs.writeFileSync(path.join(src, 'img', 'c.txt'), 'see '.repeat(100));
    const one = zipFolder(src);
    const two = zipFolder(src);
    assert.ok(one.equals(two), 'the same folder gives the same bytes');
    const file = path.join(dir, 'x.zip');
    fs.writeFileSync(file, one);
    const tested = execFileSync('unzip', ['-t', file], { encoding: 'utf8' });
    assert.match(tested, /No errors detected/);
    const out = path.join(dir, 'out');
    execFileSync('unzip', ['-q', file, '-d', out]);
    assert.equal(fs.readFileSync(path.join(out, 'a.json'), 'utf8'), '{"a":1}');
    assert.deepEqual([...fs.readFileSync(path.join(out, 'img', 'deep', 'b.bin'))], [0, 1, 2, 255]);
    assert.equal(fs.readFileSync(path.join(out, 'img', 'c.txt'), 'utf8'), 'see '.repeat(100));
    assert.ok(!fs.existsSync(path.join(out, '__MACOSX')));
    assert.ok(!fs.existsSync(path.join(out, '.DS_Store')));
    assert.deepEqual(readZip(one).map((e) => e.name), ['a.json', 'img/', 'img/c.txt', 'img/deep/', 'img/deep/b.bin']);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a damaged archive is refused by the reader', () => {
  const buf = buildZip([{ name: 'a.txt', data: Buffer.from('hello hello hello hello') }]);
  const bad = Buffer.from(buf);
  bad[32] ^= 0xff; // inside the data
  assert.throws(() => readZip(bad));
  assert.throws(() => readZip(buf.subarray(0, buf.length - 5)));
});
