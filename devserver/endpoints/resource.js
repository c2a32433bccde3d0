'use strict';
// "resource/": the lists of files the client must fetch or delete.
//
// get_download_list.php: "item" (a kind as decimal text) and "collation_key"
// (a map, empty or holding the kind's stored key). get_download_list_login.php:
// "collation_key" (a map of kind -> key). Each kind of
// fixtures/resource/lists.json lists every file the download host serves
// under its prefixes, with its MD5 from the host's index. A kind whose key the
// client already holds (the MD5 of its list) answers empty lists. The answer:
// "resource_data" and "del_resource_data" (maps of {resource_path,
// md5_checksum, last_update_date, not_master_flg}), "collation_key" (a map of
// {item, md5_checksum}) and "update_date". A missing or malformed member
// answers BAD_REQUEST.

const crypto = require('node:crypto');

const resourceList = require('../lib/resourceList');

function isMap(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function kindFiles(index, kind) {
  return resourceList.filesUnder(index, kind.prefixes);
}

function collationKey(files) {
  return crypto.createHash('md5').update(files.map((f) => `${f.path}:${f.md5}\n`).join('')).digest('hex');
}

// Adds one kind's lists to the answer under way.
function addKind(index, out, id, kind, heldKey) {
  const files = kindFiles(index, kind);
  const key = collationKey(files);
  out.collation_key[String(Object.keys(out.collation_key).length)] = { item: id, md5_checksum: key };
  if (heldKey === key) return;
  for (const f of files) {
    out.resource_data[String(Object.keys(out.resource_data).length)] = resourceList.entry(f, kind.last_update_date);
  }
  for (const p of kind.deleted || []) {
    out.del_resource_data[String(Object.keys(out.del_resource_data).length)] = {
      resource_path: p, md5_checksum: '', last_update_date: kind.last_update_date, not_master_flg: 0,
    };
  }
}

// The host's index is taken once for all the kinds asked.
function answer(req, lists, ids, held) {
  const index = req.app.downloadFiles.describe();
  const out = { resource_data: {}, del_resource_data: {}, collation_key: {}, update_date: lists.update_date };
  for (const id of ids) addKind(index, out, id, lists.kinds[id], held[id]);
  return req.ok(out);
}

module.exports = {
  'resource/get_download_list.php': (req) => {
    const { item, collation_key: held } = req.params;
    const lists = req.fixtures.json('resource/lists.json');
    const { kinds } = lists;
    if (typeof item !== 'string' || !/^\d+$/.test(item) || !Object.hasOwn(kinds, String(Number(item))) || !isMap(held)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'item and collation_key expected' });
    }
    return answer(req, lists, [String(Number(item))], held);
  },
  'resource/get_download_list_login.php': (req) => {
    const { collation_key: held } = req.params;
    if (!isMap(held)) return req.fail(req.codes.BAD_REQUEST, { error: 'collation_key expected' });
    const lists = req.fixtures.json('resource/lists.json');
    return answer(req, lists, Object.keys(lists.kinds).sort((a, b) => Number(a) - Number(b)), held);
  },
};
