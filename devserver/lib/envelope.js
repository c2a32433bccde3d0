'use strict';
// The signed envelope of every request and answer, both ways.
//
// Client to server: {"data": Base64(JSON text), "h": Base64(RSA-encrypt(pub,
// PKCS#1 v1.5 type 2) of the 32-character lower-case MD5 hex of the text)}.
// Server to client: {"data": Base64(JSON text), "h": Base64(RSA PKCS#1 v1.5
// SHA-256 signature by the private key over the 32 ASCII bytes of the
// lower-case MD5 hex of the text)}.
//
// Node 20 refuses crypto.privateDecrypt with RSA_PKCS1_PADDING (the fix for
// CVE-2023-46809) unless started with --security-revert=CVE-2023-46809. We do
// not revert it: the tag is decrypted with RSA_NO_PADDING (raw RSA) and the
// PKCS#1 v1.5 type 2 padding is checked and removed here. A stand-in server
// on loopback is no padding oracle worth attacking; do not copy this into a
// real service.

const crypto = require('node:crypto');

const BASE64 = /^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$/;

function md5Hex(bytes) {
  return crypto.createHash('md5').update(bytes).digest('hex');
}

function decodeBase64Strict(text) {
  if (typeof text !== 'string' || !BASE64.test(text)) return null;
  return Buffer.from(text, 'base64');
}

function keySize(key) {
  const details = key.asymmetricKeyDetails || {};
  return Math.ceil((details.modulusLength || 2048) / 8);
}

// Removes PKCS#1 v1.5 encryption padding (EB = 00 02 PS 00 M, PS at least 8
// non-zero bytes). Answers the message, or null when the block is not so padded.
function unpadPkcs1Type2(block) {
  if (block.length < 11 || block[0] !== 0x00 || block[1] !== 0x02) return null;
  let sep = -1;
  for (let i = 2; i < block.length; i += 1) {
    if (block[i] === 0x00) {
      sep = i;
      break;
    }
  }
  if (sep < 10) return null; // no separator, or fewer than 8 padding bytes
  return block.subarray(sep + 1);
}

// Decrypts an RSA PKCS#1 v1.5 encrypted tag with the private key. Answers the
// plaintext Buffer or null.
function rsaDecryptPkcs1(privateKey, cipher) {
  if (!Buffer.isBuffer(cipher) || cipher.length !== keySize(privateKey)) return null;
  let block;
  try {
    block = crypto.privateDecrypt({ key: privateKey, padding: crypto.constants.RSA_NO_PADDING }, cipher);
  } catch {
    return null; // e.g. a value not below the modulus
  }
  return unpadPkcs1Type2(block);
}

function rsaEncryptPkcs1(publicKey, bytes) {
  return crypto.publicEncrypt({ key: publicKey, padding: crypto.constants.RSA_PKCS1_PADDING }, bytes);
}

function signDigest(privateKey, digestHex) {
  return crypto.sign('sha256', Buffer.from(digestHex, 'ascii'), {
    key: privateKey,
    padding: crypto.constants.RSA_PKCS1_PADDING,
  });
}

function verifyDigest(publicKey, digestHex, signature) {
  try {
    return crypto.verify('sha256', Buffer.from(digestHex, 'ascii'), {
      key: publicKey,
      padding: crypto.constants.RSA_PKCS1_PADDING,
    }, signature);
  } catch {
    return false;
  }
}

// Server side: seals an answer value (or the JSON text opts.text as it is).
// opts.badTag signs another digest, so the tag never verifies.
function sealAnswer(privateKey, value, opts = {}) {
  const text = typeof opts.text === 'string' ? opts.text : JSON.stringify(value);
  const bytes = Buffer.from(text, 'utf8');
  let digest = md5Hex(bytes);
  if (opts.badTag) digest = md5Hex(Buffer.concat([bytes, Buffer.from('#tampered')]));
  return { data: bytes.toString('base64'), h: signDigest(privateKey, digest).toString('base64') };
}

// Server side: opens a client envelope (already parsed from JSON). Answers
// { ok: true, text, value } or { ok: false, reason } with reason one of
// "not_object", "missing_data", "missing_tag", "bad_base64", "bad_tag"
// (the tag does not decrypt to a padded block), "digest_mismatch",
// "data_not_json", "data_not_object".
function openRequest(privateKey, envelope) {
  if (envelope === null || typeof envelope !== 'object' || Array.isArray(envelope)) {
    return { ok: false, reason: 'not_object' };
  }
  if (typeof envelope.data !== 'string' || envelope.data === '') return { ok: false, reason: 'missing_data' };
  if (typeof envelope.h !== 'string' || envelope.h === '') return { ok: false, reason: 'missing_tag' };
  const bytes = decodeBase64Strict(envelope.data);
  const tag = decodeBase64Strict(envelope.h);
  if (!bytes || !tag) return { ok: false, reason: 'bad_base64' };
  const plain = rsaDecryptPkcs1(privateKey, tag);
  if (!plain) return { ok: false, reason: 'bad_tag' };
  const digest = md5Hex(bytes);
  if (plain.length !== 32 || !crypto.timingSafeEqual(plain, Buffer.from(digest, 'ascii'))) {
    return { ok: false, reason: 'digest_mismatch' };
  }
  const text = bytes.toString('utf8');
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    return { ok: false, reason: 'data_not_json', text };
  }
  if (value === null || typeof value !== 'object' || Array.isArray(value)) {
    return { ok: false, reason: 'data_not_object', text };
  }
  return { ok: true, text, value };
}

// Client side (tests, tools): seals a map (or JSON text) as the game client does.
function sealRequest(publicKey, value) {
  const text = typeof value === 'string' ? value : JSON.stringify(value);
  const bytes = Buffer.from(text, 'utf8');
  const tag = rsaEncryptPkcs1(publicKey, Buffer.from(md5Hex(bytes), 'ascii'));
  return { data: bytes.toString('base64'), h: tag.toString('base64') };
}

// Client side: opens a server envelope. Answers { ok, value, text, reason }.
function openAnswer(publicKey, envelope) {
  if (envelope === null || typeof envelope !== 'object') return { ok: false, reason: 'not_object' };
  const bytes = decodeBase64Strict(envelope.data);
  const sig = decodeBase64Strict(envelope.h);
  if (!bytes || !sig || envelope.data === '' || envelope.h === '') return { ok: false, reason: 'bad_base64' };
  const text = bytes.toString('utf8');
  if (!verifyDigest(publicKey, md5Hex(bytes), sig)) return { ok: false, reason: 'bad_tag', text };
  try {
    return { ok: true, text, value: JSON.parse(text) };
  } catch {
    return { ok: false, reason: 'data_not_json', text };
  }
}

module.exports = {
  md5Hex,
  decodeBase64Strict,
  unpadPkcs1Type2,
  rsaDecryptPkcs1,
  rsaEncryptPkcs1,
  signDigest,
  verifyDigest,
  sealAnswer,
  openRequest,
  sealRequest,
  openAnswer,
};
