'use strict';
// The guardian battle road: one desktop host (player 1001, avatar 2001) and the guardian battle mate of guardian_battle_mate.js
// (avatar 3003) through one stand-in server (tools/with-devserver.sh runs
// this script):
//
//   node guardian_battle_road.js --host=VELMORA_HOST --work=DIR [--fault=result-500|result-cut]
//   node guardian_battle_road.js --host=VELMORA_HOST --work=DIR --peers [--fault=guest-cut|host-leave]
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
// copy of it and one result of the host, which granted once. With a fault
// the host's first result request fails and its error popup's retry sends it
// again; the battle still grants once:
//   result-500  the first is answered with HTTP 500 and not run;
//   result-cut  the first is run and its answer lost, so the retry is
//               answered the kept result.
//
// With --peers two hosts play instead of the host and the mate: a (as above)
// and b (player 1002, avatar 2002) go to the match select; a's random match
// opens its room and b's joins it, so a is the room's host and b its guest,
// the other two slots the computer's. Both download, play the battle as two
// clients of one relay and pass their results; the server must hold one
// result of each, taken alike (the same flag, the same entries: a's and
// b's the players', the others the computer's) and granted once each; their battle logs (the host's decisions each applied: skill
// runs, HP, tag skills, the result) must agree line by line. With a fault in
// the middle of the battle (the logs compared up to it):
//   guest-cut   b's battle connection is cut: b gets the lost connection's
//               notice and goes back to the match select without a result;
//               a plays on with b's guardian under the computer's control;
//   host-leave  a's process is killed: b becomes the battle's host, plays
//               it to its end and sends the only result.
//
// Each host leaves a picture of every screen it showed (pictures-a,
// pictures-b), at least one.
//
// The hosts are conducted (road_host.js's Conductor): they step one game
// time together, the device clock the battle counts its time on goes with
// it, and this script's pauses and time-outs are counted in it.
//
// The host's output goes to standard output under "[a] "; this script's own
// lines start with "[road] ". A failure goes to standard error with its
// reason and ends the run with status 1.

const fs = require('node:fs');
const path = require('node:path');

const {
  RoadHost, SCENE, conduct, deadlineAfter, readLog, sleep,
} = require('./road_host');
const {
  JOINER, getJson, postJson, serverOf, firstRoomEntry, guardianBattleMate,
} = require('./guardian_battle_mate');

const STEP_TIMEOUT_MS = 90000;
const PLAYER = { avatarId: 2001, seed: 'known_player' };

// Points of the screens on the road (world points of the design resolution).
const TITLE_TAP = '@TitleScene/TitleScene';
const NEWS_CLOSE = '"閉じる"';
const FOOTER_MENU = '@LobbyScene/footer_menu';
const MENU_GUARDIAN = '@LobbyScene/footer_guardian';
const TOP_BATTLE = '@GuardianTopScene/battleButton';
const RANDOM_MATCH = '@GuardianBattleMatchSelect/random_match';
// Empty on the battle field and on the result screens, where a tap moves on.
const RESULT_TAP = '160 176';
const HEADER_BACK = '@GuardianBattleMatchSelect/header_back';
const FOOTER_LOBBY = '@GuardianTopScene/footer_lobby';
// The result's friend question about the mate: "いいえ".
const FRIEND_APPLY_NO = '@FriendApplyScene/nButton';
// The network error popup's retry.
const ERROR_RETRY = '@MyScene/yButton/yButton';
const FAULTS = { 'result-500': 'http500', 'result-cut': 'cut' };
const PEER_FAULTS = ['guest-cut', 'host-leave'];
const PEER = { avatarId: 2002, seed: 'two_avatar_player' };
// The lost connection's notice: its one button, "閉じる".
const NOTICE_CLOSE = '"Caption"';
// A fault strikes once b's battle log shows the first skill run: the count
// runs, and both logs hold a decision to compare before the fault.
const FIRST_RUN = / skill run=/;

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

function parse(argv) {
  const options = { window: false, fault: 'none', peers: false };
  for (const arg of argv) {
    if (arg === '--peers') {
      options.peers = true;
      continue;
    }
    const m = /^--([a-z-]+)=(.*)$/.exec(arg);
    if (!m || !['host', 'work', 'fault'].includes(m[1])) fail(`bad argument ${arg}`);
    options[m[1]] = m[2];
  }
  for (const key of ['host', 'work']) if (!options[key]) fail(`--${key} is missing`);
  const known = options.peers ? PEER_FAULTS : Object.keys(FAULTS);
  if (options.fault !== 'none' && !known.includes(options.fault)) fail(`unknown fault ${options.fault}`);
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

// The taps to the matching screen; with `stopBefore` the last one is left.
async function toMatching(host, stopBefore = false) {
  let pause = 0;
  for (const [gate, seconds, point] of ROAD_TO_MATCHING.slice(0, stopBefore ? -1 : undefined)) {
    if (gate) {
      await host.waitFor(gate, `the screen for the tap at ${point}`);
      pause = 0;
    }
    pause += seconds;
    // The lobby's footer takes no touch until its room has joined.
    if (point === FOOTER_MENU) host.send(`wait ${point} 30`, pause);
    host.tap(point, pause);
  }
}

// From the battle screen to the match select: taps every 1.5 s leave the
// ended battle and pass the results; the friend question is declined, an
// error popup over the result's wait retried, the lost connection's notice
// closed.
async function battleToMatchSelect(host) {
  // The results' end drops them and the battle under them.
  const back = /(with|back to) MyScene#\d+ "GuardianBattleMatchSelect"/;
  const passed = deadlineAfter(STEP_TIMEOUT_MS);
  for (;;) {
    if (host.seen(back)) break;
    if (host.ended) fail(`host ${host.name} ended in the results`);
    if (passed()) fail(`host ${host.name}: no match select within ${STEP_TIMEOUT_MS / 1000} s of the battle`);
    const last = [...host.lines.slice(host.cursor)].reverse().find((line) => / (push|pop|replace) /.test(line)) || '';
    if (/push MyScene#\d+ "FriendApplyScene"/.test(last)) host.tap(FRIEND_APPLY_NO);
    else if (/push MyScene#\d+ over MyScene#\d+ "GuardianBattleResultDownloadView"/.test(last)) host.tap(ERROR_RETRY);
    else if (/push MyScene#\d+ over MyScene#\d+ "GuardianBattleMainView"/.test(last)) host.tap(NOTICE_CLOSE);
    else host.tap(RESULT_TAP);
    await sleep(1500);
  }
  await host.waitFor(back, 'the match select');
}

async function controlPost(server, route, body) {
  const answer = await postJson(`${server.info.control_url}${route}`, body);
  if (!answer.ok) fail(`control ${route}: ${answer.error}`);
}

// What the server holds of the road's battle.
async function check(server, mate, fault) {
  const log = async (p) => (await getJson(`${server.info.control_url}log?kind=http&path=${p}`)).entries;
  const http = async (p) => (await log(p)).filter((e) => e.params && e.status === 200 && e.answer && e.answer.code === 1);
  const asked = await http('guardian/battle/download_ready.php');
  if (asked.length !== 1) fail(`the host asked for ${asked.length} battles, not one`);
  const copies = (await http('guardian/battle/download_ready_cache.php')).map((e) => String(e.params.avatar_id));
  if (copies.join(',') !== JOINER.avatar_id) fail(`the battle's copies went to [${copies}], not the mate's`);
  const sent = (await log('guardian/battle/download_result.php')).length;
  if (sent !== (fault === 'none' ? 1 : 2)) fail(`the host sent ${sent} battle results`);
  const results = await http('guardian/battle/download_result.php');
  const mine = results.filter((e) => String(e.params.avatar_id) === String(PLAYER.avatarId));
  if (results.length !== 1 || mine.length !== 1) fail(`the server answered ${results.length} battle results, not one of the host`);
  if (mine[0].params.room_name !== mate.roomName) fail(`the result names ${mine[0].params.room_name}, not ${mate.roomName}`);
  const { grants } = await getJson(`${server.info.control_url}grants`);
  const granted = (grants[String(PLAYER.avatarId)] || []).filter((g) => g.source === 'guardian_battle');
  if (granted.length !== 1) fail(`the battle granted ${granted.length} times, not once`);
  say(`one battle asked for, the mate's copy, one result (flag ${mine[0].params.result_flg}) granted once`);
}

async function main() {
  const options = parse(process.argv.slice(2));
  const server = serverOf();
  if (options.peers) {
    await peersMain(options, server);
    return;
  }
  fs.mkdirSync(options.work, { recursive: true });
  seed(options, 'a', PLAYER);
  const started = Date.now();
  const conductor = conduct(fail);

  const mate = guardianBattleMate(server, JOINER);
  mate.done.catch((err) => fail(`the guardian battle mate failed: ${err && err.stack ? err.stack : err}`));
  const a = new RoadHost('a', options, [], { fail, children, timeoutMs: STEP_TIMEOUT_MS, battleLog: true });
  await toMatching(a);
  await a.waitFor(SCENE('GuardianBattleReady'), 'the matching screen');
  await a.waitFor(SCENE('GuardianBattleDownloadView'), 'the start download');
  await a.waitFor(SCENE('GuardianBattleMainView'), 'the battle screen');
  if (options.fault !== 'none') {
    await controlPost(server, 'fault', { host: 'api', path: 'guardian/battle/download_result.php', fault: FAULTS[options.fault], count: 1 });
  }
  await battleToMatchSelect(a);
  await mate.done;
  process.stdout.write(mate.line);
  await toLobby(a);
  conductor.stop();
  say(`the road took ${Math.round((Date.now() - started) / 1000)} s, ${conductor.summary()}`);
  await check(server, mate, options.fault);
  a.checkPictures(say);
}

// From the match select the header's back button and the footer.
async function toLobby(host) {
  say(`${host.name}: the results led back to the match select`);
  host.tap(HEADER_BACK, 2);
  await host.waitFor(SCENE('GuardianTopScene'), 'the guardian top');
  host.tap(FOOTER_LOBBY, 2.5);
  await host.waitFor(SCENE('LobbyScene'), 'the lobby');
  await sleep(1000);
  await host.stop();
}

function seed(options, name, player) {
  const dir = path.join(options.work, name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.cpSync(path.join(__dirname, player.seed), dir, { recursive: true });
}

// What the server holds of the peers' battle: each finisher's one result,
// taken alike, granted once; none of a player who did not finish.
async function checkPeers(server, finishers, fault) {
  const log = async (p) => (await getJson(`${server.info.control_url}log?kind=http&path=${p}`)).entries
    .filter((e) => e.params && e.status === 200 && e.answer && e.answer.code === 1);
  const asked = (await log('guardian/battle/download_ready.php')).map((e) => String(e.params.avatar_id));
  if (asked.join(',') !== String(PLAYER.avatarId)) fail(`the battle was asked for by [${asked}], not by a alone`);
  const copies = (await log('guardian/battle/download_ready_cache.php')).map((e) => String(e.params.avatar_id));
  if (copies.join(',') !== String(PEER.avatarId)) fail(`the battle's copies went to [${copies}], not to b alone`);
  const results = await log('guardian/battle/download_result.php');
  const { grants } = await getJson(`${server.info.control_url}grants`);
  const players = { a: PLAYER, b: PEER };
  const seen = {};
  for (const [name, player] of Object.entries(players)) {
    const own = results.filter((e) => String(e.params.avatar_id) === String(player.avatarId));
    const want = finishers.includes(name) ? 1 : 0;
    if (own.length !== want) fail(`the server took ${own.length} results of ${name}, not ${want}`);
    const granted = (grants[String(player.avatarId)] || []).filter((g) => g.source === 'guardian_battle').length;
    if (granted !== want) fail(`${name}'s battle granted ${granted} times, not ${want}`);
    if (own.length) seen[name] = own[0];
  }
  if (seen.a && seen.b) {
    const alike = (e) => JSON.stringify([e.params.room_name, e.params.result_flg, e.params.entry_data]);
    if (alike(seen.a) !== alike(seen.b)) fail(`the two results differ:\n  a: ${alike(seen.a)}\n  b: ${alike(seen.b)}`);
    say(`both results took the battle alike (flag ${seen.a.params.result_flg})`);
    // a's and b's entries are the players', every other one the computer's.
    const flags = Object.entries(seen.a.params.entry_data).sort(([x], [y]) => Number(x) - Number(y))
      .map(([entry, e]) => `${entry}:${Number((e || {}).player_flg)}`).join(',');
    if (!/^1:1,2:1(,\d+:0)+$/.test(flags)) fail(`the result's entries are [${flags}], not two players and the computer's`);
    say(`the result's entries: two players, the rest the computer's (${flags})`);
  }
  // The one left saw the other's guardian go to the computer.
  const lone = fault === 'guest-cut' ? seen.a : fault === 'host-leave' ? seen.b : null;
  if (lone) {
    const other = fault === 'guest-cut' ? '2' : '1';
    const flag = (lone.params.entry_data[other] || {}).player_flg;
    if (Number(flag) !== 0) fail(`the result still counts entry ${other} as a player (${flag})`);
    say(`the result counts entry ${other} under the computer's control`);
  }
  say(`one result each from ${finishers.join(' and ')}`);
}

async function waitForLogLine(host, pattern, what) {
  const passed = deadlineAfter(STEP_TIMEOUT_MS);
  while (!readLog(host.battleLog).some((line) => pattern.test(line))) {
    if (host.ended) fail(`host ${host.name} ended before ${what}`);
    if (passed()) fail(`no ${what} within ${STEP_TIMEOUT_MS / 1000} s`);
    await sleep(250);
  }
}

// The two hosts' battle logs: the decisions each applied, in order. Without
// a fault they must agree whole; with one, each log up to its own client's
// note of the fault (the turn to the host's part or to local play) holds
// what both applied before it, so those agree up to the shorter. The "# "
// lines are each client's own.
function compareBattleLogs(a, b, fault) {
  // Either note ends what the host decided for both: the client that takes
  // the host's part, or plays locally, decides alone from there.
  const until = fault === 'none' ? null : /^# (host|local play) from here/;
  const cut = (lines) => {
    const i = until ? lines.findIndex((line) => until.test(line)) : -1;
    return (i < 0 ? lines : lines.slice(0, i)).filter((line) => !line.startsWith('#'));
  };
  const la = cut(readLog(a.battleLog));
  const lb = cut(readLog(b.battleLog));
  const n = Math.min(la.length, lb.length);
  for (let i = 0; i < n; i += 1) {
    if (la[i] !== lb[i]) fail(`the battle logs differ at the ${i + 1}th line:\n  a: ${la[i]}\n  b: ${lb[i]}`);
  }
  if (!until && la.length !== lb.length) {
    const longer = la.length > lb.length ? la : lb;
    fail(`the battle logs agree for ${n} lines, then only ${la.length > lb.length ? 'a' : 'b'} has: ${longer[n]}`);
  }
  const runs = la.slice(0, n).filter((line) => FIRST_RUN.test(line)).length;
  if (runs === 0) fail('the battle logs hold no skill run to compare');
  // The one left decides alone: a once b's guardian went to the computer,
  // b once a was gone.
  const lone = fault === 'guest-cut' ? a : b;
  if (until && !readLog(lone.battleLog).some((line) => until.test(line))) fail(`${lone.name}'s battle log lacks its note ${until.source}`);
  say(`the battle logs agree: ${n} lines, ${runs} skill runs`);
}

async function peersMain(options, server) {
  fs.mkdirSync(options.work, { recursive: true });
  seed(options, 'a', PLAYER);
  seed(options, 'b', PEER);
  const started = Date.now();
  const conductor = conduct(fail);
  const a = new RoadHost('a', options, [], { fail, children, timeoutMs: STEP_TIMEOUT_MS, battleLog: true });
  const b = new RoadHost('b', options, [], { fail, children, timeoutMs: STEP_TIMEOUT_MS, battleLog: true });
  await Promise.all([toMatching(a, true), toMatching(b, true)]);
  await Promise.all([a.waitFor(SCENE('GuardianBattleMatchSelect'), 'the match select'),
    b.waitFor(SCENE('GuardianBattleMatchSelect'), 'the match select')]);
  await sleep(2000);
  a.tap(RANDOM_MATCH);
  await a.waitFor(SCENE('GuardianBattleReady'), 'the matching screen');
  // The matching screen asks for its room once its connection is up: b joins
  // a's room only once the server has made it, or b's own could come first.
  if (!await firstRoomEntry(server, deadlineAfter(STEP_TIMEOUT_MS))) fail(`no matching room within ${STEP_TIMEOUT_MS / 1000} s`);
  // a's room counts down on its own: b joins it at once.
  b.tap(RANDOM_MATCH);
  await Promise.all([a, b].map((h) => h.waitFor(SCENE('GuardianBattleDownloadView'), 'the start download')));
  await Promise.all([a, b].map((h) => h.waitFor(SCENE('GuardianBattleMainView'), 'the battle screen')));
  say('both play the battle');
  if (options.fault === 'none') {
    // The players' figures stand on the field while a skill is shouted.
    await waitForLogLine(a, FIRST_RUN, 'the first skill run in a\'s battle log');
    a.send('shot battle-figures');
  }
  if (options.fault !== 'none') await waitForLogLine(b, FIRST_RUN, 'the first skill run in b\'s battle log');
  if (options.fault === 'guest-cut') {
    const { sockets } = await getJson(`${server.info.control_url}sockets`);
    const ids = sockets.filter((s) => s.account && String(s.account.avatar_id) === String(PEER.avatarId)
      && s.namespace === 'guardianBattleMain').map((s) => s.id);
    if (ids.length !== 1) fail(`b holds ${ids.length} battle connections, not one`);
    await controlPost(server, 'disconnect', { namespace: 'guardianBattleMain', socket: ids[0] });
    say('cut b\'s battle connection');
  }
  if (options.fault === 'host-leave') {
    a.expectKill = true;
    a.child.kill('SIGKILL');
    await a.exited;
    say('killed a in the middle of the battle');
  }
  const finishers = { none: ['a', 'b'], 'guest-cut': ['a'], 'host-leave': ['b'] }[options.fault];
  const left = options.fault === 'host-leave' ? [b] : [a, b];
  await Promise.all(left.map(async (h) => {
    await battleToMatchSelect(h);
    await toLobby(h);
  }));
  conductor.stop();
  say(`the road took ${Math.round((Date.now() - started) / 1000)} s, ${conductor.summary()}`);
  compareBattleLogs(a, b, options.fault);
  await checkPeers(server, finishers, options.fault);
  for (const host of [a, b]) host.checkPictures(say);
}

main().catch((err) => fail(err && err.stack ? err.stack : String(err)));
