#!/usr/bin/env node
// The random-taps road: a hub's own road script plays up to the hub, then
// random taps, drags and back keys (a fixed seed, one every half second,
// with the store's and the offer wall's answers now and then, as a player
// closing them) come for a minute of game time, in the host's fast mode.
// It fails when the hub was not reached, or when the running scene does not
// change for 20 s of game time while the input keeps coming, on a screen that
// the exceptions table (screen_check_exceptions.txt, rule "stuck") does not
// name, or while every touch that came went to a node the table names for
// its scene (a lesson's dimming that waits for the tap on its target). Run
// under tools/with-devserver.sh:
//   node random_taps_road.js --host=HOST --work=DIR --entry-script=FILE --entry-until=SECONDS
//     --hub=SCENE --seed=N [--seed-dir=DIR] [--seconds=60]
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { checkPictures } = require('./road_host');

const STUCK_SECONDS = 20;
const STEP_SECONDS = 0.5;

function fail(why) {
  process.stderr.write(`random taps: ${why}\n`);
  process.exit(1);
}

const options = { seconds: '60' };
for (const arg of process.argv.slice(2)) {
  const match = /^--([a-z-]+)=(.*)$/s.exec(arg);
  if (!match) fail(`bad argument ${arg}`);
  options[match[1]] = match[2];
}
for (const key of ['host', 'work', 'entry-script', 'entry-until', 'hub', 'seed']) {
  if (!options[key]) fail(`--${key} is required`);
}
const entryUntil = Number(options['entry-until']);
const seconds = Number(options.seconds);
if (!(entryUntil > 0) || !(seconds > 0)) fail('--entry-until and --seconds are positive numbers of seconds');

// mulberry32: the same taps for the same seed on every machine.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const next = random(Number(options.seed));
const entry = fs.readFileSync(options['entry-script'], 'utf8').split('\n')
  .filter((line) => /^\s*[0-9.]+\s/.test(line) && Number(line.trim().split(/\s+/)[0]) < entryUntil);
const start = entryUntil + 2;
const lines = [`# ${options.hub}: the entry up to ${entryUntil} s, then random input from ${start} s (seed ${options.seed})`, ...entry];
const at = (x) => Math.round(x * 1000) / 1000;
for (let t = start; t < start + seconds; t += STEP_SECONDS) {
  const roll = next();
  const x = at(next() * 320);
  const y = at(next() * 568);
  if (roll < 0.7) lines.push(`${at(t)} tap ${x} ${y}`);
  else if (roll < 0.82) lines.push(`${at(t)} drag ${x} ${y} ${at(next() * 320)} ${at(next() * 568)} 0.3`);
  else if (roll < 0.94) lines.push(`${at(t)} key back`);
  else if (roll < 0.97) lines.push(`${at(t)} store cancel`);
  else lines.push(`${at(t)} offerwall dismiss`);
}
fs.rmSync(options.work, { recursive: true, force: true });
fs.mkdirSync(options.work, { recursive: true });
const writable = path.join(options.work, 'writable');
if (options['seed-dir']) fs.cpSync(options['seed-dir'], writable, { recursive: true });
const script = path.join(options.work, 'random_taps_script.txt');
fs.writeFileSync(script, `${lines.join('\n')}\n`);

// Its screens are pictured and checked as every road's are.
const road = path.basename(path.resolve(options.work));
const pictures = path.join(options.work, 'pictures');
const run = spawnSync(options.host, [`--seconds=${start + seconds}`, `--writable-dir=${writable}`, `--script=${script}`,
  '--fast', '--log-touches', `--screen-pictures=${pictures}`, `--screen-check=${road}`,
  `--screen-check-exceptions=${path.join(__dirname, 'screen_check_exceptions.txt')}`,
  `--screen-truths=${path.join(__dirname, 'screen_truths.txt')}`], { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024, timeout: (220 + seconds) * 1000 });
fs.writeFileSync(path.join(options.work, 'host.log'), run.stdout || '');
if (run.error) fail(`the host did not run: ${run.error.message}`);
if (run.status !== 0) fail(`the host ended with ${run.status}: ${(run.stderr || '').slice(0, 2000)}`);

// Each change of the running scene: its time and the scene then running;
// each touch's time and the path of the node that took it.
const changes = [];
const touches = [];
for (const line of run.stdout.split('\n')) {
  const taken = /^\[host ([0-9.]+)s frame \d+\] touch taken by (.*)$/.exec(line);
  if (taken) {
    touches.push({ time: Number(taken[1]), path: taken[2] });
    continue;
  }
  const m = /^\[host ([0-9.]+)s frame \d+\] (run|push|pop|replace) (.*)$/.exec(line);
  if (!m) continue;
  // Each scene by its name, else by its number (a scene of no name).
  const names = [...m[3].matchAll(/(MyScene#\d+|[A-Za-z]+#\d+)(?: "([^"]*)")?/g)].map((n) => n[2] || n[1]);
  const scene = m[2] === 'run' || m[2] === 'push' ? names[0] : names[names.length - 1];
  changes.push({ time: Number(m[1]), scene });
}
const ended = /\[host\] stopped after [0-9]+ frames, ([0-9.]+) s/.exec(run.stdout);
const end = ended ? Number(ended[1]) : start + seconds;

const glob = (text) => new RegExp(`^${text.replace(/[.+?^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*')}$`);
const stuckExceptions = fs.readFileSync(path.join(__dirname, 'screen_check_exceptions.txt'), 'utf8').split('\n')
  .map((line) => line.trim().split(/\s+/)).filter((words) => words[0] === 'stuck' && words.length >= 4)
  .map((words) => ({ scene: glob(words[1]), path: words[2] === '*' ? null : glob(words[2]) }));
// The longest time the screen held from `from` to `to` outside the table:
// none on a screen it names whole; on one it names a path for, the time
// between a touch that went elsewhere and the next that went to that path
// (a lesson's step holds the screen from its first touch to a touch elsewhere).
const heldOutsideTable = (scene, from, to) => {
  const entries = stuckExceptions.filter((entry) => entry.scene.test(scene));
  if (entries.some((entry) => !entry.path)) return 0;
  const held = (t) => entries.some((entry) => entry.path.test(t.path));
  let longest = 0;
  let since = from;
  for (const t of touches.filter((touch) => touch.time >= from && touch.time < to)) {
    if (since !== null && held(t)) {
      longest = Math.max(longest, t.time - since);
      since = null;
    } else if (since === null && !held(t)) since = t.time;
  }
  return since === null ? longest : Math.max(longest, to - since);
};

// The scene running before `time`: a change at `time` itself came from the
// input given then (the first random tap may open a screen in its own frame).
const runningBefore = (time) => {
  let scene = null;
  for (const change of changes) if (change.time < time) scene = change.scene;
  return scene;
};
const hub = runningBefore(start);
if (hub !== options.hub) fail(`the hub ${options.hub} was not reached by ${start} s (running: ${hub})`);

const stuck = [];
const marks = [{ time: start, scene: hub }, ...changes.filter((c) => c.time >= start), { time: end, scene: null }];
for (let i = 0; i + 1 < marks.length; ++i) {
  const length = heldOutsideTable(marks[i].scene, marks[i].time, marks[i + 1].time);
  if (length >= STUCK_SECONDS)
    stuck.push(`${marks[i].scene} took no way out for ${length.toFixed(1)} s from ${marks[i].time.toFixed(1)} s`);
}
const visited = [...new Set(marks.slice(0, -1).map((m) => m.scene))];
process.stdout.write(`random taps from ${options.hub} (seed ${options.seed}): ${marks.length - 2} scene changes in `
  + `${(end - start).toFixed(1)} s over ${visited.join(', ')}\n`);
if (stuck.length) fail(`stuck screens (${path.join(options.work, 'host.log')}):\n${stuck.join('\n')}`);
checkPictures({ pictures, road, name: road, lines: run.stdout.split('\n'), fail, say: (text) => process.stdout.write(`${text}\n`) });
