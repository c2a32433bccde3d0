'use strict';
// Keeps a failed road run's work folder: a road's folder
// (build/test/tests/host.NAME) is laid anew by its next run, so a failed run's
// folder moves aside to failed-runs/host.NAME/TIME-PID-N beside it, with what the
// road printed and why it failed written into it first. The newest
// KEEP_PER_ROAD runs of a road and the newest KEEP_IN_ALL of every road stay;
// older ones go, so repeated failures (stress rounds) use bounded disk.
//   node keep_failed_run.js DIR   (moves DIR aside; prints where to)
// or keepFailedRun(dir, { output, reason }) from a road script.

const fs = require('node:fs');
const path = require('node:path');

const KEEP_PER_ROAD = 3;
const KEEP_IN_ALL = 20;
const FOLDER = 'failed-runs';

let kept = 0;

// UTC time to the millisecond, then the process and its count: names sort
// as the runs failed.
function runName(date) {
  const pad = (n, width = 2) => String(n).padStart(width, '0');
  kept += 1;
  return `${date.getUTCFullYear()}${pad(date.getUTCMonth() + 1)}${pad(date.getUTCDate())}-`
    + `${pad(date.getUTCHours())}${pad(date.getUTCMinutes())}${pad(date.getUTCSeconds())}.${pad(date.getUTCMilliseconds(), 3)}`
    + `-${process.pid}-${pad(kept, 4)}`;
}

// Runs oldest first.
function runsOf(roadFolder) {
  if (!fs.existsSync(roadFolder)) return [];
  return fs.readdirSync(roadFolder).sort().map((name) => ({ name, dir: path.join(roadFolder, name) }));
}

function prune(root) {
  const all = [];
  for (const road of fs.existsSync(root) ? fs.readdirSync(root) : []) {
    const runs = runsOf(path.join(root, road));
    for (const run of runs.slice(0, Math.max(0, runs.length - KEEP_PER_ROAD))) fs.rmSync(run.dir, { recursive: true, force: true });
    all.push(...runs.slice(-KEEP_PER_ROAD));
  }
  all.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  for (const run of all.slice(0, Math.max(0, all.length - KEEP_IN_ALL))) fs.rmSync(run.dir, { recursive: true, force: true });
}

// Moves the folder aside (output and reason written into it first) and
// answers where it went; null when there is no folder.
function keepFailedRun(dir, { output, reason } = {}) {
  const work = path.resolve(dir);
  if (!fs.existsSync(work)) return null;
  if (output !== undefined) fs.writeFileSync(path.join(work, 'road-output.txt'), output);
  if (reason !== undefined) fs.writeFileSync(path.join(work, 'failure.txt'), `${reason}\n`);
  const root = path.join(path.dirname(work), FOLDER);
  const roadFolder = path.join(root, path.basename(work));
  fs.mkdirSync(roadFolder, { recursive: true });
  const target = path.join(roadFolder, runName(new Date()));
  // A server still writing its log there follows the folder.
  fs.renameSync(work, target);
  prune(root);
  return target;
}

if (require.main === module) {
  const [dir] = process.argv.slice(2);
  if (!dir) {
    process.stderr.write('usage: node keep_failed_run.js DIR\n');
    process.exit(2);
  }
  const kept = keepFailedRun(dir);
  if (kept) process.stdout.write(`${kept}\n`);
}

module.exports = { KEEP_IN_ALL, KEEP_PER_ROAD, keepFailedRun };
