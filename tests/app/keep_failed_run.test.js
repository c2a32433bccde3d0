'use strict';
// A failed road run's folder moves aside with what it printed and why it
// failed, and the kept runs stay within their bounds, the newest kept.

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');

const { KEEP_IN_ALL, KEEP_PER_ROAD, keepFailedRun } = require('./keep_failed_run');

function road(roads, name, log) {
  const dir = path.join(roads, name);
  fs.mkdirSync(path.join(dir, 'devserver-state'), { recursive: true });
  fs.writeFileSync(path.join(dir, 'devserver.log'), log);
  return dir;
}

test('a failed run moves aside whole; the oldest runs go past the bounds', () => {
  const roads = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-failed-runs-'));
  try {
    const work = road(roads, 'host.coopRoad', 'the server saw the host\n');
    const kept = keepFailedRun(work, { output: '[host] the room shows\n', reason: 'the room never departed' });
    assert.strictEqual(fs.existsSync(work), false);
    assert.strictEqual(path.dirname(kept), path.join(roads, 'failed-runs', 'host.coopRoad'));
    assert.strictEqual(fs.readFileSync(path.join(kept, 'devserver.log'), 'utf8'), 'the server saw the host\n');
    assert.strictEqual(fs.readFileSync(path.join(kept, 'road-output.txt'), 'utf8'), '[host] the room shows\n');
    assert.strictEqual(fs.readFileSync(path.join(kept, 'failure.txt'), 'utf8'), 'the room never departed\n');
    assert.ok(fs.existsSync(path.join(kept, 'devserver-state')));
    assert.strictEqual(keepFailedRun(path.join(roads, 'host.neverRan')), null);

    // Runs named by an older stamp than any made now: the newest stay.
    const runsOf = (name) => fs.readdirSync(path.join(roads, 'failed-runs', name)).sort();
    const old = (n) => `20000101-0000${String(n).padStart(2, '0')}-1`;
    for (let n = 0; n < KEEP_PER_ROAD + 2; n += 1)
      fs.mkdirSync(path.join(roads, 'failed-runs', 'host.coopRoad', old(n)));
    keepFailedRun(road(roads, 'host.coopRoad', ''));
    const coop = runsOf('host.coopRoad');
    assert.strictEqual(coop.length, KEEP_PER_ROAD);
    assert.ok(!coop.includes(old(KEEP_PER_ROAD)), 'an old run outlived a newer failure');

    for (let n = 0; n < KEEP_IN_ALL; n += 1) keepFailedRun(road(roads, `host.road${n}`, ''));
    const all = fs.readdirSync(path.join(roads, 'failed-runs'))
      .reduce((count, name) => count + runsOf(name).length, 0);
    assert.strictEqual(all, KEEP_IN_ALL);
    assert.strictEqual(runsOf(`host.road${KEEP_IN_ALL - 1}`).length, 1);
  } finally {
    fs.rmSync(roads, { recursive: true, force: true });
  }
});
