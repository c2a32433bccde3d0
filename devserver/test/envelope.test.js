'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const env = require('../lib/envelope');

const { privateKey, publicKey } = crypto.generateKeyPairSync('rsa', { modulusLength: 2048 });

test('this Node refuses PKCS#1 v1.5 private decryption, so the server pads by hand', () => {
  const enc = env.rsaEncryptPkcs1(publicKey, Buffer.from('x'));
  assert.throws(() => crypto.privateDecrypt({ key: privateKey, padding: crypto.constants.RSA_PKCS1_PADDING }, enc),
    /RSA_PKCS1_PADDING|no longer supported/);
  assert.equal(env.rsaDecryptPkcs1(privateKey, enc).toString(), 'x');
});

test('a sealed request opens to its map; the tag is the RSA encryption of the MD5 hex', () => {
  const sealed = env.sealRequest(publicKey, { version: 1, own_id: '5' });
  assert.deepEqual(Object.keys(sealed), ['data', 'h']);
  const text = Buffer.from(sealed.data, 'base64').toString();
  assert.equal(text, '{"version":1,"own_id":"5"}');
  const plain = env.rsaDecryptPkcs1(privateKey, Buffer.from(sealed.h, 'base64'));
  assert.equal(plain.toString('ascii'), crypto.createHash('md5').update(text).digest('hex'));
  const opened = env.openRequest(privateKey, sealed);
  assert.equal(opened.ok, true);
  assert.deepEqual(opened.value, { version: 1, own_id: '5' });
});

test('sealing the empty map seals the text {}', () => {
  const sealed = env.sealAnswer(privateKey, {});
  assert.equal(Buffer.from(sealed.data, 'base64').toString(), '{}');
  const sig = Buffer.from(sealed.h, 'base64');
  assert.equal(sig.length, 256);
  assert.ok(crypto.verify('sha256', Buffer.from('99914b932bd37a50b983c5e7c90ae93b', 'ascii'), publicKey, sig));
});

test('an answer verifies with crypto.verify over the 32 ASCII bytes of the MD5 hex', () => {
  const answer = { code: 1, text: 'ちゃお' };
  const sealed = env.sealAnswer(privateKey, answer);
  const bytes = Buffer.from(sealed.data, 'base64');
  assert.deepEqual(JSON.parse(bytes.toString('utf8')), answer);
  const digest = crypto.createHash('md5').update(bytes).digest('hex');
  assert.ok(crypto.verify('sha256', Buffer.from(digest, 'ascii'),
    { key: publicKey, padding: crypto.constants.RSA_PKCS1_PADDING }, Buffer.from(sealed.h, 'base64')));
  assert.equal(env.openAnswer(publicKey, sealed).ok, true);
  const bad = env.sealAnswer(privateKey, answer, { badTag: true });
  assert.equal(bad.data, sealed.data);
  assert.equal(env.openAnswer(publicKey, bad).reason, 'bad_tag');
});

test('tampered and malformed requests are refused with a reason', () => {
  const sealed = env.sealRequest(publicKey, { a: 1 });
  const other = Buffer.from('{"a":2}').toString('base64');
  assert.equal(env.openRequest(privateKey, { ...sealed, data: other }).reason, 'digest_mismatch');
  assert.equal(env.openRequest(privateKey, { data: sealed.data }).reason, 'missing_tag');
  assert.equal(env.openRequest(privateKey, { data: sealed.data, h: '' }).reason, 'missing_tag');
  assert.equal(env.openRequest(privateKey, { h: sealed.h }).reason, 'missing_data');
  assert.equal(env.openRequest(privateKey, { data: '@@@', h: sealed.h }).reason, 'bad_base64');
  assert.equal(env.openRequest(privateKey, { data: sealed.data, h: 'AAAA' }).reason, 'bad_tag');
  assert.equal(env.openRequest(privateKey, { data: sealed.data, h: Buffer.alloc(256, 0xff).toString('base64') }).reason, 'bad_tag');
  assert.equal(env.openRequest(privateKey, []).reason, 'not_object');
  assert.equal(env.openRequest(privateKey, null).reason, 'not_object');
  assert.equal(env.openRequest(privateKey, { data: 5, h: sealed.h }).reason, 'missing_data');
  // The tag signed (not encrypted) by the private key does not decrypt to a type 2 block.
  const signedTag = crypto.privateEncrypt(privateKey, Buffer.from(env.md5Hex(Buffer.from('{"a":1}')), 'ascii'));
  assert.equal(env.openRequest(privateKey, { data: sealed.data, h: signedTag.toString('base64') }).reason, 'bad_tag');
  const arr = env.sealRequest(publicKey, '[1,2,3]');
  assert.equal(env.openRequest(privateKey, arr).reason, 'data_not_object');
  const notJson = env.sealRequest(publicKey, 'not json');
  assert.equal(env.openRequest(privateKey, notJson).reason, 'data_not_json');
});

test('upper-case digests are not accepted', () => {
  const text = '{"a":1}';
  const tag = env.rsaEncryptPkcs1(publicKey, Buffer.from(env.md5Hex(Buffer.from(text)).toUpperCase(), 'ascii'));
  const opened = env.openRequest(privateKey, { data: Buffer.from(text).toString('base64'), h: tag.toString('base64') });
  assert.equal(opened.reason, 'digest_mismatch');
});

test('PKCS#1 type 2 unpadding checks the block', () => {
  const ok = Buffer.concat([Buffer.from([0, 2]), Buffer.alloc(8, 7), Buffer.from([0]), Buffer.from('m')]);
  assert.equal(env.unpadPkcs1Type2(ok).toString(), 'm');
  const shortPad = Buffer.concat([Buffer.from([0, 2]), Buffer.alloc(7, 7), Buffer.from([0]), Buffer.from('m')]);
  assert.equal(env.unpadPkcs1Type2(shortPad), null);
  const type1 = Buffer.concat([Buffer.from([0, 1]), Buffer.alloc(8, 0xff), Buffer.from([0]), Buffer.from('m')]);
  assert.equal(env.unpadPkcs1Type2(type1), null);
  assert.equal(env.unpadPkcs1Type2(Buffer.concat([Buffer.from([0, 2]), Buffer.alloc(20, 7)])), null);
});
