'use strict';
// The download host's files as the client's resource lists name them: every
// served path (a zip pack counts as one) under some prefixes, with its MD5
// from the host's index, and the list entry the client reads.

function filesUnder(index, prefixes) {
  const files = [];
  for (const p of Object.keys(index).sort()) {
    if (prefixes.some((prefix) => p.startsWith(prefix))) files.push({ path: p, md5: index[p].md5 });
  }
  return files;
}

function entry(file, lastUpdateDate) {
  return { resource_path: file.path, md5_checksum: file.md5, last_update_date: lastUpdateDate, not_master_flg: 0 };
}

// An answer's "resource_data": the host's files under the prefixes, keyed
// "0", "1", ..., dated as the resource lists are.
function resourceData(req, prefixes) {
  const date = req.fixtures.json('resource/lists.json').update_date;
  const files = filesUnder(req.app.downloadFiles.describe(), prefixes);
  return Object.fromEntries(files.map((f, i) => [String(i), entry(f, date)]));
}

module.exports = { filesUnder, entry, resourceData };
