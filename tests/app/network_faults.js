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
// (netns-link.sh run); here only the cuts. A fault with a `player` cuts that
// player's link alone (a co-op road's hosts each on its own client side,
// netns-link.sh run --clients: a is client 1, b client 2, ...), whose
// lines coop_road.js prints under "[b] "; tools/bad-network-roads.sh runs
// the profiles that want such links.

const { spawn } = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');

// A fault: after the first line matching `after`, wait `wait` seconds on the
// clock, then cut the link (or `player`'s) for `seconds`.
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
  // The co-op road, every player on a link of its own: the guest's link cut
  // 20 s in the middle of the battle while the room's host plays on.
  'coop-guest-cut': [
    { what: "the battle, b's link alone", player: 'b', after: /^\[b\] .*with MyScene#\d+ "BattleScene"/, wait: 15, seconds: 20 },
  ],
  // Four players: one guest's link during its login into the room, another's
  // mid-battle, the last's during its result's download, and every link at
  // the room's host's result download.
  'coop-four-cuts': [
    { what: "c's login into the room, c's link alone", player: 'c', after: /^\[c\] .*with MyScene#\d+ "LoginScene"/, wait: 1, seconds: 5 },
    { what: "the battle, b's link alone", player: 'b', after: /^\[b\] .*with MyScene#\d+ "BattleScene"/, wait: 15, seconds: 10 },
    { what: "d's result download, d's link alone", player: 'd', after: /^\[d\] .*push MyScene#\d+ "BattleResultDownloadScene"/, wait: 0, seconds: 5 },
    { what: "a's result download, every link", after: /^\[a\] .*push MyScene#\d+ "BattleResultDownloadScene"/, wait: 0, seconds: 5 },
  ],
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

// The client side of a co-op road's player: a is the first.
const clientOf = (player) => (player ? [String(player.charCodeAt(0) - 'a'.charCodeAt(0) + 1)] : []);

function partition(state, player) {
  return new Promise((resolve) => {
    const child = spawn(tool, ['partition', link, state, ...clientOf(player)], { stdio: ['ignore', 'inherit', 'inherit'] });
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
        await partition('on', fault.player);
        await sleep(fault.seconds);
        await partition('off', fault.player);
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
