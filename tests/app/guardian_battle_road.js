'use strict';
// The guardian battle road: one desktop host (player 1001, avatar 2001) and the guardian battle mate of guardian_battle_mate.js
// (avatar 3003) through one stand-in server (tools/with-devserver.sh runs
// this script):
//
//   node guardian_battle_road.js --host=VELMORA_HOST --work=DIR
//
// The host goes from the title through the lobby's footer to the guardian
// top, its battle button to the match select and the random match to the
// matching screen, each tap once its screen is up. The mate joins the room,
// so it is matched, and leaves after its download, so the computer fills its
// slot: the host's start download (the battle asked for, its preload steps)
// opens the battle screen, which plays its battle alone. Taps then leave the
// ended battle and pass the result screens and popups back to the match
// select; its header's back button leads to the guardian top and the footer
// to the lobby. Then the server must hold one battle asked for, the mate's
// copy of it and one result of the host, which granted once.
//
// The host runs on the wall clock: the battle counts its time on the
// device's clock, and a fast host would pass whole minutes of its own timers
// between two taps of this script.
//
// The host's output goes to standard output under "[a] "; this script's own
// lines start with "[road] ". A failure goes to standard error with its
// reason and ends the run with status 1.

const fs = require('node:fs');
const path = require('node:path');

const { RoadHost, SCENE } = require('./road_host');
const { JOINER, getJson, serverOf, guardianBattleMate } = require('./guardian_battle_mate');

const STEP_TIMEOUT_MS = 90000;
const PLAYER = { avatarId: 2001, seed: 'known_player' };

// Points of the screens on the road (world points of the design resolution).
const TITLE_TAP = '160 284';
const NEWS_CLOSE = '160 24';
const FOOTER_MENU = '289 26';
const MENU_GUARDIAN = '29 26';
const TOP_BATTLE = '160 160';
const RANDOM_MATCH = '160 324';
// Empty on the battle field and on the result screens, where a tap moves on.
const RESULT_TAP = '160 176';
const HEADER_BACK = '290 551';
const FOOTER_LOBBY = '28 26';
// The result's friend question about the mate: "いいえ".
const FRIEND_APPLY_NO = '105 244';

let failed = false;
const children = [];

function fail(message) {
  if (failed) return;
  failed = true;
  process.stderr.write(`guardian_battle_road.js: ${message}\n`);
  for (const child of children) child.kill('SIGKILL');
  process.exit(1);
}

function say(line) {
  process.stdout.write(`[road] ${line}\n`);
}

function sleep(ms) {
  return new Promise((resolve) => { setTimeout(resolve, ms); });
}

function parse(argv) {
  const options = { window: false };
  for (const arg of argv) {
    const m = /^--([a-z-]+)=(.*)$/.exec(arg);
    if (!m || !['host', 'work'].includes(m[1])) fail(`bad argument ${arg}`);
    options[m[1]] = m[2];
  }
  for (const key of ['host', 'work']) if (!options[key]) fail(`--${key} is missing`);
  return options;
}

// The taps to the matching screen, each sent once the screen it lands on is
// up, after the pause the screen is given (seconds of host time); a gate of
// null follows the tap before it.
const ROAD_TO_MATCHING = [
  [SCENE('TitleScene'), 3, TITLE_TAP],
  [/push MyScene#\d+ over MyScene#\d+ "LobbyScene"/, 10, NEWS_CLOSE],
  [/back to MyScene#\d+ "LobbyScene"/, 2, FOOTER_MENU],
  [null, 1.5, MENU_GUARDIAN],
  [SCENE('GuardianTopScene'), 2, TOP_BATTLE],
  [SCENE('GuardianBattleMatchSelect'), 3, RANDOM_MATCH],
];

async function toMatching(host) {
  let pause = 0;
  for (const [gate, seconds, point] of ROAD_TO_MATCHING) {
    if (gate) {
      await host.waitFor(gate, `the screen for the tap at ${point}`);
      pause = 0;
    }
    pause += seconds;
    host.tap(point, pause);
  }
}

// From the battle screen to the match select: taps every 1.5 s leave the
// ended battle and pass the results; the friend question is declined.
async function battleToMatchSelect(host) {
  await host.waitFor(SCENE('GuardianBattleMainView'), 'the battle screen');
  // The results' end drops them and the battle under them.
  const back = /(with|back to) MyScene#\d+ "GuardianBattleMatchSelect"/;
  for (;;) {
    if (host.seen(back)) break;
    if (host.ended) fail('the host ended in the results');
    const last = [...host.lines.slice(host.cursor)].reverse().find((line) => / (push|pop|replace) /.test(line)) || '';
    if (/push MyScene#\d+ "FriendApplyScene"/.test(last)) host.tap(FRIEND_APPLY_NO);
    else host.tap(RESULT_TAP);
    await sleep(1500);
  }
  await host.waitFor(back, 'the match select');
}

// What the server holds of the road's battle.
async function check(server, mate) {
  const http = async (p) => (await getJson(`${server.info.control_url}log?kind=http&path=${p}`)).entries
    .filter((e) => e.params && e.status === 200 && e.answer && e.answer.code === 1);
  const asked = await http('guardian/battle/download_ready.php');
  if (asked.length !== 1) fail(`the host asked for ${asked.length} battles, not one`);
  const copies = (await http('guardian/battle/download_ready_cache.php')).map((e) => String(e.params.avatar_id));
  if (copies.join(',') !== JOINER.avatar_id) fail(`the battle's copies went to [${copies}], not the mate's`);
  const results = await http('guardian/battle/download_result.php');
  const mine = results.filter((e) => String(e.params.avatar_id) === String(PLAYER.avatarId));
  if (results.length !== 1 || mine.length !== 1) fail(`the server took ${results.length} battle results, not one of the host`);
  if (mine[0].params.room_name !== mate.roomName) fail(`the result names ${mine[0].params.room_name}, not ${mate.roomName}`);
  const { grants } = await getJson(`${server.info.control_url}grants`);
  const granted = (grants[String(PLAYER.avatarId)] || []).filter((g) => g.source === 'guardian_battle');
  if (granted.length !== 1) fail(`the battle granted ${granted.length} times, not once`);
  say(`one battle asked for, the mate's copy, one result (flag ${mine[0].params.result_flg}) granted once`);
}

async function main() {
  const options = parse(process.argv.slice(2));
  const server = serverOf();
  const dir = path.join(options.work, 'a');
  fs.mkdirSync(options.work, { recursive: true });
  fs.rmSync(dir, { recursive: true, force: true });
  fs.cpSync(path.join(__dirname, PLAYER.seed), dir, { recursive: true });
  const started = Date.now();

  const mate = guardianBattleMate(server, JOINER);
  mate.done.catch((err) => fail(`the guardian battle mate failed: ${err && err.stack ? err.stack : err}`));
  const a = new RoadHost('a', options, [], { fail, children, timeoutMs: STEP_TIMEOUT_MS });
  await toMatching(a);
  await a.waitFor(SCENE('GuardianBattleReady'), 'the matching screen');
  await a.waitFor(SCENE('GuardianBattleDownloadView'), 'the start download');
  await battleToMatchSelect(a);
  await mate.done;
  process.stdout.write(mate.line);
  say('the results led back to the match select');
  a.tap(HEADER_BACK, 2);
  await a.waitFor(SCENE('GuardianTopScene'), 'the guardian top');
  a.tap(FOOTER_LOBBY, 2.5);
  await a.waitFor(SCENE('LobbyScene'), 'the lobby');
  await sleep(1000);
  await a.stop();
  say(`the road took ${Math.round((Date.now() - started) / 1000)} s`);
  await check(server, mate);
}

main().catch((err) => fail(err && err.stack ? err.stack : String(err)));
