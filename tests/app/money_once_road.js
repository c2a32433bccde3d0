'use strict';
// Money happens once: one desktop host, the known player, buys stones,
// draws a gacha, accepts a present and receives a mission's reward through
// one stand-in server (tools/with-devserver.sh runs this script):
//
//   node money_once_road.js --host=VELMORA_HOST --work=DIR [--window]
//
// Before each step's request leaves, the server is told to cut its answer
// (the request runs, the answer is lost), twice unless said: the request and
// the player's first retry from the error popup (the HTTP client itself never
// sends a POST again); every error popup is answered with its retry until
// the step's screen comes.
//   stones   the status panel's purchase list, the 120-yen pack, the store's
//            completion: the receipt's answer is lost, so the purchase is
//            being confirmed (not failed) until the store posts the same
//            receipt again and its answer brings the stones;
//   gacha    the footer's gacha, the standard single draw: the run screen's
//            retry sends the same order;
//   present  the present box's newest present accepted alone;
//   mission  the free tab's cleared mission received;
//   trade    the raid's event-point exchange (the stand-in runs the raid),
//            the items tab's first line: its answer is lost once, and the
//            retry reads the event's standing again, finds the trade made
//            and shows its end without sending it again (the request keeps
//            the fields it always had).
// Afterwards the server's ledger must hold each grant and each spend once:
// one receipt however often it was posted, one draw with its stones spent once,
// one present, one mission (with the free ladder's first step), one trade
// (one request of it reached the server), and the wallet the pack less the
// draw's price.
//
// The host's output goes to standard output under "[a] "; this script's own
// lines start with "[money] ". A failure goes to standard error with its
// reason and ends the run with status 1.

const fs = require('node:fs');
const path = require('node:path');

const {
  PUSHED, RoadHost, SCENE, TOP, controlRequest, gatherRequests, makeFail, parseOptions, seed, serverInfo, sleep,
  step,
} = require('./road_host');

const fail = makeFail('money_once_road.js');

const PLAYER = { ownId: '1001', avatarId: '2001' };

// What the road taps on its screens: captions and node paths.
const TITLE_TAP = '@TitleScene/TitleScene';
const NEWS_CLOSE = '"閉じる"';
// The communication error popup's retry.
const ERROR_RETRY = '@MyScene/yButton/yButton';
// The status panel's stones, the list's 120-yen pack (5 stones), the
// warning's "はい"; the completion's and the failure's "閉じる".
const STATUS_STONES = '@LobbyScene/lobby_stone_plus';
const PACK_120 = '@PointBuyListScene/listFrame/MyTableViewLayer[0]/TableView[0]/Node[0]/TableViewCell[1]/Node[0]/Node[0]/plate';
const WARNING_YES = '@PointBuyWarningPopup/yButton/yButton';
const BOUGHT_CLOSE = '"Caption"';
const PACK = { pt: 5, bonus: 0 };
// The footer's gacha and lobby; the top's single draw and its "はい"; the
// staging swiped open and hurried by taps; the result's back.
const FOOTER_GACHA = '@LobbyScene/footer_gacha';
const GACHA_FOOTER_LOBBY = '@GachaScene/footer_lobby';
const SINGLE_DRAW = '@GachaScene/price_area/single';
const DRAW_YES = '@GachaConfirmPopScene/yButton/yButton';
// Points: the swipe is a free stroke, and the staging takes taps by where they fall.
const STAGING_SWIPE = 'drag 160 400 160 200 0.15';
const STAGING_TAP = '160 284';
const RESULT_BACK = '@GachaResultScene/gacha_result_back';
const DRAW = { gachaId: 11, stones: 5 };
// The lobby's present button, the newest present's single accept and its
// receipt's close.
const LOBBY_PRESENTS = '@LobbyScene/LobbyScene/lobby_present';
const PRESENT_ACCEPT = '@PresentScene/PresentScene[1]/TableView[3]/Node[0]/TableViewCell[0]/ViewPresentEx';
const PRESENT_END_CLOSE = '"閉じる"';
const PRESENT_BACK = '@PresentScene/header_back';
// The lobby's mission button, the free tab, its cleared mission's receipt
// and the two messages' closes.
const LOBBY_MISSIONS = '@LobbyScene/LobbyScene/lobby_mission';
const MISSION_FREE_TAB = '"フリー"';
const MISSION_RECEIVE = '"報酬を受け取る"';
const MISSION_MESSAGE_CLOSE = '"Caption"';
const MISSION_BACK = '@MissionScene/header_back';
// The lobby's event sign (its edge: the player's figure stands over its
// centre), the raid top's exchange button, the trade screen's items tab and
// first line, the check's "はい" and the end popup's "閉じる".
const LOBBY_EVENT = '@LobbyScene/lobby_event_sign';
const RAID_EXCHANGE = '"イベントPT交換所へ"';
const TRADE_ITEMS_TAB = '"アイテム"';
const TRADE_FIRST_LINE = '@SpecialEventTradeScene/row';
const TRADE_YES = '"はい"';
const TRADE_END_CLOSE = '"閉じる"';
// The event list's footer lobby button, where the back key leaves the raid top.
const EVENTS_FOOTER_LOBBY = '@EventListScene/footer_lobby';
const TRADE = { path: 'special_event/trade.php', id: '12' };

function say(line) {
  process.stdout.write(`[money] ${line}\n`);
}

const LOBBY = TOP('LobbyScene');
// The communication error popup bears no name.
const ERROR_POPUP = /push MyScene#\d+ over MyScene#\d+/;


// The next answers of the path are cut (two by default).
function cutNext(info, route, count = 2) {
  return controlRequest(info, 'POST', 'fault', { path: route, fault: 'cut', count });
}

// Every error popup before the step's screen answered with its retry; the
// number of retries.
async function retryUntil(host, gate, what) {
  const either = new RegExp(`${ERROR_POPUP.source}|${gate.source}`);
  for (let retries = 0; ; retries += 1) {
    const line = await host.waitFor(either, `${what} or an error popup`);
    if (gate.test(line)) return retries;
    if (retries === 4) fail(`${what}: still an error popup after ${retries} retries`);
    say(`an error popup before ${what}: its retry`);
    host.tap(ERROR_RETRY, 1.5);
  }
}

// Stones: the purchase's answer is lost, so it is being confirmed; the
// store's repost of the same receipt is answered and ends it.
async function stones(info, a) {
  say('a buys 5 stones; the receipt\'s answer is lost');
  // The store's post is made once, with no resend of its own.
  await cutNext(info, 'settlement/googleplay/apply_point.php', 1);
  const buy = async () => {
    await step(a, /(push|back to) MyScene#\d+ "PointBuyListScene"/, 'the purchase list', [[2, PACK_120]]);
    await step(a, PUSHED('PointBuyWarningPopup'), 'the warning', [[1.5, WARNING_YES]]);
    await step(a, PUSHED('PointBuyListConnectScene'), 'the purchase run', [[3, 'store complete']]);
  };
  await step(a, null, '', [[2, STATUS_STONES]]);
  await buy();
  await step(a, PUSHED('PointBuyConfirmingPopup'), 'the purchase being confirmed', []);
  await step(a, TOP('PointBuyEndPopup'), 'the completion popup after the repost', [[1.5, BOUGHT_CLOSE]]);
  await step(a, /back to MyScene#\d+ "PointBuyListScene"/, 'the purchase list again', [[2, 'key back']]);
  await a.waitFor(LOBBY, 'the lobby');
}

async function gacha(info, a) {
  say('a draws the standard gacha once; the draw\'s answers are lost');
  await step(a, null, '', [[2, `wait ${FOOTER_GACHA} 30`], [0, FOOTER_GACHA]]);
  await step(a, SCENE('GachaScene'), 'the gacha top', [[3, SINGLE_DRAW]]);
  await a.waitFor(PUSHED('GachaConfirmPopScene'), 'the draw\'s question');
  await cutNext(info, 'gacha/gacha_run.php');
  a.tap(DRAW_YES, 1.5);
  const retries = await retryUntil(a, TOP('GachaAnimScene'), 'the staging');
  say(`the draw came after ${retries} retries`);
  await step(a, null, '', [[2, STAGING_SWIPE], [0.6, STAGING_TAP], [0.6, STAGING_TAP]]);
  await step(a, SCENE('GachaResultScene'), 'the result', [[3, RESULT_BACK]]);
  await step(a, SCENE('GachaScene'), 'the gacha top again', [[2, GACHA_FOOTER_LOBBY]]);
  await a.waitFor(LOBBY, 'the lobby');
}

async function present(info, a) {
  say('a accepts its newest present; the accept\'s answers are lost');
  await step(a, null, '', [[2, LOBBY_PRESENTS]]);
  await a.waitFor(SCENE('PresentScene'), 'the present box');
  await cutNext(info, 'present/accept.php');
  a.tap(PRESENT_ACCEPT, 2);
  const retries = await retryUntil(a, PUSHED('PresentEnd'), 'the receipt');
  say(`the present came after ${retries} retries`);
  await step(a, null, '', [[1.5, PRESENT_END_CLOSE]]);
  await step(a, TOP('PresentScene'), 'the present box again', [[1.5, PRESENT_BACK]]);
  await a.waitFor(LOBBY, 'the lobby');
}

async function mission(info, a) {
  say('a receives its cleared mission; the receipt\'s answers are lost');
  await step(a, null, '', [[2, LOBBY_MISSIONS]]);
  await step(a, SCENE('MissionScene'), 'the missions', [[1.5, MISSION_FREE_TAB]]);
  await sleep(1000);
  await cutNext(info, 'mission/receive_mission_clear.php');
  a.tap(MISSION_RECEIVE, 1.5);
  const retries = await retryUntil(a, PUSHED('MissionReceivedPopup'), 'the receipt');
  say(`the mission's reward came after ${retries} retries`);
  await step(a, null, '', [[1.5, MISSION_MESSAGE_CLOSE], [1.5, MISSION_MESSAGE_CLOSE]]);
  await step(a, TOP('MissionScene'), 'the missions again', [[1.5, MISSION_BACK]]);
  await a.waitFor(LOBBY, 'the lobby');
}

async function trade(info, a) {
  say('a trades event points once; the trade\'s answer is lost');
  await step(a, null, '', [[2, LOBBY_EVENT]]);
  // The raid top, once its download is in.
  await step(a, /"LobbyScene" with MyScene#\d+ \(stack/, 'the raid top', [[3, RAID_EXCHANGE]]);
  await step(a, SCENE('SpecialEventTradeScene'), 'the trade screen', [[2, TRADE_ITEMS_TAB], [1.5, TRADE_FIRST_LINE]]);
  await a.waitFor(/push MyScene#\d+ over MyScene#\d+ "SpecialEventTradeScene" \(stack 2\)/, 'the trade\'s check');
  await cutNext(info, TRADE.path, 1);
  a.tap(TRADE_YES, 1.5);
  // The reconnect popup over the check, then, its retry taken, the end
  // popup in its place.
  const over = /push MyScene#\d+ over MyScene#\d+ \(stack 3\)/;
  await step(a, over, 'the reconnect popup', [[1.5, ERROR_RETRY]]);
  await step(a, over, 'the trade\'s end', [[2, TRADE_END_CLOSE]]);
  await step(a, SCENE('SpecialEventTradeScene'), 'the trade screen again', [[2, 'key back']]);
  await step(a, /"SpecialEventTradeScene" with MyScene#\d+ \(stack/, 'the raid top', [[6, 'key back'], [2, EVENTS_FOOTER_LOBBY]]);
  await a.waitFor(LOBBY, 'the lobby');
}

// Every trade request the server got: one, with the fields of the event
// download's request (the common ones) and the line's id, nothing more.
function checkTradeRequests(gathered) {
  const mine = (route) => gathered.entries.filter((e) => e.path === route && e.params
    && String(e.params.avatar_id) === PLAYER.avatarId);
  const trades = mine(TRADE.path);
  if (trades.length !== 1) fail(`the server got ${trades.length} trade requests, not 1`);
  const common = Object.keys(mine('special_event/download_start.php')[0].params).sort();
  const fields = Object.keys(trades[0].params).sort();
  const want = [...common, 'special_event_trade_id'].sort();
  if (JSON.stringify(fields) !== JSON.stringify(want)) fail(`the trade sent [${fields}], not [${want}]`);
  if (trades[0].params.special_event_trade_id !== TRADE.id) fail(`the trade named line ${trades[0].params.special_event_trade_id}`);
  say(`one trade request, of the fields [${fields.join(' ')}]`);
}

const total = (avatar) => Number(avatar.purchase_point) + Number(avatar.give_point);

// The grants ledger and the wallet once the road is over.
async function checkLedger(info, gathered) {
  const ledger = (await controlRequest(info, 'GET', 'grants')).grants[PLAYER.avatarId] || [];
  const bySource = {};
  for (const entry of ledger) (bySource[entry.source] = bySource[entry.source] || []).push(entry);
  const count = (source) => (bySource[source] || []).length;
  const settled = bySource.settlement || [];
  if (settled.length !== 1) {
    fail(`the ledger holds the receipts [${settled.map((e) => e.id).join(' ')}], not the one order once`);
  }
  for (const entry of settled) {
    if (entry.reward.purchase_point !== PACK.pt || entry.reward.give_point !== PACK.bonus) fail(`receipt ${entry.id} granted ${JSON.stringify(entry.reward)}`);
  }
  const spent = bySource.stones || [];
  if (spent.length !== 1 || spent[0].spent.stones !== DRAW.stones || !spent[0].id.startsWith(`gacha/${DRAW.gachaId}/`)) {
    fail(`the ledger holds the stone spends ${JSON.stringify(spent)}, not one draw's ${DRAW.stones}`);
  }
  for (const [source, want] of [[`gacha/${DRAW.gachaId}`, 1], ['present/1', 1], ['mission/free', 1], ['mission/complete', 1],
    ['special_event/trade', 1]]) {
    if (count(source) !== want) fail(`the ledger holds ${count(source)} grants of ${source}, not ${want}`);
  }
  const others = Object.keys(bySource).filter((source) => ![
    'settlement', 'stones', `gacha/${DRAW.gachaId}`, 'present/1', 'mission/free', 'mission/complete',
    'special_event/trade'].includes(source));
  if (others.length) fail(`the ledger holds grants of ${others.join(', ')} besides the road's`);
  say(`the ledger: ${ledger.map((e) => `${e.source} ${e.id}`).join('; ')}`);

  // The wallet: the login's, one pack, one draw's price; the last answer
  // the host took carries it.
  const login = gathered.taken('login/download_user.php', PLAYER.avatarId)[0];
  const draws = gathered.taken('gacha/gacha_run.php', PLAYER.avatarId).filter((e) => e.status === 200 && !e.fault);
  if (!login || draws.length !== 1) fail(`the host took ${draws.length} draw answers, not 1`);
  const before = total(login.answer.avatar_data);
  const after = total(draws[0].answer.avatar_data);
  if (after !== before + PACK.pt + PACK.bonus - DRAW.stones) {
    fail(`the wallet went from ${before} to ${after} stones, not by one pack less one draw`);
  }
  say(`the wallet went from ${before} to ${after} stones: one pack of ${PACK.pt + PACK.bonus}, one draw of ${DRAW.stones}`);
}

async function main() {
  const options = parseOptions(process.argv.slice(2), ['host', 'work'], fail);
  const info = serverInfo(fail);
  fs.mkdirSync(options.work, { recursive: true });
  seed(path.join(options.work, 'a'), 'known_player');
  const started = Date.now();
  const gathered = gatherRequests(info, options.work, fail);
  const a = new RoadHost('a', { ...options, fail }, ['--fast']);
  await step(a, SCENE('TitleScene'), 'the title', [[3, TITLE_TAP]]);
  await step(a, /push MyScene#\d+ over MyScene#\d+ "LobbyScene"/, 'the news', [[4, NEWS_CLOSE]]);
  await a.waitFor(LOBBY, 'the lobby');

  await stones(info, a);
  await gacha(info, a);
  await present(info, a);
  await mission(info, a);
  await trade(info, a);
  await sleep(5000);
  await a.stop();
  gathered.stopped = true;
  await gathered.done;
  say(`the road took ${Math.round((Date.now() - started) / 1000)} s`);
  await checkLedger(info, gathered);
  checkTradeRequests(gathered);
  a.checkPictures(say);
}

main().catch((err) => fail(err && err.stack ? err.stack : String(err)));
