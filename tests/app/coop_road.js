'use strict';
// The co-op road: two to four desktop hosts, each its own process and its
// own known player, play one cooperative battle through one stand-in server
// (tools/with-devserver.sh runs this script):
//
//   node coop_road.js --host=VELMORA_HOST --work=DIR --road-script=SCRIPT
//     [--players=2|3|4] [--fault=guest-cut|host-leave|download-500|result-500]
//     [--link-fault=guest-cut] [--window]
//
// Host "a" (player 1001, avatar 2001) plays SCRIPT's taps up to the quest's
// room (the single-play road's way there, each tap once its screen is up)
// and makes the room; once it waits there, the guests start through the
// room's invitation link, so their logins end in the same room: "b" (player
// 1002, avatar 2002), "c" (player 1003, avatar 3003) and "d" (player 1101,
// avatar 2101), all logging in at once, seated as their joins come
// (--players, 2 by default, says how many play). From then on this script watches every
// scene log and sends each host its taps through the host's live script:
// the guests ready up, a departs, all download the battle, flick their
// commands, pass the result screens and go back to the lobby.
//
// Each host writes a battle log; each guest's is compared with a's kind by
// kind (the "# " lines are each client's own) and the first difference
// fails. With a fault the logs of the players who stayed together agree
// whole, and the one the fault struck agrees with them up to the fault (the
// lines both applied before it); afterwards every remaining client must
// finish:
//   guest-cut     b's sockets are cut in the middle of the battle: b plays on
//                 alone, the others go on with b's avatar under a's control;
//   host-leave    a's process is killed in the middle of the battle: one of
//                 the guests takes the host role over, the same for all, and
//                 they finish;
//   download-500  the first guest's battle download fails once with HTTP
//                 500: its error popup retries it, and the battle goes on
//                 as without it;
//   result-500    the first result download fails once with HTTP 500: that
//                 player's error popup retries it, and the server takes one
//                 result of it all the same.
// In every case the server must hold one battle result per player that
// finished, and none for one that did not; when all finished, each result
// offered the others as friends, and a finishing a sent its requests from
// the result's question (to b alone by "はい", or to all by the list's
// "一括フレンド申請"); the others decline it.
// --link-fault=guest-cut: the bad link of tools/bad-network-roads.sh cuts
// b (network_faults.js), not this script; the logs compare as after that
// fault, b's up to its turn to single play.
// --window shows the hosts' frames in windows, to watch the road play.
//
// The hosts' output goes to standard output, each line under its name
// ("[a] ", "[b] ", ...); this script's own lines start with "[coop] ". A
// failure goes to standard error with its reason and ends the run with
// status 1.

const fs = require('node:fs');
const path = require('node:path');

const {
  RoadHost, SCENE, STEP_TIMEOUT_MS, conduct, controlRequest, deadlineAfter, makeFail, readLog, seed,
  serverInfo: serverInfoOr, sleep,
} = require('./road_host');

// Their seeds hold the preferences of a device that knows the player; the
// first --players of them play, a always the room's host.
const ALL_PLAYERS = {
  a: { avatarId: 2001, seed: 'known_player' },
  b: { avatarId: 2002, seed: 'two_avatar_player' },
  c: { avatarId: 3003, seed: 'partner_invite_player' },
  d: { avatarId: 2101, seed: 'fourth_known_player' },
};
let PLAYERS = {};
const ROOM_LINK = 'drastune-velmora-app://quest?qk=1&rn=room1&lk=';
// The single-play road's taps before this time lead to the quest's room.
const ROAD_TO_ROOM_END = 27;
const FAULTS = ['guest-cut', 'host-leave', 'download-500', 'result-500'];
// From the first result tap (19 s into the battle) to the end of the
// results: the battle's end, its result download and their screens, on a
// slow link too.
const RESULTS_TIMEOUT_MS = 180000;

// The buttons of the screens on the road, by path or caption.
const TITLE_TAP = '@TitleScene/TitleScene';
const GUEST_READY = '"準備完了"';
// What the room's join shows first: the count of ready members.
const ROOM_JOINED = '@QuestStartingWaitScene/preparation_count';
// Each guest's ready tap after its join (seconds of host time): at once, and
// within the second, before and after the join's echo comes on a slow link.
// The room opens behind the matching's iris, whose cover swallows every
// touch for 0.425 s after the room replaces the matching; the room
// connects 0.1 s after that replacement at the soonest, so off the slow
// link the join may come while the iris still opens: there the first guest
// taps 0.45 s after the join, when the iris has opened whenever it began.
const READY_AFTER_JOIN = process.env.VELMORA_NETNS ? [0, 0.2, 0.6] : [0.45, 0.65, 1.05];
const HOST_START = '"戦闘開始"';
// How long a message the server sent takes to reach its host at the most,
// on the slow link too (game time, which runs on the clock while a host
// waits on the network).
const ON_ITS_WAY_MS = 1500;
// point: the cleared battle and the result's stages take a tap anywhere, and
// the result opens its popups of itself: a spot lands on whichever stands
const RESULT_TAP = '160 176';
const RANK_UP_NEXT = '@BattleResultRankupPopup/yButton/yButton';
const FACE_MATCHING_NEXT = '@BattleResultFaceMatchingPopup/yButton/yButton';
// The result's friend-request question about the other player: a answers
// "はい" (and closes the outcome's "閉じる"), b "いいえ". With more than one
// other player it is a list: a asks everyone ("一括フレンド申請"), the others
// leave it ("やめる").
const FRIEND_APPLY_YES = '@FriendApplyScene/yButton';
const FRIEND_APPLY_NO = '@FriendApplyScene/nButton';
const FRIEND_APPLY_ALL = '"一括フレンド申請"';
const FRIEND_APPLY_LEAVE = '@FriendApplyScene/nButton/nButton';
const FRIEND_APPLY_END_CLOSE = '@FriendApplyEndPopup/yButton';
const FOOTER_LOBBY = '@MyScene/footer_lobby';
const ERROR_RETRY = '@MyScene/yButton/yButton';
// The error popup's layer takes every touch while it opens (seconds of game time).
const ERROR_POPUP_OPENS = 1.5;
// How long a host waits for a button to show before the road fails (script
// seconds, which a conducted host counts in game time).
const SHOWN_WITHIN_SECONDS = 90;
// The battle's commands, timed from the battle scene's start as the
// single-play road gives them: the menu's speed button (only the room's host
// changes the speed), then flicks up (the weapon's skill) and down (the
// clothes', which have none and refuse it).
const BATTLE_COMMANDS = [
  // point: the speed button takes a tap by where it falls on the battle menu
  [4.5, 'tap 286 547'],
  // point: a flick over the character area is read by where it begins and which way it goes
  [5.5, 'drag 120 250 120 330 0.15'],
  [6.5, 'drag 200 330 200 250 0.15'],
  [8.5, 'drag 120 250 120 330 0.15'],
  [10.5, 'drag 120 250 120 330 0.15'],
  [12.5, 'drag 120 250 120 330 0.15'],
  [14.5, 'drag 120 250 120 330 0.15'],
  [16.5, 'drag 120 250 120 330 0.15'],
];

const fail = makeFail('coop_road.js');

function say(line) {
  process.stdout.write(`[coop] ${line}\n`);
}

// A tap on a node waits for the node to show and stand still first, so that
// a screen slow to load or to open takes it when it stands, however long the
// link makes it; a point tap or a drag goes as it is.
function sendWhenShown(host, command, pause = 0) {
  const node = /^tap (@\S+|"[^"]*")/.exec(command);
  if (!node) {
    host.send(command, pause);
    return;
  }
  // Of equal times the script keeps the order; the time its wait holds is
  // left out of its clock, so later pauses still count from this tap.
  host.send(`wait ${node[1]} ${SHOWN_WITHIN_SECONDS}`, pause);
  host.send(command, pause);
}

function tapWhenShown(host, target, pause = 0) {
  sendWhenShown(host, `tap ${target}`, pause);
}

function parse(argv) {
  const options = { fault: 'none', linkFault: 'none', window: false, players: '2' };
  for (const arg of argv) {
    if (arg === '--window') {
      options.window = true;
      continue;
    }
    const m = /^--([a-z-]+)=(.*)$/.exec(arg);
    if (!m) fail(`bad argument ${arg}`);
    const key = {
      host: 'host', work: 'work', 'road-script': 'roadScript', fault: 'fault', 'link-fault': 'linkFault', players: 'players',
    }[m[1]];
    if (!key) fail(`unknown flag --${m[1]}`);
    options[key] = m[2];
  }
  for (const key of ['host', 'work', 'roadScript']) if (!options[key]) fail(`--${key} is missing`);
  if (options.fault !== 'none' && !FAULTS.includes(options.fault)) fail(`unknown fault ${options.fault}`);
  if (!['none', 'guest-cut'].includes(options.linkFault)) fail(`--link-fault=${options.linkFault}: only guest-cut`);
  if (options.linkFault !== 'none' && options.fault !== 'none') fail('--fault and --link-fault strike one fault each: give one');
  if (!/^[234]$/.test(options.players)) fail(`--players=${options.players}: 2, 3 or 4 players play`);
  options.players = Number(options.players);
  return options;
}

function serverInfo() {
  return serverInfoOr(fail);
}

// A coop host: a road host that writes its battle log.
function coopHost(name, options, extra) {
  const battleLog = path.join(options.work, `${name}.battle.log`);
  // What an earlier run left would be taken for this one's.
  fs.rmSync(battleLog, { force: true });
  // Each player's process draws from a generator of its own, as each phone's
  // does: one seed for all would stand every guest on one spot of the room.
  const seedArg = `--random-seed=${PLAYERS[name].avatarId}`;
  const host = new RoadHost(name, { ...options, fail }, [`--battle-log-file=${battleLog}`, seedArg, ...extra]);
  host.battleLog = battleLog;
  return host;
}

// The single-play road's taps up to the quest's room, each sent through the
// live script once the screen it lands on is up, after the pause the road
// gives that screen (seconds of host time). Timed from the start alone, a
// tap lands on the screen before when a login or a download is slow.
// A gate of null: the tap follows the one before it after the pause.
const ROAD_TO_ROOM_GATES = [
  [SCENE('TitleScene'), 3],
  [/push MyScene#\d+ over MyScene#\d+ "LobbyScene"/, 4],
  [/back to MyScene#\d+ "LobbyScene"/, 2],
  [/replace MyScene#\d+ "LobbyScene" with MyScene#\d+ \(stack 1\)/, 1.6],
  [/push MyScene#\d+ over MyScene#\d+ \(stack 2\)/, 2],
  [/replace MyScene#\d+ with MyScene#\d+ \(stack 2\)/, 2],
  [null, 2],
  [/replace MyScene#\d+ with MyScene#\d+ \(stack 1\)/, 1.5],
];

async function roadToRoom(host, options) {
  // Its own waits are the single-play road's; each node tap here waits for its node.
  const commands = fs.readFileSync(options.roadScript, 'utf8').split('\n')
    .filter((line) => /^\d/.test(line) && !/^\S+ wait /.test(line) && Number(line.split(/\s+/)[0]) < ROAD_TO_ROOM_END)
    .map((line) => line.trim().split(/\s+/).slice(1).join(' '));
  if (commands.length !== ROAD_TO_ROOM_GATES.length) {
    fail(`the road script holds ${commands.length} commands before ${ROAD_TO_ROOM_END} s, not ${ROAD_TO_ROOM_GATES.length}`);
  }
  let pause = 0;
  for (const [i, [gate, seconds]] of ROAD_TO_ROOM_GATES.entries()) {
    if (gate) {
      await host.waitFor(gate, `the screen of the road's ${i + 1}th command (${commands[i]})`);
      pause = 0;
    }
    pause += seconds;
    sendWhenShown(host, commands[i], pause);
  }
}

// The screen a scene change leaves on top: the one pushed, the one a pop
// goes back to, or the one a replacement brings.
function topScene(change) {
  for (const pattern of [/ push MyScene#\d+ "(\w+)"/, /back to MyScene#\d+ "(\w+)"/, / with MyScene#\d+ "(\w+)"/]) {
    const found = pattern.exec(change);
    if (found) return found[1];
  }
  return '';
}

// Where a player taps the result's friend question: a asks, the others
// decline; with more than one other player the question is a list.
function friendAnswer(name) {
  const list = Object.keys(PLAYERS).length > 2;
  if (name === 'a') return list ? FRIEND_APPLY_ALL : FRIEND_APPLY_YES;
  return list ? FRIEND_APPLY_LEAVE : FRIEND_APPLY_NO;
}

// From the waiting room's departure to the lobby: the download, the battle
// with its commands, the result screens and their popups, the quest list.
async function battleToLobby(host, options) {
  await host.waitFor(/replace MyScene#\d+ "QuestStartingWaitScene" with MyScene#\d+/, 'the battle download');
  const errorPopup = /push MyScene#\d+ over MyScene#\d+ \(stack 2\)/;
  const battle = SCENE('BattleScene');
  await host.waitFor(new RegExp(`${errorPopup.source}|${battle.source}`), 'the battle scene or an error popup');
  host.cursor -= 1;
  if (errorPopup.test(host.lines[host.cursor])) {
    host.cursor += 1;
    say(`${host.name}: an error popup over the battle download; retrying`);
    tapWhenShown(host, ERROR_RETRY, ERROR_POPUP_OPENS);
    await host.waitFor(/pop MyScene#\d+/, 'the retry');
  }
  await host.waitFor(SCENE('BattleScene'), 'the battle scene');
  for (const [at, command] of BATTLE_COMMANDS) host.send(command, at);
  if (options.onBattle) await options.onBattle(host);
  await sleep(19000);
  if (host.ended) return;
  // Taps leave the cleared battle and pass the result screens, until a
  // screen that is not the result's stands on top. The result may go on in
  // the frame its friend request closes (on a slow machine): the log then
  // has the request popped back to the next screen, with no replacement of
  // the result of its own.
  const resultScreens =
    'BattleScene|BattleResultDownloadScene|BattleResultScene|BattleResultRankupPopup|BattleResultFaceMatchingPopup|FriendApplyScene|FriendApplyEndPopup';
  const leftResults = new RegExp(`(with|back to) MyScene#\\d+(?! "(${resultScreens})")( "\\w+")? \\(stack`);
  // A battle that never ends would keep this loop tapping for ever.
  const passed = deadlineAfter(RESULTS_TIMEOUT_MS);
  for (;;) {
    if (host.seen(leftResults)) break;
    if (host.ended) return;
    if (passed()) {
      const last = [...host.lines.slice(host.cursor)].reverse().find((line) => / (push|pop|replace|run) /.test(line));
      fail(`${host.name} is still in the battle or its results ${RESULTS_TIMEOUT_MS / 1000} s after its start `
        + `(its last scene change: ${last || 'none since the battle began'})`);
    }
    // The screen on top: the one pushed last, or the one a pop went back to
    // (a blind tap can open the friend request over the face matching, whose
    // close comes back to it).
    const change = [...host.lines.slice(host.cursor)].reverse().find((line) => / (push|pop|replace) /.test(line)) || '';
    const top = topScene(change);
    if (/ push MyScene#\d+ over MyScene#\d+ "BattleResultDownloadScene"/.test(change)) {
      say(`${host.name}: an error popup over the result download; retrying`);
      tapWhenShown(host, ERROR_RETRY, ERROR_POPUP_OPENS);
      // Its tap plays once the popup has opened: another would find none.
      await host.waitFor(/pop MyScene#\d+/, 'the retry');
    } else if (top === 'BattleResultRankupPopup') tapWhenShown(host, RANK_UP_NEXT);
    else if (top === 'BattleResultFaceMatchingPopup') tapWhenShown(host, FACE_MATCHING_NEXT);
    else if (top === 'FriendApplyScene') tapWhenShown(host, friendAnswer(host.name));
    else if (top === 'FriendApplyEndPopup') tapWhenShown(host, FRIEND_APPLY_END_CLOSE);
    else host.tap(RESULT_TAP);
    await sleep(1500);
  }
  // The results go back to where the battle was chosen: the quest list, or
  // the lobby for a player who came through an invitation.
  const back = await host.waitFor(leftResults, 'the end of the results');
  if (!/"LobbyScene"/.test(back)) {
    tapWhenShown(host, FOOTER_LOBBY, 2);
    await host.waitFor(SCENE('LobbyScene'), 'the lobby');
  }
  say(`${host.name} is back in the lobby`);
  await sleep(2000);
}

async function waitForLine(file, pattern, what) {
  const passed = deadlineAfter(STEP_TIMEOUT_MS);
  while (!readLog(file).some((line) => pattern.test(line))) {
    if (passed()) fail(`no ${what} within ${STEP_TIMEOUT_MS / 1000} s`);
    await sleep(250);
  }
}

// The kinds of compared lines. Messages and states come in one order on
// every client. An action is applied once its subject is free, on each
// client's own clock, so where its line falls among the messages, and among
// other subjects' actions, may differ: actions are compared sorted by their
// seed (the third field, which the host draws and every client applies),
// so each client must hold the same actions with the same hits. Logs cut at
// a fault hold what each client applied up to its own cut, so those are
// compared in their order, up to the shorter.
const bySeed = (lines) => lines
  .map((line) => [Number(line.split(':')[2]), line])
  .sort((x, y) => (x[0] - y[0]) || (x[1] < y[1] ? -1 : x[1] > y[1] ? 1 : 0))
  .map(([, line]) => line);
const KINDS = [
  ['messages', /^message /, (lines) => lines],
  ['actions', /^action /, bySeed],
  ['states', /^(wave \d+ end|clear|game over):/, (lines) => lines],
];

// The battle's end as a client saw it: its clear or game-over state.
const BATTLE_END = /^(clear|game over):/;

// The lines two clients both applied must agree kind by kind: whole, or
// each log up to the first of its client's own notes that matches `until`
// (the fault). Whole logs end at each client's own battle end (its state
// line kept): the messages still in flight then (the host's notices sent
// again until their acknowledgements come) reach each client on its own
// side of its end, so the messages agree up to the shorter of the two; the
// actions and states agree whole.
function compareLogs(a, b, { until, whole }) {
  const cut = (lines) => {
    const i = until ? lines.findIndex((line) => until.test(line)) : -1;
    const kept = (i < 0 ? lines : lines.slice(0, i)).filter((line) => !line.startsWith('#'));
    const end = whole ? kept.findIndex((line) => BATTLE_END.test(line)) : -1;
    return end < 0 ? kept : kept.slice(0, end + 1);
  };
  const la = cut(readLog(a.battleLog));
  const lb = cut(readLog(b.battleLog));
  const ended = la.some((line) => BATTLE_END.test(line)) && lb.some((line) => BATTLE_END.test(line));
  const pair = `${a.name} and ${b.name}`;
  const counts = [];
  for (const [kind, pattern, order] of KINDS) {
    const arrange = whole ? order : (lines) => lines;
    const ka = arrange(la.filter((line) => pattern.test(line)));
    const kb = arrange(lb.filter((line) => pattern.test(line)));
    const n = Math.min(ka.length, kb.length);
    for (let i = 0; i < n; i += 1) {
      if (ka[i] !== kb[i]) fail(`the battle logs' ${kind} of ${pair} differ at the ${i + 1}th:\n  ${a.name}: ${ka[i]}\n  ${b.name}: ${kb[i]}`);
    }
    if (whole && ka.length !== kb.length && !(ended && kind === 'messages')) {
      const longer = ka.length > kb.length ? ka : kb;
      fail(`the battle logs' ${kind} of ${pair} agree for ${n}, then only ${ka.length > kb.length ? a.name : b.name} has: ${longer[n]}`);
    }
    if (n === 0 && kind !== 'states') fail(`the battle logs of ${pair} hold no ${kind} to compare`);
    counts.push(`${n} ${kind}`);
  }
  const other = la.concat(lb).find((line) => !KINDS.some(([, pattern]) => pattern.test(line)));
  if (other !== undefined) fail(`a battle log holds a line of no known kind: ${other}`);
  say(`the battle logs of ${pair} agree${whole ? '' : ' up to the fault'}: ${counts.join(', ')}`);
}

// The players who went on together after the fault agree whole, each with
// the first of them; the one the fault struck agrees with the first of them
// up to its own note of the fault, and theirs of it.
function compareAll(hosts, fault) {
  const struck = { 'guest-cut': 'b', 'host-leave': 'a' }[fault] || null;
  const together = hosts.filter((h) => h.name !== struck);
  for (const host of together.slice(1)) compareLogs(together[0], host, { until: null, whole: true });
  if (!struck) return;
  const until = { 'guest-cut': /^# single play from here/, 'host-leave': /^# host is now/ }[fault];
  compareLogs(together[0], hosts.find((h) => h.name === struck), { until, whole: false });
}

// Each guest's ready state settled after its one tap: the waiting room sent
// the join's state and the tap (or the tap alone, kept for the join), the
// last one ready, and the host took back no start, since no one took back a
// ready. A state flipping with its late echoes sent more and had the host
// post unset_start.php at each flip.
async function readySettled(info, since) {
  const seen = await controlRequest(info, 'GET', `log?since=${since}`);
  if (seen.entries.length && seen.entries[0].seq !== since + 1) {
    say('the server\'s log no longer holds the waiting room\'s messages: their count is not checked');
    return;
  }
  const { sockets } = await controlRequest(info, 'GET', 'sockets');
  const avatarOf = new Map(sockets.map((s) => [s.id, s.account ? String(s.account.avatar_id) : '']));
  for (const name of Object.keys(PLAYERS).slice(1)) {
    const id = String(PLAYERS[name].avatarId);
    const sent = seen.entries.filter((e) => e.kind === 'socket' && e.namespace === 'battleWait' && e.event === 'ready'
      && e.direction === 'in' && avatarOf.get(e.socket) === id).map((e) => String((e.payload || {}).ready));
    if (sent.length === 0 || sent.length > 2 || sent[sent.length - 1] !== '1') {
      fail(`${name} sent its ready state ${sent.length} times in the waiting room ([${sent.join(',')}]), `
        + 'not the join\'s state and its one tap, ending ready');
    }
  }
  const unset = seen.entries.filter((e) => e.kind === 'http' && e.path === 'battle/matching/unset_start.php');
  if (unset.length) fail(`the host took back its start ${unset.length} times (unset_start.php), though no one took back a ready`);
  say('each guest sent its ready state once it was up, and no start was taken back');
}

// Waits until the server has sent the player's waiting-room socket the
// event with a payload that `matches` (since the log's entry `since`).
async function serverSent(info, since, name, event, matches, what) {
  const passed = deadlineAfter(STEP_TIMEOUT_MS);
  for (;;) {
    const { sockets } = await controlRequest(info, 'GET', 'sockets');
    const own = new Set(sockets.filter((s) => s.namespace === 'battleWait' && s.account
      && String(s.account.avatar_id) === String(PLAYERS[name].avatarId)).map((s) => s.id));
    const seen = await controlRequest(info, 'GET', `log?since=${since}&kind=socket`);
    if (seen.entries.some((e) => e.event === event && e.direction === 'out' && own.has(e.socket)
      && matches(e.payload || {}))) return;
    if (passed()) fail(`the server sent ${name} no ${what} within ${STEP_TIMEOUT_MS / 1000} s`);
    await sleep(250);
  }
}

async function results(info, finished, fault) {
  const log = await controlRequest(info, 'GET', 'log?kind=http&path=battle/download_result.php');
  const counts = {};
  const offered = {};
  for (const entry of log.entries) {
    // Only what the server took: an answer of success.
    if (!entry.params || entry.status !== 200 || !entry.answer || entry.answer.code !== info.codes.success) continue;
    const id = String(entry.params.avatar_id || '?');
    counts[id] = (counts[id] || 0) + 1;
    offered[id] = Object.values(entry.answer.apply_data || {}).map((c) => String((c.status_data || {}).avatar_id));
  }
  // Players who all finished are offered to each other as friends.
  if (finished.length === Object.keys(PLAYERS).length) {
    for (const [name, player] of Object.entries(PLAYERS)) {
      const id = String(player.avatarId);
      const others = Object.values(PLAYERS).map((p) => String(p.avatarId)).filter((other) => other !== id);
      // In seat order, which is the order of the joins.
      const got = [...(offered[id] || [])].sort().join(',');
      const want = [...others].sort().join(',');
      if (got !== want) fail(`the battle result of ${name} offered [${(offered[id] || []).join(',')}] as friends, not [${want}]`);
    }
    say('each battle result offered the other players as friends');
  }
  // a asked the other players from its result; the others declined.
  if (finished.includes('a')) {
    const applies = (await controlRequest(info, 'GET', 'log?kind=http&path=friend/apply.php')).entries
      .filter((entry) => entry.params && entry.status === 200 && entry.answer && entry.answer.code === info.codes.success);
    // The ids of one request in the order its result listed them: by seat.
    const asked = applies.map((entry) => `${entry.params.avatar_id}>${String(entry.params.friend_avatar_id_data).split(',').sort().join(',')}`).join(' ');
    const others = Object.values(PLAYERS).slice(1).map((p) => String(p.avatarId)).sort().join(',');
    const want = `${PLAYERS.a.avatarId}>${others}`;
    if (asked !== want) fail(`the server took the friend requests [${asked}], not [${want}]`);
    say(`a asked the others from its result: ${asked}`);
  }
  // The failed result download was answered 500 once, and retried.
  if (fault === 'result-500') {
    const failed = log.entries.filter((entry) => entry.status === 500).length;
    if (failed !== 1) fail(`the server answered ${failed} result downloads with HTTP 500, not one`);
  }
  for (const [name, player] of Object.entries(PLAYERS)) {
    const id = String(player.avatarId);
    const want = finished.includes(name) ? 1 : 0;
    const got = counts[id] || 0;
    if (got !== want) fail(`the server received ${got} battle results of ${name} (avatar ${id}), not ${want}`);
  }
  const { results: standings } = await controlRequest(info, 'GET', 'results');
  for (const [id, r] of Object.entries(standings)) say(`standing of avatar ${id}: rank ${r.rank}, exp ${r.exp}`);
  say(`one battle result each from ${finished.join(', ')}`);
}

async function main() {
  const options = parse(process.argv.slice(2));
  PLAYERS = Object.fromEntries(Object.entries(ALL_PLAYERS).slice(0, options.players));
  const info = serverInfo();
  fs.mkdirSync(options.work, { recursive: true });
  for (const name of Object.keys(PLAYERS)) seed(path.join(options.work, name), PLAYERS[name].seed);
  const started = Date.now();
  const conductor = conduct(fail);

  const a = coopHost('a', options, []);
  await roadToRoom(a, options);
  await a.waitFor(SCENE('QuestStartingWaitScene'), 'the waiting room');
  say('a waits in its room; the guests start through the invitation');
  const { last: roomFrom } = await controlRequest(info, 'GET', 'log?since=0&kind=none');
  // The guests' processes start together and log in together, as players
  // who got the link at once do: a login is a few dozen requests in a row,
  // so on the slow link one after another they took most of the road. The
  // seats go in the order the joins reach the server, which the checks
  // below do not assume.
  const guests = Object.keys(PLAYERS).slice(1).map((name) => coopHost(name, options, [`--open-url=${ROOM_LINK}`]));
  await Promise.all(guests.map(async (guest, i) => {
    await guest.waitFor(SCENE('TitleScene'), 'the title');
    tapWhenShown(guest, TITLE_TAP, 2.5);
    await guest.waitFor(/back to MyScene#\d+ "QuestStartingWaitScene"/, 'the waiting room');
    // A player taps ready as soon as the room stands: at the join, when the
    // loading layer goes and the count of ready members first shows, the
    // echo of the join's own state still on its way (a link's round trip).
    guest.send(`wait ${ROOM_JOINED} ${SHOWN_WITHIN_SECONDS}`);
    guest.send(`tap ${GUEST_READY}`, READY_AFTER_JOIN[i]);
    await guest.waitFor(new RegExp(`live line \\d+: [\\d.]+ tap ${GUEST_READY}`), 'the ready tap');
    say(`${guest.name} is ready in a's room`);
  }));
  await serverSent(info, roomFrom, 'a', 'onSocketAllReady', (payload) => String(payload.ready) === '1', 'the all-ready');
  await sleep(ON_ITS_WAY_MS);
  await readySettled(info, roomFrom);
  const b = guests[0];
  const hosts = [a, ...guests];

  const failing = { 'download-500': 'battle/download_guest.php', 'result-500': 'battle/download_result.php' }[options.fault];
  if (failing) await controlRequest(info, 'POST', 'fault', { host: 'api', path: failing, fault: 'http500', count: 1 });
  // The start button pulses once all are ready (it never stands still), and
  // has stood since a's room joined.
  a.tap(HOST_START);

  // A fault strikes between the waves: once b's log shows the first
  // wave's end, the second is being fought.
  const midBattle = async (host) => {
    if (!['guest-cut', 'host-leave'].includes(options.fault) || host !== b) return;
    await waitForLine(b.battleLog, /^wave 1 end:/, 'the first wave\'s end in b\'s battle log');
    if (options.fault === 'guest-cut') {
      const { sockets } = await controlRequest(info, 'GET', 'sockets');
      const ids = sockets.filter((s) => s.account && String(s.account.avatar_id) === String(PLAYERS.b.avatarId)
        && /^battle(Main|PlayerCheck)$/.test(s.namespace)).map((s) => s.id);
      for (const socket of ids) await controlRequest(info, 'POST', 'disconnect', { namespace: '*', socket });
      say(`cut b's battle sockets (${ids.length})`);
    }
    if (options.fault === 'host-leave') {
      a.expectKill = true;
      a.child.kill('SIGKILL');
      await a.exited;
      say('killed a in the middle of the battle');
    }
  };
  const road = { onBattle: midBattle };
  const finishers = options.fault === 'host-leave' ? guests : hosts;
  await Promise.all(hosts.map((host) => battleToLobby(host, road)));
  for (const host of finishers) await host.stop();
  conductor.stop();
  say(`the road took ${Math.round((Date.now() - started) / 1000)} s, ${conductor.summary()}`);

  const struck = options.linkFault !== 'none' ? options.linkFault : options.fault;
  compareAll(hosts, struck);
  if (struck === 'guest-cut' && !readLog(b.battleLog).some((line) => /^# single play from here/.test(line))) {
    fail('b never turned to single play after its sockets were cut');
  }
  if (options.fault === 'host-leave') {
    // Every guest names the same new host, one of them.
    const named = guests.map((g) => (readLog(g.battleLog).find((line) => /^# host is now /.test(line)) || '').slice(14));
    if (named.some((id) => id !== named[0]) || !guests.some((g) => String(PLAYERS[g.name].avatarId) === named[0])) {
      fail(`the guests took as the new host [${named.join(', ')}], not one guest alike`);
    }
    say(`every guest took avatar ${named[0]} as the new host`);
  }
  await results(info, finishers.map((h) => h.name), options.fault);
  for (const host of hosts) host.checkPictures(say);
}

main().catch((err) => fail(err && err.stack ? err.stack : String(err)));
