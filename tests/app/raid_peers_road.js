'use strict';
// The raid peers road: two desktop hosts, two processes and two known
// players, fight one raid battle through one stand-in server started with
// --special-event=raid (tools/with-devserver.sh runs this script):
//
//   node raid_peers_road.js --host=VELMORA_HOST --work=DIR [--window]
//
// Host "a" (avatar 2001) goes from the lobby's event sign through the
// raid's top and quest list to the boss's challenge, which starts its own
// raid battle alone, and asks everyone for help from the battle's chat.
// Host "b" (avatar 2002) waits meanwhile on the raid's help list; once the
// server holds a's request, b refreshes the list, joins a's battle by the
// card's join button and its confirmation; a pauses its battle for b, b
// takes a's state of the battle, and both fight it to the clear and pass
// their raid results. Each host drives its own live script, each tap sent
// once the screen it lands on is up.
//
// Afterwards: b's battle must be a's room with a its host, played together
// (a's battle messages reach b), both clears must hold both avatars alike,
// and the server must hold one joining of a's battle by b (one Norap fee)
// and one battle result of each player.
//
// Both hosts' output goes to standard output under "[a] " or "[b] "; this
// script's own lines start with "[raid] ". A failure goes to standard
// error with its reason and ends the run with status 1.

const fs = require('node:fs');

const {
  RoadHost, SCENE, STEP_TIMEOUT_MS, conduct, controlRequest, deadlineAfter, makeFail, parseOptions, readLog, seed,
  serverInfo, sleep,
} = require('./road_host');

const fail = makeFail('raid_peers_road.js');

const PLAYERS = {
  a: { avatarId: 2001, seed: 'known_player' },
  b: { avatarId: 2002, seed: 'two_avatar_player' },
};

// What the road taps on its screens: captions and node paths, and points where
// no node names the spot.
const TITLE_TAP = '@TitleScene/TitleScene';
const NEWS_CLOSE = '"閉じる"';
const EVENT_SIGN = '@LobbyScene/lobby_event_sign';
const RAID_FIGHT = '@MyScene/eventQuest';
const RAID_HELP = '@MyScene/eventHelp';
const PARTY_FORMATION = '@MyScene/room_make';
// A point: no path finds the boss panel button's image (its name holds
// slashes), the button's own centre falls on no button, and its caption
// "×" is a count's.
const BOSS_PANEL_BUTTON = '160 340';
const CHALLENGE_YES = '@MyScene/yButton/yButton';
// The battle chat's "救援要請", the request popup's "その他" and "送信".
const BATTLE_HELP = '"救援要請"';
const HELP_TO_OTHERS = '"その他"';
const HELP_SEND = '"送信"';
// The sent notice's "閉じる".
const HELP_SENT_CLOSE = '"Caption"';
// The help list's refresh, the first card's join button, the
// confirmation's "はい".
const HELP_REFRESH = '"一覧を更新する"';
const CARD_JOIN = '@SpecialEventHelpListScene/help_join';
const JOIN_YES = '@MyScene/yButton/yButton';
// Flicks up: the weapon's skill, as the co-op road fights; a free stroke
// over the character area, so a point.
const FLICK = 'drag 120 250 120 330 0.15';
// Points the road's usual run never plays, kept as they were: the result's
// tap to go on and the face matching's next.
const RESULT_TAP = '160 176';
const POINT_DETAIL_CLOSE = '"Caption"';
const FACE_MATCHING_NEXT = '160 216';
const FRIEND_APPLY_NO = '@FriendApplyScene/nButton';

function say(line) {
  process.stdout.write(`[raid] ${line}\n`);
}


// Each tap once the screen before it is up, after a pause of host time.
async function step(host, gate, what, taps) {
  if (gate) await host.waitFor(gate, what);
  let pause = 0;
  for (const [seconds, command] of taps) {
    pause += seconds;
    host.send(command.startsWith('drag') ? command : `tap ${command}`, pause);
  }
}

// The server's log position now: later waits look only past it (the log
// keeps its last entries only).
async function mark(info) {
  return (await controlRequest(info, 'GET', 'log?kind=none')).last;
}

// The server's log entries of one kind and path (or namespace) after the
// mark that match, once at least `count` are there.
async function serverEntries(info, since, query, match, count, what) {
  const passed = deadlineAfter(STEP_TIMEOUT_MS);
  for (;;) {
    const { entries } = await controlRequest(info, 'GET', `log?since=${since}&${query}`);
    const found = entries.filter(match);
    if (found.length >= count) return found;
    if (passed()) fail(`the server saw no ${what} within ${STEP_TIMEOUT_MS / 1000} s`);
    await sleep(250);
  }
}

const byAvatar = (id) => (entry) => entry.params && String(entry.params.avatar_id) === String(id);
const answered = (info) => (entry) => entry.status === 200 && entry.answer && entry.answer.code === info.codes.success;

async function toTheLobby(host) {
  await step(host, SCENE('TitleScene'), 'the title', [[3, TITLE_TAP]]);
  await step(host, /push MyScene#\d+ over MyScene#\d+ "LobbyScene"/, 'the news', [[4, NEWS_CLOSE]]);
  await host.waitFor(/back to MyScene#\d+ "LobbyScene"/, 'the lobby');
}

// The lobby's event sign to the raid's top, its event download answered.
async function toTheRaidTop(host, info) {
  const since = await mark(info);
  host.tap(EVENT_SIGN, 2);
  await host.waitFor(/replace MyScene#\d+ "LobbyScene" with MyScene#\d+ \(stack 1\)/, 'the raid top');
  await serverEntries(info, since, 'kind=http&path=special_event/download_start.php', byAvatar(PLAYERS[host.name].avatarId),
    1, `event download of ${host.name}`);
}

// a: the raid's quest list, the boss's challenge and its lone battle, whose
// chat asks everyone else for help.
async function aAsksForHelp(a, info) {
  await toTheLobby(a);
  await toTheRaidTop(a, info);
  a.tap(RAID_FIGHT, 2.5);
  await step(a, /replace MyScene#\d+ with MyScene#\d+ \(stack 1\)/, 'the raid\'s quests', [[2, PARTY_FORMATION]]);
  await step(a, /replace MyScene#\d+ with MyScene#\d+ \(stack 1\)/, 'the quest list', [[2.5, BOSS_PANEL_BUTTON]]);
  await step(a, /push MyScene#\d+ over MyScene#\d+ \(stack 2\)/, 'the challenge', [[2, CHALLENGE_YES]]);
  await a.waitFor(SCENE('BattleScene'), 'a\'s battle');
  const since = await mark(info);
  await step(a, null, '', [[4, BATTLE_HELP], [2, HELP_TO_OTHERS], [1, HELP_SEND]]);
  await serverEntries(info, since, 'kind=socket&namespace=battleMain', (e) => e.event === 'setHelpRequest' && e.direction === 'in', 1,
    'help request of a\'s battle');
  a.tap(HELP_SENT_CLOSE, 1.5);
  say('a asked everyone for help in its raid battle');
}

// b: the raid's help list, refreshed once a has asked, a's card joined.
async function bJoins(b, info, asked) {
  await toTheLobby(b);
  await toTheRaidTop(b, info);
  b.tap(RAID_HELP, 2.5);
  await b.waitFor(/replace MyScene#\d+ with MyScene#\d+ ("SpecialEventHelpListScene" )?\(stack 1\)/, 'the help list');
  await asked;
  const since = await mark(info);
  b.tap(HELP_REFRESH, 1);
  const [refreshed] = await serverEntries(info, since, 'kind=http&path=special_event/raid/get_help_request.php',
    byAvatar(PLAYERS.b.avatarId), 1, 'refreshed help list of b');
  const cards = Object.values(refreshed.answer.help_request_data || {}).map((r) => String(r.avatar_id));
  say(`b's refreshed help list holds the requests of [${cards.join(',')}]`);
  b.tap(CARD_JOIN, 2);
  const joining = await mark(info);
  await step(b, /push MyScene#\d+ over MyScene#\d+ ("SpecialEventHelpListScene" )?\(stack 2\)/, 'the join confirmation', [[2, JOIN_YES]]);
  await b.waitFor(SCENE('BattleScene'), 'b\'s battle');
  say('b joined a\'s raid battle');
  return joining;
}

// Flicks until the battle leaves for its result, then taps through the raid
// result and its popups until it leads on.
async function fightToTheResult(host) {
  const left = /replace MyScene#\d+ "BattleScene" with MyScene#\d+|push MyScene#\d+ "BattleResultRaidDownloadScene" over/;
  for (let i = 0; !host.seen(left); i += 1) {
    if (host.ended) fail(`host ${host.name} ended in the battle`);
    if (i > 120) fail(`host ${host.name}'s battle did not end after ${i} flicks`);
    host.send(FLICK);
    await sleep(2000);
  }
  await host.waitFor(left, 'the end of the battle');
  await host.waitFor(SCENE('BattleResultRaidScene'), 'the raid result');
  const leftResult = /replace MyScene#\d+ "BattleResultRaidScene" with|push MyScene#\d+ "SpecialEventHelpListScene" over/;
  for (let i = 0; !host.seen(leftResult); i += 1) {
    if (host.ended) fail(`host ${host.name} ended in the raid result`);
    if (i > 40) fail(`host ${host.name}'s raid result did not lead on after ${i} taps`);
    const change = [...host.lines.slice(host.cursor)].reverse().find((line) => / (push|pop|replace) /.test(line)) || '';
    if (/push MyScene#\d+ "BattleResultGetBattlePointDetailPopup"/.test(change)) host.tap(POINT_DETAIL_CLOSE);
    else if (/push MyScene#\d+ "BattleResultFaceMatchingPopup"/.test(change)) host.tap(FACE_MATCHING_NEXT);
    else if (/push MyScene#\d+ "FriendApplyScene"/.test(change)) host.tap(FRIEND_APPLY_NO);
    else host.tap(RESULT_TAP);
    await sleep(1500);
  }
  const where = await host.waitFor(leftResult, 'the raid result leading on');
  say(`${host.name} left its raid result: ${where.replace(/^\[host [^\]]*\] /, '')}`);
}

// Waits until a line of the host's battle log matches.
async function logLine(host, pattern, what) {
  const passed = deadlineAfter(STEP_TIMEOUT_MS);
  while (!readLog(host.battleLog).some((line) => pattern.test(line))) {
    if (host.ended) fail(`host ${host.name} ended before ${what}`);
    if (passed()) fail(`no ${what} within ${STEP_TIMEOUT_MS / 1000} s`);
    await sleep(250);
  }
}

// The avatars of the clear's state in a host's battle log ("a2001 hp=870
// up ..."): a client that joined late has no record of the enemies that
// fell before it came.
function clearedAvatars(host) {
  const line = readLog(host.battleLog).find((l) => l.startsWith('clear:'));
  if (!line) fail(`${host.name}'s battle log holds no clear`);
  return (line.match(/a\d+ hp=\d+ (up|down)/g) || []).join(' ');
}

// The battle-start note of a host's battle log.
function battleStart(host) {
  const line = readLog(host.battleLog).find((l) => l.startsWith('# battle start:'));
  if (!line) fail(`${host.name}'s battle log holds no battle start`);
  return line;
}

async function main() {
  const options = parseOptions(process.argv.slice(2), ['host', 'work'], fail);
  const info = serverInfo(fail);
  fs.mkdirSync(options.work, { recursive: true });
  for (const name of Object.keys(PLAYERS)) seed(`${options.work}/${name}`, PLAYERS[name].seed);
  const started = Date.now();
  const conductor = conduct(fail);
  const host = (name) => new RoadHost(name, { ...options, fail }, [], { battleLog: true });
  const a = host('a');
  const b = host('b');

  const asked = aAsksForHelp(a, info);
  const [, joining] = await Promise.all([asked, bJoins(b, info, asked)]);
  // b takes the host's state of the battle, then both fight.
  await logLine(b, /^message ConnectSyncParam /, 'host\'s state in b\'s battle log');
  say('b took the state of a\'s battle');
  await Promise.all([fightToTheResult(a), fightToTheResult(b)]);
  // The last step's screen stands a while, as a loaded machine runs slower.
  await sleep(5000);
  for (const h of [a, b]) await h.stop();
  conductor.stop();
  for (const h of [a, b]) h.checkPictures(say);
  say(`the road took ${Math.round((Date.now() - started) / 1000)} s, ${conductor.summary()}`);

  // b fights in a's room, a its host.
  const room = /room (\S+) quest 901/.exec(battleStart(a));
  const joined = battleStart(b);
  if (!room || !joined.includes(`avatar ${PLAYERS.b.avatarId} host no (host ${PLAYERS.a.avatarId}) room ${room[1]} `)
    || joined.includes('single play')) {
    fail(`b's battle is not a's room ${room ? room[1] : '?'} played together: ${joined}`);
  }
  // a's battle messages reach b.
  if (!readLog(b.battleLog).some((l) => l.startsWith('message ') && l.includes(` avatar_id=${PLAYERS.a.avatarId} `))) {
    fail('b\'s battle log holds no message of a');
  }
  say(`b fights in a's room ${room[1]} together with a`);

  const joins = (await controlRequest(info, 'GET', `log?since=${joining}&kind=http&path=battle/set_confluence.php`)).entries
    .filter((e) => byAvatar(PLAYERS.b.avatarId)(e) && answered(info)(e));
  if (joins.length !== 1 || String(joins[0].params.organizer_avatar_id) !== String(PLAYERS.a.avatarId)) {
    fail(`the server took ${joins.length} joinings by b, not one of a's battle`);
  }
  say('the server took one joining of a\'s battle by b');

  // a saw b enter: both worlds cleared with both avatars, alike.
  const [ca, cb] = [clearedAvatars(a), clearedAvatars(b)];
  if (ca !== cb) fail(`the clear's avatars differ:\n  a: ${ca}\n  b: ${cb}`);
  for (const p of Object.values(PLAYERS)) if (!ca.includes(`a${p.avatarId} `)) fail(`the clear holds no avatar ${p.avatarId}: ${ca}`);
  say(`both cleared with ${ca}`);
  const results = (await controlRequest(info, 'GET', `log?since=${joining}&kind=http&path=battle/download_result.php`)).entries
    .filter(answered(info));
  for (const [name, p] of Object.entries(PLAYERS)) {
    const got = results.filter(byAvatar(p.avatarId)).length;
    if (got !== 1) fail(`the server gave ${got} battle results to ${name}, not one`);
  }
  say('one battle result each');
}

main().catch((err) => fail(err && err.stack ? err.stack : String(err)));
