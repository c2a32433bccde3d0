'use strict';
// "define/": the constant download. The client posts "kind", its list of
// record names ("general", "path", "battle", "code"), written as an object
// keyed "0", "1", ... (an empty list is {}); a JSON array is taken too. The
// answer carries one key map per asked kind under "define", the server clock
// and the world's first forced-download version.

const KINDS = Object.freeze({
  general: 'define/general.json',
  path: 'define/path.json',
  battle: 'define/battle.json',
  code: 'define/code.json',
});

// The list's texts in order, or null when it is no list of known kinds.
function readKinds(value) {
  let items;
  if (Array.isArray(value)) {
    items = value;
  } else if (value !== null && typeof value === 'object') {
    const keys = Object.keys(value);
    if (!keys.every((k, i) => k === String(i))) return null;
    items = keys.map((k) => value[k]);
  } else {
    return null;
  }
  if (!items.every((k) => typeof k === 'string' && Object.hasOwn(KINDS, k))) return null;
  return items;
}

module.exports = {
  'define/download.php': (req) => {
    if (!Object.hasOwn(req.params, 'kind')) return req.fail(req.codes.BAD_REQUEST, { error: 'missing_kind' });
    const kinds = readKinds(req.params.kind);
    if (!kinds) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_kind' });
    const define = {};
    for (const kind of kinds) define[kind] = req.fixtures.json(KINDS[kind]);
    if (req.state.compelDlVersion === undefined) {
      req.state.compelDlVersion = req.fixtures.json('define/world.json').compel_dl_ver_init;
    }
    return req.ok({ define, server_time: req.now(), compel_dl_ver_init: req.state.compelDlVersion });
  },
};
