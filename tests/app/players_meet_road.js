'use strict';
// The players who meet: two desktop hosts, two processes and two known
// players, through one stand-in server started with --guild-open
// (tools/with-devserver.sh runs this script):
//
//   node players_meet_road.js --host=VELMORA_HOST --work=DIR [--window]
//
// Host "a" (avatar 2001) and host "b" (avatar 2002) each log in and are
// driven through their live scripts, each tap once the screen it lands on
// is up:
//   a finds b by its player id in the friend search and asks it; b accepts
//   the request from its friend list's pending tab;
//   a writes b a letter; b opens its inbox and reads it;
//   a founds a guild; b finds it by its name and joins (automatic
//   approval); both enter the guild room, a says a line in the guild chat
//   and b's chat shows it.
// Afterwards the server must hold a and b friends on both sides, the letter
// stored once, and the guild of a as master with b its member.
//
// Both hosts' output goes to standard output under "[a] " and "[b] "; this
// script's own lines start with "[meet] ". A failure goes to standard error
// with its reason and ends the run with status 1.

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const {
  PUSHED, RoadHost, SCENE, TOP, conduct, gatherRequests, makeFail, parseOptions, seed, serverInfo, sleep, step,
} = require('./road_host');
const { postApi } = require(path.join(__dirname, '..', '..', 'devserver', 'testing', 'harness'));

const fail = makeFail('players_meet_road.js');

const PLAYERS = {
  a: { ownId: '1001', avatarId: '2001', seed: 'known_player' },
  b: { ownId: '1002', avatarId: '2002', seed: 'two_avatar_player' },
};

// What the road taps on its screens: captions and node paths; the points are
// the text boxes, where the touch itself is the input, and the story's taps.
const TITLE_TAP = '@TitleScene/TitleScene';
const NEWS_CLOSE = '"閉じる"';
const FOOTER_MENU = '@LobbyScene/footer_menu';
const MENU_FRIEND = '@LobbyScene/footer_friend';
// Each screen's header back button.
const FRIEND_SEARCH_BACK = '@FriendSearchScene/header_back';
const FRIEND_HUB_BACK = '@FriendScene/header_back';
const FRIEND_LIST_BACK = '@FriendListScene/header_back';
const LETTER_TOP_BACK = '@LetterTopScene/header_back';
const INBOX_BACK = '@LetterInboxReadSelectScene/header_back';
// The friend hub's buttons.
const HUB_LIST = '"フレンド一覧"';
const HUB_SEARCH = '@FriendScene/search/button';
// The search's id box and its search button; the request's "はい" and its
// outcome's "閉じる".
const SEARCH_BOX = '160 274';
const SEARCH_BUTTON = '"検索"';
const APPLY_YES = '@FriendApplyScene/yButton';
const APPLY_END_CLOSE = '"Caption"';
// The friend list's pending tab, the first request's "確認", "承諾" and the
// outcome's "閉じる".
const LIST_PENDING_TAB = '"承諾待ち一覧"';
const PENDING_CHECK = '@FriendListScene/確認';
const CONSENT_YES = '@FriendListCheckPopup/yButton/yButton';
const LIST_END_CLOSE = '"Caption"';

// The menu's letters; the letter top's "手紙を送る" and inbox.
const MENU_LETTER = '"手紙"';
const LETTER_WRITE = '"手紙を送る"';
const LETTER_INBOX = '"手紙を読む"';
// The letter's making, as the letter send road taps it: the friend's
// "選択" and "はい"; the first sheet and "はい"; the message button, its box
// and "決定"; "送信", the subject's box and "決定"; the question's "はい";
// the sent notice's "閉じる".
const DESTINATION_PICK = '"選択"';
const DESTINATION_YES = '@LetterMakeDestinationSelectCheckPopup/yButton';
// The first sheet by path: its caption is the sheet's name, the server's to say.
const SHEET_PICK = '@LetterMakeStationalySelectScene/LetterMakeStationalySelectScene[1]/TableView[2]/Node[0]/TableViewCell[0]/Scale9Sprite[0]';
const SHEET_YES = '@LetterMakeStationalyCheckScene/yButton';
const MESSAGE_BUTTON = '@LetterMakeEditTopScene/letter_message';
const MESSAGE_BOX = '160 269';
const MESSAGE_DECIDE = '@LetterMakeTextEditPopup/yButton/yButton';
const SEND_BUTTON = '"送信"';
const SUBJECT_BOX = '160 299';
const SUBJECT_DECIDE = '@LetterMakeTitleInputScene/yButton/yButton';
const SEND_YES = '@LetterMakeTitleInputCheckPopup/yButton';
const SENT_CLOSE = '"Caption"';
// The inbox's first row, right of the sender's thumbnail.
const INBOX_FIRST_ROW = '"また会おう"';
// The check's "読む".
const READ_BUTTON = '"読む"';
// The story takes a tap anywhere on its page; its only caption is the page's text.
const ADV_TAP = '160 284';
const LETTER_SUBJECT = 'また会おう';
const LETTER_MESSAGE = 'フレンドありがとう!';

// The menu's guild button; the non-member home's tour skip and its "はい",
// its founding and search entries.
const MENU_GUILD = '@LobbyScene/footer_guild';
const TOUR_SKIP = '@GuildNotEntryScene/npc_skip';
const TOUR_SKIP_YES = '@MyScene/yButton/yButton';
const HOME_FORM = '"ギルドを結成"';
const HOME_SEARCH = '"ギルドを検索"';
// The founding's name box and button, its notice's "閉じる".
const FORM_NAME_BOX = '160 309';
const FORM_BUTTON = '"ギルドを結成する"';
const FORM_END_CLOSE = '"Caption"';
// The search's name box and button; the first guild found (right of the
// master's thumbnail); the detail's join, "はい" and the notice's "閉じる".
const SEARCH_NAME_BOX = '160 343.5';
const GUILD_SEARCH_BUTTON = '"検索する"';
const FOUND_FIRST_ROW = '@MyScene/tap';
const DETAIL_JOIN = '"このギルドに加入申請する"';
const JOIN_YES = '@GuildRequestSearchDetailCheckPopup/yButton/yButton';
const JOIN_END_CLOSE = '"Caption"';
// The guild room's chat box (its return key sends).
const CHAT_BOX = '134.5 69.5';
const GUILD_NAME = 'Rowan';
const CHAT_LINE = 'ようこそRowanへ';

function say(line) {
  process.stdout.write(`[meet] ${line}\n`);
}

const LOBBY = TOP('LobbyScene');


async function login(host) {
  await step(host, SCENE('TitleScene'), 'the title', [[3, TITLE_TAP]]);
  await step(host, /push MyScene#\d+ over MyScene#\d+ "LobbyScene"/, 'the news', [[4, NEWS_CLOSE]]);
  await host.waitFor(LOBBY, 'the lobby');
}

async function friendHub(host) {
  await step(host, null, '', [[2, `wait ${FOOTER_MENU} 30`], [0, FOOTER_MENU], [1.5, MENU_FRIEND]]);
  await host.waitFor(SCENE('FriendScene'), 'the friend hub');
}

// a asks b from the search; b accepts from its pending requests.
async function friends(a, b) {
  say('a finds b by its id and asks it');
  await friendHub(a);
  await step(a, null, '', [[2, HUB_SEARCH]]);
  await step(a, SCENE('FriendSearchScene'), 'the search', [[1.5, SEARCH_BOX], [1, `text ${PLAYERS.b.avatarId}`], [1, SEARCH_BUTTON]]);
  await step(a, PUSHED('FriendApplyScene'), 'the request question', [[1.5, APPLY_YES]]);
  await step(a, PUSHED('FriendApplyEndPopup'), 'the request\'s outcome', [[1.5, APPLY_END_CLOSE]]);
  await step(a, TOP('FriendSearchScene'), 'the search again', [[1.5, FRIEND_SEARCH_BACK]]);
  await step(a, SCENE('FriendScene'), 'the hub again', [[1.5, FRIEND_HUB_BACK]]);
  await a.waitFor(LOBBY, 'the lobby');

  say('b accepts a\'s request');
  await friendHub(b);
  await step(b, null, '', [[2, HUB_LIST]]);
  await step(b, SCENE('FriendListScene'), 'the friend list', [[1.5, LIST_PENDING_TAB], [1.5, PENDING_CHECK]]);
  await step(b, PUSHED('FriendListCheckPopup'), 'the request\'s question', [[1.5, CONSENT_YES]]);
  await step(b, PUSHED('FriendListEndPopup'), 'the consent\'s outcome', [[1.5, LIST_END_CLOSE]]);
  await step(b, TOP('FriendListScene'), 'the list again', [[1.5, FRIEND_LIST_BACK]]);
  await step(b, SCENE('FriendScene'), 'the hub again', [[1.5, FRIEND_HUB_BACK]]);
  await b.waitFor(LOBBY, 'the lobby');

  // a's friends are what its last friend download said: the hub's download
  // brings b in, as a player looks there for an answer to a request.
  say('a sees b in its friend list');
  await friendHub(a);
  await step(a, null, '', [[2, HUB_LIST]]);
  await step(a, SCENE('FriendListScene'), 'the friend list', [[2, FRIEND_LIST_BACK]]);
  await step(a, TOP('FriendScene'), 'the hub again', [[1.5, FRIEND_HUB_BACK]]);
  await a.waitFor(LOBBY, 'the lobby');
}

async function menuEntry(host, button, scene) {
  await step(host, null, '', [[2, `wait ${FOOTER_MENU} 30`], [0, FOOTER_MENU], [1.5, button]]);
  await host.waitFor(SCENE(scene), `the ${scene}`);
}

// a writes b a letter; b reads it from its inbox.
async function letter(a, b) {
  say('a writes b a letter');
  await menuEntry(a, MENU_LETTER, 'LetterTopScene');
  await step(a, null, '', [[2, LETTER_WRITE]]);
  await step(a, SCENE('LetterMakeDestinationSelectScene'), 'the friends to write to', [[2, DESTINATION_PICK]]);
  await step(a, PUSHED('LetterMakeDestinationSelectCheckPopup'), 'the friend\'s question', [[1.5, DESTINATION_YES]]);
  await step(a, SCENE('LetterMakeStationalySelectScene'), 'the sheets', [[2, SHEET_PICK]]);
  await step(a, PUSHED('LetterMakeStationalyCheckScene'), 'the sheet\'s question', [[1.5, SHEET_YES]]);
  await step(a, SCENE('LetterMakeEditTopScene'), 'the editor', [[2, MESSAGE_BUTTON]]);
  await step(a, PUSHED('LetterMakeTextEditPopup'), 'the message popup', [[1.5, MESSAGE_BOX], [0.5, `text ${LETTER_MESSAGE}`], [1, MESSAGE_DECIDE]]);
  await step(a, SCENE('LetterMakeEditTopScene'), 'the editor again', [[2, SEND_BUTTON]]);
  await step(a, PUSHED('LetterMakeTitleInputScene'), 'the subject', [[1.5, SUBJECT_BOX], [0.5, `text ${LETTER_SUBJECT}`], [1, SUBJECT_DECIDE]]);
  await step(a, PUSHED('LetterMakeTitleInputCheckPopup'), 'the send question', [[1.5, SEND_YES]]);
  await step(a, PUSHED('LetterMakeChangeEndPopup'), 'the sent notice', [[1.5, SENT_CLOSE]]);
  await step(a, TOP('LetterTopScene'), 'the letter top again', [[1.5, LETTER_TOP_BACK]]);
  await a.waitFor(LOBBY, 'the lobby');

  say('b reads its inbox');
  await menuEntry(b, MENU_LETTER, 'LetterTopScene');
  await step(b, null, '', [[2, LETTER_INBOX]]);
  await step(b, SCENE('LetterInboxReadSelectScene'), 'the inbox', [[2, INBOX_FIRST_ROW]]);
  await step(b, PUSHED('LetterInboxReadCheckPopup'), 'the letter\'s check', [[1.5, READ_BUTTON]]);
  await b.waitFor(SCENE('AdvScene'), 'the letter\'s play');
  // Taps page the letter on until it ends.
  const ended = /replace MyScene#\d+ "AdvScene" with|pop MyScene#\d+ "AdvScene"/;
  for (let i = 0; !b.seen(ended); i += 1) {
    if (i === 30) fail('b\'s letter never ended in 30 taps');
    b.tap(ADV_TAP);
    await sleep(1500);
  }
  await step(b, TOP('LetterInboxReadSelectScene'), 'the inbox again', [[1.5, INBOX_BACK]]);
  await step(b, TOP('LetterTopScene'), 'the letter top again', [[1.5, LETTER_TOP_BACK]]);
  await b.waitFor(LOBBY, 'the lobby');
}

// The menu's guild entry up to the non-member home, its first-visit tour
// skipped. The guild's homes bear names; its other screens do not, and each
// of those is known by the change that brings it.
const UNNAMED = /replace MyScene#\d+ with MyScene#\d+ \(stack 1\)/;
const FROM_HOME = /replace MyScene#\d+ "GuildNotEntryScene" with MyScene#\d+ \(stack 1\)/;
const HOME_OF = (name) => new RegExp(`replace MyScene#\\d+ with MyScene#\\d+ "${name}" \\(stack 1\\)`);
async function guildHome(host) {
  await step(host, null, '', [[2, `wait ${FOOTER_MENU} 30`], [0, FOOTER_MENU], [1.5, MENU_GUILD]]);
  await host.waitFor(/replace MyScene#\d+ "LobbyScene" with MyScene#\d+ \(stack 1\)/, 'the guild entry');
  await step(host, HOME_OF('GuildNotEntryScene'), 'the non-member home', [[2, TOUR_SKIP]]);
  await step(host, /push MyScene#\d+ over MyScene#\d+ "GuildNotEntryScene" \(stack 2\)/, 'the tour\'s skip question',
    [[1.5, TOUR_SKIP_YES]]);
  await host.waitFor(/pop MyScene#\d+, back to MyScene#\d+ "GuildNotEntryScene" \(stack 1\)/,
    'the non-member home after the tour');
}

// a founds the guild; b finds it by its name and joins; in the guild room a
// says a line in the guild chat.
async function guild(a, b) {
  say('a founds the guild');
  await guildHome(a);
  await step(a, null, '', [[1.5, HOME_FORM]]);
  await step(a, FROM_HOME, 'the founding', [[2, FORM_NAME_BOX], [0.5, `text ${GUILD_NAME}`], [1, FORM_BUTTON]]);
  await step(a, PUSHED('GuildFormEndPopup'), 'the founding\'s notice', [[1.5, FORM_END_CLOSE]]);
  await a.waitFor(/replace MyScene#\d+ "GuildFormEndPopup" with MyScene#\d+ \(stack 1\)/, 'the guild entry again');
  await a.waitFor(HOME_OF('GuildEntryScene'), 'the member home');

  say('b finds the guild and joins');
  await guildHome(b);
  await step(b, null, '', [[1.5, HOME_SEARCH]]);
  await step(b, FROM_HOME, 'the guild search', [[2, SEARCH_NAME_BOX], [0.5, `text ${GUILD_NAME}`], [1, GUILD_SEARCH_BUTTON]]);
  await step(b, UNNAMED, 'the guilds found', [[2, FOUND_FIRST_ROW]]);
  await step(b, /push MyScene#\d+ over MyScene#\d+ \(stack 2\)/, 'the guild\'s detail', [[2, DETAIL_JOIN]]);
  await step(b, PUSHED('GuildRequestSearchDetailCheckPopup'), 'the join question', [[1.5, JOIN_YES]]);
  await step(b, PUSHED('GuildRequestSearchDetailEndPopup'), 'the join notice', [[1.5, JOIN_END_CLOSE]]);
  await b.waitFor(/replace MyScene#\d+ "GuildRequestSearchDetailEndPopup" with MyScene#\d+ \(stack 1\)/, 'the guild entry again');
  await b.waitFor(HOME_OF('GuildEntryScene'), 'the member home');
  await sleep(3000);

  say(`a says "${CHAT_LINE}" in the guild chat`);
  await step(a, null, '', [[1, CHAT_BOX], [1, `text ${CHAT_LINE}\\n`]]);
  await a.waitFor(/live line \d+: \d+ text /, 'the chat line typed');
  // b's chat view shows the line once it came; its tree is dumped when b stops.
  await sleep(5000);
}

// A request of the player's own, as its host sends it (the server knows a
// player by its device's user agent); the opened answer.
async function ask(server, player, endpoint, params = {}) {
  const res = await postApi(server, endpoint, { own_id: player.ownId, avatar_id: player.avatarId, ...params },
    { plain: true, userAgent: player.userAgent });
  const answer = res.opened ? res.opened.value : null;
  if (!answer || answer.code !== server.info.codes.success) fail(`${endpoint} for ${player.avatarId}: ${JSON.stringify(answer)} (HTTP ${res.status})`);
  return answer;
}

const ids = (map, key) => Object.values(map || {}).map((e) => String((e.status_data || e)[key])).sort().join(',');

// What the server holds once the road is over, and what it took from each.
async function checkServer(info, gathered, b) {
  const server = {
    info, publicKey: crypto.createPublicKey({ key: fs.readFileSync(info.public_key_der), format: 'der', type: 'spki' }),
  };
  const { a: pa, b: pb } = PLAYERS;
  for (const player of [pa, pb]) {
    const own = gathered.entries.find((e) => e.params && String(e.params.avatar_id) === player.avatarId && e.user_agent);
    if (!own) fail(`the server took no request of ${player.avatarId}`);
    player.userAgent = own.user_agent;
  }
  const applied = gathered.taken('friend/apply.php', pa.avatarId).map((e) => e.params.friend_avatar_id_data);
  if (applied.join(' ') !== pb.avatarId) fail(`the server took a's friend requests [${applied.join(' ')}], not [${pb.avatarId}]`);
  const consented = gathered.taken('friend/consent.php', pb.avatarId).map((e) => e.params.friend_avatar_id);
  if (consented.join(' ') !== pa.avatarId) fail(`the server took b's consents [${consented.join(' ')}], not [${pa.avatarId}]`);
  for (const [self, other] of [[pa, pb], [pb, pa]]) {
    const download = await ask(server, self, 'friend/download_start.php');
    const friends = ids(download.friend_data, 'avatar_id');
    if (friends !== other.avatarId) fail(`${self.avatarId}'s friends on the server are [${friends}], not [${other.avatarId}]`);
    if (ids(download.friend_apply_data, 'avatar_id') !== '') fail(`${self.avatarId} still has requests waiting`);
  }
  say('a and b are friends on both sides, no request left');

  const sent = gathered.taken('letter/letter_send.php', pa.avatarId);
  if (sent.length !== 1) fail(`the server took ${sent.length} letters from a, not 1`);
  const letters = Object.values((await ask(server, pb, 'letter/letter_inbox_recieve.php')).user_letter_inbox || {});
  const fromA = letters.filter((l) => String(l.send_avatar_id) === pa.avatarId);
  if (fromA.length !== 1 || fromA[0].title !== LETTER_SUBJECT || fromA[0].read_flg !== 1) {
    fail(`b's inbox holds a's letters ${JSON.stringify(fromA)}, not one read letter "${LETTER_SUBJECT}"`);
  }
  say(`b's inbox holds a's one letter "${LETTER_SUBJECT}", read`);

  const guild = (await ask(server, pb, 'guild/download_start.php')).guild_data || {};
  const members = ids(guild.guild_member_data, 'avatar_id');
  if (guild.guild_name !== GUILD_NAME || String(guild.guild_master_avatar_id) !== pa.avatarId || members !== [pa.avatarId, pb.avatarId].sort().join(',')) {
    fail(`b's guild is ${guild.guild_name} of master ${guild.guild_master_avatar_id} and members [${members}], not ${GUILD_NAME} of a with a and b`);
  }
  say(`b is a member of a's guild ${GUILD_NAME}: [${members}]`);

  const shown = b.lines.filter((line) => line.includes(`text="${CHAT_LINE}"`));
  if (shown.length !== 1) fail(`b's guild chat shows a's line ${shown.length} times, not once`);
  say('b\'s guild chat shows a\'s line once');
}

async function main() {
  const options = parseOptions(process.argv.slice(2), ['host', 'work'], fail);
  const info = serverInfo(fail);
  fs.mkdirSync(options.work, { recursive: true });
  for (const [name, player] of Object.entries(PLAYERS)) seed(path.join(options.work, name), player.seed);
  const started = Date.now();
  const gathered = gatherRequests(info, options.work, fail);
  const conductor = conduct(fail);
  const a = new RoadHost('a', { ...options, fail }, []);
  // b's tree, dumped when it stops, shows its guild chat.
  const b = new RoadHost('b', { ...options, fail }, ['--dump-tree']);
  await Promise.all([login(a), login(b)]);
  await friends(a, b);
  await letter(a, b);
  await guild(a, b);
  await Promise.all([a.stop(), b.stop()]);
  conductor.stop();
  gathered.stopped = true;
  await gathered.done;
  say(`the road took ${Math.round((Date.now() - started) / 1000)} s, ${conductor.summary()}`);
  await checkServer(info, gathered, b);
  for (const host of [a, b]) host.checkPictures(say);
}

main().catch((err) => fail(err && err.stack ? err.stack : String(err)));
