'use strict';
// The guild peers road: three players of one guild, each its own process,
// through one stand-in server started with --guild-open and --guild-master
// (tools/with-devserver.sh runs this script):
//
//   node guild_peers_road.js --host=VELMORA_HOST --work=DIR [--window]
//
// Player A (avatar 2001, the master of "Ash") is a desktop host driven
// through its live script, each tap sent once the screen it lands on is up;
// B (avatar 2002) and C (avatar 3003) are clients of the server's requests,
// each run as a process of its own (this script with --peer) between A's
// steps:
//   A sets the recruitment to individual approval and, from the invitation
//   search's candidates, ticks B's row and invites it; B finds the
//   invitation in its guild download and consents; C finds A's guild and
//   asks to join; A enters the guild afresh, expels B from the expulsion
//   list, consents to C's request from the join requests and hands the
//   master role to C, which restarts A's guild entry as a member.
// B's list and C's are each of one row when A taps them, so every tap
// names its player whatever order the rows take.
// Afterwards the server's log must hold each of A's requests, naming the
// player of the tapped row, and the guild as B and C download it must show
// B in no guild and C its master with A its member.
//
// A's output goes to standard output under "[a] "; this script's own lines
// start with "[guild] ", the peers' with "[b] " and "[c] ". A failure goes to
// standard error with its reason and ends the run with status 1.

const { execFile } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const {
  PUSHED, RoadHost, SCENE, gatherRequests, makeFail, parseOptions, seed, serverInfo, sleep, step,
} = require('./road_host');

const fail = makeFail('guild_peers_road.js');

const A = { own_id: '1001', avatar_id: '2001' };
const PEERS = {
  b: { own_id: '1002', avatar_id: '2002', user_agent: 'velmora-guild-peer-b/1.0' },
  c: { own_id: '1003', avatar_id: '3003', user_agent: 'velmora-guild-peer-c/1.0' },
};
const GUILD_NAME = 'Ash';
const MANUAL_RECRUITMENT = 2;

// What the road taps on its screens: captions and node paths.
const TITLE_TAP = '@TitleScene/TitleScene';
const NEWS_CLOSE = '"閉じる"';
const FOOTER_MENU = '@LobbyScene/footer_menu';
const MENU_GUILD = '@LobbyScene/footer_guild';
// Each screen's header back button.
const CANDIDATES_BACK = '@GuildInviteSearchListScene/header_back';
const SEARCH_BACK = '@GuildInviteSearchScene/header_back';
const MASTER_MENU_BACK = '@GuildManagementMasterScene/header_back';
const MEMBER_HOME_BACK = '@GuildEntryScene/header_back';
const GUILD_MENU = '@GuildEntryScene/guild_management';
// The master menu's entries.
const RECRUITMENT = '"メンバー募集"';
const REQUESTS = '"申請承諾"';
const INVITE_SEARCH = '"メンバーを勧誘"';
const EXPULSION = '"メンバーを除名"';
const MASTER_CHANGE = '@GuildManagementMasterScene/GuildManagementMasterScene[1]/Scale9Sprite[3]/Scale9Sprite[1]/Scale9Sprite[10]';
// The recruitment popup's "募集する(個別承認)" and "閉じる".
const RECRUITMENT_MANUAL = '"募集する(個別承認)"';
const RECRUITMENT_CLOSE = '"Caption"';
const STANCE_SEARCH = '@GuildInviteSearchScene/GuildInviteSearchScene[1]/Scale9Sprite[2]/Scale9Sprite[1]/Scale9Sprite[4]';
// The first row of each list, right of the thumbnail (which opens the
// player's profile): the candidates under the invite bar and the members
// under the count bar are points, since their lists take a touch by where it
// falls; the join request's row is a panel of its own.
const CANDIDATE_ROW = '200 430';
const INVITE_BUTTON = '@GuildInviteSearchListScene/GuildInviteSearchListScene[1]/Scale9Sprite[4]';
const MEMBER_ROW = '200 490';
// By path: the request row's only caption is the requester's rank, the server's to say.
const REQUEST_ROW = '@GuildRequestAgreeScene/panel';
// The questions' buttons: "はい" of the invitation's, of the expulsion's and
// of the master change's, "承諾" of a join request's, "閉じる" of the result.
const INVITE_YES = '@GuildInviteSearchListCheck/yButton/yButton';
const INVITE_RESULT_CLOSE = '"Caption"';
const EXPULSION_YES = '@GuildExpulsionCheckPopup/yButton/yButton';
const MASTER_CHANGE_YES = '@GuildMasterChangeCheckPopup/yButton/yButton';
const REQUEST_CONSENT = '@GuildRequestAgreeCheckPopup/yButton/yButton';

function say(line) {
  process.stdout.write(`[guild] ${line}\n`);
}

function parse(argv) {
  return parseOptions(argv, ['host', 'work', 'peer'], fail, { unless: ['peer'] });
}

// --- A peer's process -------------------------------------------------------

async function peerAsk(server, peer, endpoint, params) {
  const { postApi } = require(path.join(__dirname, '..', '..', 'devserver', 'testing', 'harness'));
  const res = await postApi(server, endpoint, { own_id: peer.own_id, avatar_id: peer.avatar_id, ...params },
    { plain: true, userAgent: peer.user_agent });
  const answer = res.opened ? res.opened.value : null;
  if (!answer) throw new Error(`${endpoint}: no answer (HTTP ${res.status})`);
  return answer;
}

const PEER_ACTS = {
  // B consents to the invitation its guild download holds.
  async 'b-consent'(server, peer) {
    const download = await peerAsk(server, peer, 'guild/download_start.php', {});
    const invites = Object.values(download.guild_invite_data || {});
    const guild = invites.find((g) => g.guild_name === GUILD_NAME);
    if (!guild) throw new Error(`no invitation of ${GUILD_NAME}: ${JSON.stringify(invites.map((g) => g.guild_name))}`);
    const answer = await peerAsk(server, peer, 'guild/not_entry/invite_consent.php', { guild_id: String(guild.guild_id) });
    return `consented to ${GUILD_NAME}'s invitation: code ${answer.code}`;
  },
  // C finds the guild by its name and asks to join.
  async 'c-request'(server, peer) {
    const found = await peerAsk(server, peer, 'guild/not_entry/get_request_search.php', {
      guild_name: GUILD_NAME, battle_stance_id: '0', chat_stance_id: '0', equipment_stance_id: '0', recruitment_stance_id: '0',
    });
    const guild = Object.values(found.search_data || {}).find((g) => g.guild_name === GUILD_NAME);
    if (!guild) throw new Error(`the search found no ${GUILD_NAME}: code ${found.code}`);
    const answer = await peerAsk(server, peer, 'guild/not_entry/request_set.php', { guild_id: String(guild.guild_id) });
    return `asked to join ${GUILD_NAME}: code ${answer.code}, recruitment ${answer.recruitment_type}`;
  },
  // The guild as the peer's download shows it.
  async state(server, peer) {
    const download = await peerAsk(server, peer, 'guild/download_start.php', {});
    const guild = download.guild_data || {};
    const members = Object.values(guild.guild_member_data || {}).map((m) => m.avatar_id).join(',');
    return `guild ${(download.user_guild || {}).guild_id || 0}, master ${guild.guild_master_avatar_id || 0}, members [${members}]`;
  },
};

async function runPeer(options) {
  const [name, act] = options.peer.split(':');
  const peer = PEERS[name];
  if (!peer || !PEER_ACTS[act]) fail(`unknown peer action ${options.peer}`);
  const info = serverInfo(fail);
  const server = {
    info, publicKey: crypto.createPublicKey({ key: fs.readFileSync(info.public_key_der), format: 'der', type: 'spki' }),
  };
  process.stdout.write(`${await PEER_ACTS[act](server, peer)}\n`);
}

// The peer's action in its own process; its one line of outcome.
function peer(name, act) {
  return new Promise((resolve) => {
    execFile(process.execPath, [__filename, `--peer=${name}:${act}`], { env: process.env }, (err, stdout, stderr) => {
      if (err || stderr) fail(`peer ${name}'s ${act} failed: ${stderr || err.message}`);
      const line = stdout.trim();
      process.stdout.write(`[${name}] ${line}\n`);
      resolve(line);
    });
  });
}

// --- A's road ---------------------------------------------------------------

const POPPED = (name) => new RegExp(`pop MyScene#\\d+ "${name}", back to`);

// The guild entry: its placeholder waits on the guild download, then the
// member home takes its place. An answer within the frame of the entry's
// start leaves the placeholder unseen, so the home is known by the answer:
// the host's time stands while it awaits the network, so a tap some seconds
// after the answer lands on the home.
async function enterGuild(a, gathered) {
  await step(a, /back to MyScene#\d+ "LobbyScene"|with MyScene#\d+ "LobbyScene"/, 'the lobby', [[2, `wait ${FOOTER_MENU} 30`], [0, FOOTER_MENU], [1.5, MENU_GUILD]]);
  await a.waitFor(/"LobbyScene" with MyScene#\d+ \(stack 1\)/, 'the guild entry');
  await gathered.waitFor('guild/download_start.php', 'the guild download', A.avatar_id);
  a.tap(GUILD_MENU, 2);
  await a.waitFor(SCENE('GuildManagementMasterScene'), 'the master menu');
}

async function road(a, gathered) {
  await step(a, SCENE('TitleScene'), 'the title', [[3, TITLE_TAP]]);
  await step(a, /push MyScene#\d+ over MyScene#\d+ "LobbyScene"/, 'the news', [[4, NEWS_CLOSE]]);
  await enterGuild(a, gathered);

  say('A sets the recruitment to individual approval');
  a.tap(RECRUITMENT, 1.5);
  await step(a, PUSHED('GuildRecruitmentPopup'), 'the recruitment popup', [[1, RECRUITMENT_MANUAL], [1, RECRUITMENT_CLOSE]]);
  await step(a, POPPED('GuildRecruitmentPopup'), 'the recruitment popup\'s close', [[1.5, INVITE_SEARCH]]);

  say('A invites B from the candidates');
  await step(a, SCENE('GuildInviteSearchScene'), 'the invitation search', [[1.5, STANCE_SEARCH]]);
  await step(a, SCENE('GuildInviteSearchListScene'), 'the candidates', [[1.5, CANDIDATE_ROW], [1, INVITE_BUTTON]]);
  await step(a, PUSHED('GuildInviteSearchListCheck'), 'the invitation\'s question', [[1, INVITE_YES]]);
  await step(a, PUSHED('GuildInviteSearchListCheckEndPopup'), 'the invitation\'s result', [[1, INVITE_RESULT_CLOSE]]);
  await step(a, SCENE('GuildInviteSearchListScene'), 'the candidates again', [[1.5, CANDIDATES_BACK]]);
  await step(a, SCENE('GuildInviteSearchScene'), 'the search again', [[1.5, SEARCH_BACK]]);
  await a.waitFor(SCENE('GuildManagementMasterScene'), 'the master menu');

  await peer('b', 'b-consent');
  await peer('c', 'c-request');

  say('A enters the guild afresh: B is a member, C asks');
  a.tap(MASTER_MENU_BACK, 1.5);
  await step(a, /"GuildManagementMasterScene" with MyScene#\d+ "GuildEntryScene" \(stack 1\)/, 'the member home', [[1.5, MEMBER_HOME_BACK]]);
  await enterGuild(a, gathered);

  say('A expels B');
  a.tap(EXPULSION, 1.5);
  await step(a, SCENE('GuildExpulsionScene'), 'the expulsion list', [[1.5, MEMBER_ROW]]);
  await step(a, PUSHED('GuildExpulsionCheckPopup'), 'the expulsion\'s question', [[1, EXPULSION_YES]]);
  await a.waitFor(SCENE('GuildManagementMasterScene'), 'the master menu after the expulsion');

  say('A consents to C\'s request');
  a.tap(REQUESTS, 1.5);
  await step(a, SCENE('GuildRequestAgreeScene'), 'the join requests', [[1.5, REQUEST_ROW]]);
  await step(a, PUSHED('GuildRequestAgreeCheckPopup'), 'the request\'s question', [[1, REQUEST_CONSENT]]);
  await a.waitFor(SCENE('GuildManagementMasterScene'), 'the master menu after the consent');

  say('A hands the master role to C');
  a.tap(MASTER_CHANGE, 1.5);
  await step(a, SCENE('GuildMasterChangeScene'), 'the master change list', [[1.5, MEMBER_ROW]]);
  await step(a, PUSHED('GuildMasterChangeCheckPopup'), 'the master change\'s question', [[1, MASTER_CHANGE_YES]]);
  await a.waitFor(/"GuildMasterChangeCheckPopup" with MyScene#\d+ \(stack 1\)/, 'the guild entry after the hand-over');
  await gathered.waitFor('guild/download_start.php', 'the guild download after the hand-over', A.avatar_id);
  await sleep(1000);
}

// What the server took from A: each request answered with success, and the
// player each names.
async function checkRequests(gathered) {
  const wanted = [
    ['guild/entry/recruitment_type_conf.php', (p) => `recruitment_type=${p.recruitment_type}`, `recruitment_type=${MANUAL_RECRUITMENT}`],
    ['guild/entry/invite_set.php', (p) => `invite_avatar_id_data=${p.invite_avatar_id_data}`, `invite_avatar_id_data=${PEERS.b.avatar_id}`],
    ['guild/entry/expulsion.php', (p) => `expulsion_avatar_id=${p.expulsion_avatar_id}`, `expulsion_avatar_id=${PEERS.b.avatar_id}`],
    ['guild/entry/request_consent.php', (p) => `consent_avatar_id=${p.consent_avatar_id}`, `consent_avatar_id=${PEERS.c.avatar_id}`],
    ['guild/entry/change_master.php', (p) => `new_master_avatar_id=${p.new_master_avatar_id}`, `new_master_avatar_id=${PEERS.c.avatar_id}`],
  ];
  for (const [route, show, want] of wanted) {
    const taken = gathered.taken(route, A.avatar_id).map((e) => show(e.params));
    if (taken.join(' ') !== want) fail(`the server took ${route} from A as [${taken.join(' ')}], not [${want}]`);
    say(`the server took ${route} from A: ${want}`);
  }
}

async function main() {
  const options = parse(process.argv.slice(2));
  if (options.peer !== undefined) {
    await runPeer(options);
    return;
  }
  const info = serverInfo(fail);
  fs.mkdirSync(options.work, { recursive: true });
  seed(path.join(options.work, 'a'), 'known_player');
  const started = Date.now();
  const gathered = gatherRequests(info, options.work, fail);
  const a = new RoadHost('a', { ...options, fail }, ['--fast']);
  await road(a, gathered);
  await a.stop();
  gathered.stopped = true;
  await gathered.done;
  say(`the road took ${Math.round((Date.now() - started) / 1000)} s`);

  await checkRequests(gathered);
  const b = await peer('b', 'state');
  const c = await peer('c', 'state');
  if (!/^guild 0,/.test(b)) fail(`B should be in no guild: ${b}`);
  const ownGuild = /^guild (\d+), master (\d+), members \[([\d,]*)\]$/.exec(c);
  if (!ownGuild || ownGuild[2] !== PEERS.c.avatar_id || ownGuild[3].split(',').sort().join(',') !== [A.avatar_id, PEERS.c.avatar_id].sort().join(',')) {
    fail(`C should be the master of a guild of C and A: ${c}`);
  }
  say('B is in no guild; C is the master of A and C');
  a.checkPictures(say);
}

main().catch((err) => fail(err && err.stack ? err.stack : String(err)));
