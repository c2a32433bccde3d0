'use strict';
// Cuts the bad link of tools/netns-link.sh (VELMORA_NETNS names it) at the
// moments of a road: runs the command (a host, or a host behind
// road_companion.js), passes its output through, and when a line of it
// shows a fault's moment, cuts the link whole, both ways, for the fault's
// seconds, once for each fault of the profile:
//
//   node network_faults.js --profile=NAME -- COMMAND ARGS...
//
// Each cut is logged as "[faults] cut N s during WHAT" when it ends; a
// profile's fault that never came (the road never reached its moment) fails
// the run, as does a command that fails. The command's status is the
// script's. The link's delay and loss are set when it is made
// (netns-link.sh run); here only the cuts.

const { spawn } = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');

// A fault: after the first line matching `after`, wait `wait` seconds on the
// clock, then cut the link for `seconds`.
const PROFILES = {
  // The main road: the login's requests, the battle's socket mid-battle and
  // the result's download.
  'main-road': [
    { what: "the login's requests", after: /with MyScene#\d+ "LoginScene"/, wait: 1, seconds: 5 },
    { what: "the battle's socket", after: /with MyScene#\d+ "BattleScene"/, wait: 1, seconds: 5 },
    { what: "the result's download", after: /push MyScene#\d+ "BattleResultDownloadScene"/, wait: 0, seconds: 5 },
  ],
  // The stone purchase road: the purchase list's request and the receipt's post.
  purchase: [
    { what: "the purchase list's request", after: /push MyScene#\d+ "PointBuyListScene"/, wait: 0, seconds: 5 },
    { what: "the receipt's post", after: /input line \d+: [0-9.]+ store complete/, wait: 0, seconds: 5 },
  ],
  // Outside CI (tools/bad-network-roads.sh): longer cuts.
  'main-road-long': [
    { what: "the login's requests", after: /with MyScene#\d+ "LoginScene"/, wait: 1, seconds: 12 },
    { what: "the battle's socket", after: /with MyScene#\d+ "BattleScene"/, wait: 1, seconds: 12 },
    { what: "the result's download", after: /push MyScene#\d+ "BattleResultDownloadScene"/, wait: 0, seconds: 12 },
  ],
  'purchase-long': [
    { what: "the purchase list's request", after: /push MyScene#\d+ "PointBuyListScene"/, wait: 0, seconds: 12 },
    { what: "the receipt's post", after: /input line \d+: [0-9.]+ store complete/, wait: 0, seconds: 12 },
  ],
};

function fail(message) {
  process.stderr.write(`network_faults.js: ${message}\n`);
  process.exit(1);
}

function parse(argv) {
  const at = argv.indexOf('--');
  if (at < 0 || at === argv.length - 1) fail('no command after --');
  let profile = null;
  for (const arg of argv.slice(0, at)) {
    const m = /^--profile=(.+)$/.exec(arg);
    if (!m) fail(`unknown flag ${arg}`);
    profile = m[1];
  }
  if (!PROFILES[profile]) fail(`--profile is one of ${Object.keys(PROFILES).join(', ')}`);
  return { faults: PROFILES[profile], command: argv.slice(at + 1) };
}

const link = process.env.VELMORA_NETNS;
const tool = path.join(__dirname, '..', '..', 'tools', 'netns-link.sh');

function partition(state) {
  return new Promise((resolve) => {
    const child = spawn(tool, ['partition', link, state], { stdio: ['ignore', 'inherit', 'inherit'] });
    child.on('exit', (code) => {
      if (code !== 0) fail(`netns-link.sh partition ${state} ended with ${code}`);
      resolve();
    });
  });
}

const sleep = (seconds) => new Promise((resolve) => { setTimeout(resolve, seconds * 1000); });

async function main() {
  if (!link) fail('VELMORA_NETNS is not set: run under tools/netns-link.sh run');
  const { faults, command } = parse(process.argv.slice(2));
  const pending = faults.map((fault) => ({ ...fault, started: false, done: false }));
  // One cut at a time: a moment that comes during another's cut waits for it.
  let cutting = Promise.resolve();
  const child = spawn(command[0], command.slice(1), { stdio: ['ignore', 'pipe', 'inherit'] });
  const stop = (signal) => () => child.kill(signal);
  process.on('SIGTERM', stop('SIGTERM'));
  process.on('SIGINT', stop('SIGINT'));
  readline.createInterface({ input: child.stdout }).on('line', (line) => {
    process.stdout.write(`${line}\n`);
    for (const fault of pending) {
      if (fault.started || !fault.after.test(line)) continue;
      fault.started = true;
      cutting = cutting.then(async () => {
        await sleep(fault.wait);
        await partition('on');
        await sleep(fault.seconds);
        await partition('off');
        fault.done = true;
        process.stdout.write(`[faults] cut ${fault.seconds} s during ${fault.what}\n`);
      });
    }
  });
  const status = await new Promise((resolve) => {
    child.on('exit', (code, signal) => resolve(code === null ? `signal ${signal}` : code));
  });
  await cutting;
  await partition('off');
  const missed = pending.filter((fault) => !fault.done).map((fault) => fault.what);
  if (status !== 0) fail(`the command ended with ${status}`);
  if (missed.length) fail(`the road never came to ${missed.join(', ')}: no cut there`);
}

main();
