'use strict';
// "migration/": the account transfer to a new device. check_migration checks
// "id" (the own id, decimal) and "pass" against a registered player that has
// set a transfer password; "user_agent", "miss_cnt" (decimal) and
// "miss_time" (decimal) are required as the device sends them. A wrong id or
// password answers DEF_RETURN_CODE_ERROR_MIGRATION_MISS with "server_time"
// and "reset_flg" 0. set_migration checks the same pair (and "now_own_id")
// and binds the player to the new device's "user_agent", answering its
// "own_id".
//
// The server keeps its own count of consecutive misses per id
// (state.migrationMisses): once it reaches the general constant
// DEF_MIGRATION_MISS_MAX both endpoints answer DEF_RETURN_CODE_ERROR_MIGRATION_LOCK
// for that id until the run ends, whatever count the device reports. A right
// pair clears the count.

const players = require('../lib/players');

const DECIMAL = /^-?\d+$/;

function isDecimal(value) {
  return (typeof value === 'string' && DECIMAL.test(value)) || Number.isInteger(value);
}

function misses(req) {
  if (!req.state.migrationMisses) req.state.migrationMisses = new Map();
  return req.state.migrationMisses;
}

function missMax(req) {
  return req.fixtures.json('define/general.json').DEF_MIGRATION_MISS_MAX;
}

function locked(req) {
  const max = missMax(req);
  return max > 0 && (misses(req).get(String(req.params.id)) || 0) >= max;
}

function find(req) {
  const { id, pass } = req.params;
  const player = isDecimal(id) ? players.world(req).players.get(String(Number(id))) : undefined;
  if (!player || !player.pass || player.pass !== pass) return null;
  misses(req).delete(String(id));
  return player;
}

function lock(req) {
  return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MIGRATION_LOCK, { server_time: req.now(), reset_flg: 0 });
}

function miss(req) {
  const key = String(req.params.id);
  misses(req).set(key, (misses(req).get(key) || 0) + 1);
  return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MIGRATION_MISS, { server_time: req.now(), reset_flg: 0 });
}

module.exports = {
  'migration/check_migration.php': (req) => {
    const { pass, user_agent: agent, miss_cnt: count, miss_time: time } = req.params;
    if (typeof pass !== 'string' || typeof agent !== 'string' || !isDecimal(count) || !isDecimal(time)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_migration_check' });
    }
    if (locked(req)) return lock(req);
    return find(req) ? req.ok({}) : miss(req);
  },
  'migration/set_migration.php': (req) => {
    const { pass, user_agent: agent, now_own_id: now } = req.params;
    if (typeof pass !== 'string' || typeof agent !== 'string' || agent === '' || !isDecimal(now)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_migration' });
    }
    if (locked(req)) return lock(req);
    const player = find(req);
    if (!player) return miss(req);
    player.user_agent = agent;
    return req.ok({ own_id: player.own_id });
  },
};
