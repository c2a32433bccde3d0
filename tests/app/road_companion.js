'use strict';
// Runs the desktop host inside tools/with-devserver.sh with company from the
// stand-in server's side (tests/app/HostRoadCheck.cmake):
//
//   node road_companion.js [--server-log] [--lobby-resident] [--resident-requests] [--guild-resident] [--room-joiner] [--room-host] [--official-poster] [--battle-report] [--guardian-battle-mate] [--raid-helper] [--scout-investor] [--ask=PATH[?NAME=VALUE&...]]... -- HOST ARGS...
//
// --lobby-resident: before the host starts, a second client (avatar 2002 of
//   fixtures/room/avatars.json) enters the lobby room and stays; it answers
//   the joiners' requests for its figure, so the host's lobby shows it.
// --resident-requests: once the host has ended, the lobby resident's
//   account reads its friend list and prints "[companion] lobby resident
//   has friend requests from avatars A,B" (or "from no avatar").
// --guild-resident: before the host starts, a second client (avatar 2002)
//   joins the guild of automatic approval (72 of fixtures/guild/guilds.json),
//   enters the guild room and stays, answering the joiners' requests for its
//   figure, and greets in the guild's chat; once the host has ended it prints
//   "[companion] guild resident saw avatar A join" and "[companion] guild
//   resident saw avatar A's motion M" for each room event it received.
// --official-poster: before the host starts, a second client (avatar 2002)
//   posts its avatar picture in the beginners' official chat (official chat
//   1), so the host's log of that chat shows a posted picture; the look names
//   the equipment pictures of fixtures/chat/img_scale.json.
// --room-joiner: once the host has ended, a second client (avatar 3003) looks
//   for any open room of the main quest, as a free join does, and joins it;
//   it prints "[companion] joined ROOM of quest Q (difficulty D) hosted by H
//   with N entrants" or "[companion] no room joined: code C".
// --room-host: before the host starts, a second client (avatar 3003) makes a
//   room of the main quest 101 ("room1" on a fresh server) and prints
//   "[companion] made ROOM"; once the host has ended it prints "[companion]
//   ROOM has N entrants" as the server counts them.
// --guardian-battle-mate: a second client (avatar 3003) waits for the host to
//   enter a guardian battle matching room and joins it with the host's grade,
//   so the room is matched; once the host's download has ended it fetches the
//   battle by its room name and leaves, so the computer fills its slot. Once
//   the host has ended it prints "[companion] guardian battle mate left ROOM
//   after its download" (or "[companion] guardian battle mate joined no
//   room" when the host never entered one).
// --raid-helper: before the host starts, a second client (avatar 3003)
//   enters the raid battle room "raid-3003" and asks anyone for help there
//   ("setHelpRequest" of battleMain), so the host's help list shows its
//   request; once the host has ended it prints "[companion] raid-3003 has N
//   players" as the requester's own list counts them.
// --scout-investor: before the host starts, the request member of the pair
//   7001 (avatar 2002 of fixtures/partner/world.json) invests in the pair's
//   guardian scout until it departs, twice (40 and 60, then 100), so its
//   partner (avatar 3003, the host) finds two finished scouts to view; once
//   the host has ended it prints "[companion] the scout investor's partner
//   has N unviewed results". Its requests are left out of the server log.
// --server-log: once the host has ended, prints what the server received,
//   one line each: "[server] http POST <path>", "[server] socket <namespace>
//   in <event>" (the resident's own messages are left out) and the server's
//   notes "[server] socket <namespace> note <event> <reason>".
// --battle-report: once the host has ended, prints each battle result the
//   server received, "[server] battle result: clear_time=T dead_num=D
//   burst_defence_cnt=B tag_summon_cnt=S damage=N coop_flg=K:F,...", and
//   what the results granted, "[server] standing of avatar A: rank R, exp E".
// --ask=PATH[?NAME=VALUE&...]: once the host has ended, posts PATH as the
//   host's account (its own id, avatar and user agent from its last request
//   that named an avatar), with the given parameters, and prints "[server]
//   now PATH: ANSWER", the opened answer as JSON, so a road checks what the
//   server holds after its actions.
//
// The host's output passes through unchanged and its status is the script's.
// A failure of the companion itself goes to standard error, which the road
// check treats as a failure.

const path = require('node:path');

const { postApi } = require(path.join(__dirname, '..', '..', 'devserver', 'testing', 'harness'));
const { spawnHost } = require('./road_host');
const {
  JOINER, WAIT_MS, getJson, serverOf, connectClient, guardianBattleMate,
} = require('./guardian_battle_mate');

const RESIDENT = { own_id: '1002', avatar_id: '2002', user_agent: 'velmora-road-resident/1.0' };
// The main quest's kind in the fixture world's constants (fixtures/define/general.json).
const MAIN_QUEST_KIND = '1';
const RESIDENT_POS = { pos_x: '420.000000', pos_y: '380.000000' };
// The guild of automatic approval and the guild chat's kind in the fixture world.
const AUTO_GUILD = '72';
const GUILD_CHAT_KIND = '4';
// The official chat kind and the beginners' chat of the fixture world.
const OFFICIAL_KIND = '7';
const BEGINNERS_CHAT = '1';
const POSTED_LOOK = {
  hair_front: '101', hair_back: '101', eyebrow: '201', eye: '301', mouth: '401', skin: '1', weapon: '501', clothes: '601', shoes: '501',
};

function fail(message) {
  process.stderr.write(`road_companion.js: ${message}\n`);
  process.exit(2);
}

function parse(argv) {
  const split = argv.indexOf('--');
  if (split < 0 || split === argv.length - 1) fail('no host command after --');
  const asks = argv.slice(0, split).filter((a) => a.startsWith('--ask=')).map((a) => a.slice('--ask='.length));
  if (asks.includes('')) fail('--ask needs a path');
  const flags = new Set(argv.slice(0, split).filter((a) => !a.startsWith('--ask=')));
  const known = ['--server-log', '--lobby-resident', '--guild-resident', '--room-joiner', '--room-host', '--official-poster',
    '--battle-report', '--resident-requests', '--guardian-battle-mate', '--raid-helper', '--scout-investor'];
  for (const flag of flags) if (!known.includes(flag)) fail(`unknown flag ${flag}`);
  return {
    serverLog: flags.has('--server-log'),
    resident: flags.has('--lobby-resident'),
    guildResident: flags.has('--guild-resident'),
    joiner: flags.has('--room-joiner'),
    roomHost: flags.has('--room-host'),
    poster: flags.has('--official-poster'),
    battleReport: flags.has('--battle-report'),
    residentRequests: flags.has('--resident-requests'),
    guardianMate: flags.has('--guardian-battle-mate'),
    raidHelper: flags.has('--raid-helper'),
    scoutInvestor: flags.has('--scout-investor'),
    asks,
    command: argv.slice(split + 1),
  };
}

// The resident walks into the namespace's room and answers each joiner's
// request for its figure.
async function enterResident(server, namespace = 'lobby') {
  const c = await connectClient(server, namespace, RESIDENT);
  c.emit('getRoomId', { room_name: '' });
  const id = (await c.message('onSocketGetRoomId', 0, WAIT_MS)).payload;
  c.emit('joinRoom', { room_name: '', room_id: String(id.room_id), ...RESIDENT_POS, motion: '0' });
  c.roomName = (await c.message('onSocketJoinRoom', 0, WAIT_MS)).payload.room_name;
  // Every joiner asks the members for their figures.
  let answered = 0;
  c.socket.onAny(() => {
    const asks = c.messages.filter((m) => m.event === 'onSocketRequestAvatarData' && m.ok);
    for (; answered < asks.length; answered += 1) {
      c.emit('sendAvatarData', {
        room_name: c.roomName, send_socket_id: String(asks[answered].payload.send_socket_id), ...RESIDENT_POS, motion: '0',
      });
    }
  });
  return c;
}

async function enterGuildResident(server) {
  const answer = await asAccount(server, RESIDENT, 'guild/not_entry/request_set.php', { guild_id: AUTO_GUILD });
  if (!answer || answer.code !== 1) fail(`the guild resident's join was refused: ${JSON.stringify(answer)}`);
  const room = await enterResident(server, 'guild');
  const chat = await connectClient(server, 'chatGuild', RESIDENT);
  chat.emit('joinRoom', { room_kind: GUILD_CHAT_KIND, parent_id: AUTO_GUILD, unique_key: '', browse_only: '0' });
  const joined = (await chat.message('onSocketJoinRoom', 0, WAIT_MS)).payload;
  chat.emit('sendMessage', {
    room_id: String(joined.room_id), room_name: joined.room_name, chat_kind: GUILD_CHAT_KIND, stamp_id: '0', fixedword_id: '0',
    message: 'ようこそ', system_flg: '0', bonus: '0',
  });
  await chat.message('onSocketReceiveMessage', 0, WAIT_MS);
  return { room, chat, socketIds: [room.socketId, chat.socketId] };
}

// What the guild resident received of the others in the room.
function guildResidentSaw(resident) {
  const lines = [];
  for (const m of resident.room.messages) {
    if (!m.ok) continue;
    if (m.event === 'onSocketGetAvatarData') lines.push(`[companion] guild resident saw avatar ${m.payload.avatar_data.avatar_id} join`);
    if (m.event === 'onSocketUpdateAvatarMotion') {
      lines.push(`[companion] guild resident saw avatar ${m.payload.avatar_id}'s motion ${m.payload.motion}`);
    }
  }
  return lines.map((l) => `${l}\n`).join('');
}

async function postInOfficialChat(server) {
  const c = await connectClient(server, 'chatOfficial', RESIDENT);
  c.emit('joinRoom', { room_kind: OFFICIAL_KIND, parent_id: BEGINNERS_CHAT, unique_key: '', browse_only: '0' });
  const room = (await c.message('onSocketJoinRoom', 0, WAIT_MS)).payload;
  c.emit('sendMessage', {
    room_id: String(room.room_id), room_name: room.room_name, chat_kind: OFFICIAL_KIND, stamp_id: '0', fixedword_id: '0',
    message: 'はじめまして', system_flg: '0', bonus: '0', img_post_data: POSTED_LOOK,
  });
  await c.message('onSocketReceiveMessage', 0, WAIT_MS);
  return c;
}

async function joinAnyRoom(server) {
  const answer = await asJoiner(server, 'battle/matching/search_room.php', {
    room_name: '', quest_kind: MAIN_QUEST_KIND, room_key: '', search_id: '0', friend_flg: '0',
  });
  if (!answer || answer.code !== 1 || !answer.room_data) return `[companion] no room joined: code ${answer ? answer.code : 'none'}\n`;
  const room = answer.room_data;
  return `[companion] joined ${room.room_name} of quest ${room.quest_id} (difficulty ${room.difficulty}) hosted by ${room.host_id} with ${room.entry_num} entrants\n`;
}

// An account's request to the server (its own id, avatar and user agent); the opened answer.
async function asAccount(server, account, endpoint, params) {
  const res = await postApi(server, endpoint, { own_id: account.own_id, avatar_id: account.avatar_id, ...params },
    { plain: true, userAgent: account.user_agent });
  return res.opened ? res.opened.value : null;
}

// The joiner's account posting a main-quest request.
function asJoiner(server, endpoint, params) {
  return asAccount(server, JOINER, endpoint, params);
}

// The avatars whose friend requests wait on the lobby resident.
async function residentRequests(server) {
  const answer = await asAccount(server, RESIDENT, 'friend/download_start.php', {});
  if (!answer || answer.code !== 1) fail(`the lobby resident's friend list was refused: ${JSON.stringify(answer)}`);
  const from = Object.values(answer.friend_apply_data || {}).map((entry) => entry.status_data.avatar_id);
  return `[companion] lobby resident has friend requests from ${from.length ? `avatars ${from.join(',')}` : 'no avatar'}\n`;
}

async function makeRoom(server) {
  const answer = await asJoiner(server, 'battle/matching/make_room.php', { quest_kind: MAIN_QUEST_KIND, quest_id: '101', difficulty: '0' });
  if (!answer || answer.code !== 1) fail(`the room host's room was refused: ${JSON.stringify(answer)}`);
  process.stdout.write(`[companion] made ${answer.room_data.room_name}\n`);
  return answer.room_data.room_name;
}

async function countEntrants(server, roomName) {
  const answer = await asJoiner(server, 'battle/matching/search_room.php', {
    room_name: roomName, quest_kind: MAIN_QUEST_KIND, room_key: '', search_id: '0', friend_flg: '0',
  });
  const count = answer && answer.room_data ? answer.room_data.entry_num : 'no';
  return `[companion] ${roomName} has ${count} entrants\n`;
}

async function battleReport(server) {
  const log = await getJson(`${server.info.control_url}log?kind=http&path=battle/download_result.php`);
  const lines = [];
  for (const e of log.entries) {
    if (!e.params) continue;
    const p = e.params;
    const coop = Object.entries(p.coop_flg || {}).map(([k, v]) => `${k}:${v}`).join(',');
    const damage = p.battle_point_data ? p.battle_point_data.damage : '';
    lines.push(`[server] battle result: clear_time=${p.clear_time} dead_num=${p.dead_num} `
      + `burst_defence_cnt=${p.burst_defence_cnt} tag_summon_cnt=${p.tag_summon_cnt} damage=${damage} coop_flg=${coop}`);
  }
  const { results } = await getJson(`${server.info.control_url}results`);
  for (const [avatarId, r] of Object.entries(results)) lines.push(`[server] standing of avatar ${avatarId}: rank ${r.rank}, exp ${r.exp}`);
  return lines.map((l) => `${l}\n`).join('');
}

// The help request's kind "anyone" in the fixture world's constants.
const HELP_KIND_OTHER = '8';
const RAID_ROOM = 'raid-3003';

async function askForHelp(server) {
  const c = await connectClient(server, 'battleMain', JOINER);
  c.emit('enterRoom', { room_name: RAID_ROOM, bc3: 'enterRoom', bc4: 'onSocketFinishedEnteringRoom' });
  await c.message('onSocketFinishedEnteringRoom', 0, WAIT_MS);
  c.emit('setHelpRequest', { room_name: RAID_ROOM, organizer_avatar_id: JOINER.avatar_id, help_request_kind: HELP_KIND_OTHER });
  const answer = (await c.message('onSocketSetHelpRequest', 0, WAIT_MS)).payload;
  if (answer.flg !== '1') fail(`the raid helper's request was refused: ${JSON.stringify(answer)}`);
  return c;
}

async function raidPlayers() {
  const answer = await asJoiner(serverOf(), 'special_event/raid/get_help_request.php', {});
  const own = Object.values((answer && answer.help_request_data) || {}).find((r) => r.room_name === RAID_ROOM);
  return `[companion] ${RAID_ROOM} has ${own ? own.join_num : 'no'} players\n`;
}

// The pair 7001's request member, who invests; his partner is the JOINER's avatar.
const INVESTOR = { own_id: '1002', avatar_id: '2002', user_agent: 'velmora-road-investor/1.0' };

// Two departures: each "investment_before" is the investor's own investment
// so far, as his client would send it.
async function investTwice(server) {
  for (const [investment, before] of [['40', '0'], ['60', '40'], ['100', '0']]) {
    const answer = await asAccount(server, INVESTOR, 'partner/entry/scout_investment.php', { investment, log_num: '0', investment_before: before });
    if (!answer || answer.code !== 1) fail(`the scout investor's investment was refused: ${JSON.stringify(answer)}`);
  }
}

// The host's account: its last request that named an avatar, which also
// gives the user agent the account now answers only to. The companion's own
// clients all go by "velmora-road-..." agents.
async function hostAccount(server) {
  const log = await getJson(`${server.info.control_url}log?kind=http`);
  const entry = log.entries.filter((e) => e.params && e.params.avatar_id && e.params.own_id
    && !String(e.user_agent || '').startsWith('velmora-road-')).pop();
  return entry ? { own_id: String(entry.params.own_id), avatar_id: String(entry.params.avatar_id), user_agent: entry.user_agent } : null;
}

// The partner's own count, asked as the host.
async function partnerResults(server) {
  const account = await hostAccount(server);
  if (!account) return '[companion] the scout investor\'s partner never downloaded the scout\n';
  const answer = await asAccount(server, account, 'partner/entry/download_scout.php', {});
  const count = answer && answer.code === 1 ? answer.user_partner_scout_logs_cnt : 'no';
  return `[companion] the scout investor's partner has ${count} unviewed results\n`;
}

async function askAsHost(server, asks) {
  const account = await hostAccount(server);
  const lines = [];
  for (const ask of asks) {
    const split = ask.indexOf('?');
    const endpoint = split < 0 ? ask : ask.slice(0, split);
    const params = split < 0 ? {} : Object.fromEntries(new URLSearchParams(ask.slice(split + 1)));
    // The transfer password never reaches a log.
    const answer = account ? JSON.stringify(await asAccount(server, account, endpoint, params), (key, value) => (key === 'pass' ? '<secret>' : value))
      : 'the host named no avatar';
    lines.push(`[server] now ${ask}: ${answer}`);
  }
  return lines.map((l) => `${l}\n`).join('');
}

function describe(entry, residentSockets) {
  if (entry.kind === 'http') return entry.user_agent === INVESTOR.user_agent ? null : `[server] http ${entry.method} ${entry.path}`;
  if (residentSockets.has(entry.socket)) return null;
  if (entry.direction === 'in') return `[server] socket ${entry.namespace} in ${entry.event}`;
  if (entry.direction === 'note') return `[server] socket ${entry.namespace} note ${entry.event} ${entry.reason || ''}`.trimEnd();
  return null;
}

async function main() {
  const options = parse(process.argv.slice(2));
  const server = serverOf();
  const resident = options.resident ? await enterResident(server) : null;
  const guildResident = options.guildResident ? await enterGuildResident(server) : null;
  const hostedRoom = options.roomHost ? await makeRoom(server) : null;
  const poster = options.poster ? await postInOfficialChat(server) : null;
  const mate = options.guardianMate ? guardianBattleMate(server, JOINER) : null;
  if (mate) mate.done.catch((err) => fail(`the guardian battle mate failed: ${err && err.stack ? err.stack : err}`));
  const raidHelper = options.raidHelper ? await askForHelp(server) : null;
  if (options.scoutInvestor) await investTwice(server);
  const status = await new Promise((resolve) => {
    const host = spawnHost(options.command[0], options.command.slice(1), 'inherit');
    host.on('error', (err) => fail(`cannot run ${options.command[0]}: ${err.message}`));
    host.on('exit', (code, signal) => resolve(code === null ? 128 + (signal === 'SIGKILL' ? 9 : 15) : code));
  });
  if (options.serverLog) {
    const answer = await getJson(`${server.info.control_url}log`);
    const residentSockets = new Set([resident, poster, raidHelper].filter(Boolean).map((c) => c.socketId)
      .concat(guildResident ? guildResident.socketIds : []));
    const lines = answer.entries.map((e) => describe(e, residentSockets)).filter(Boolean);
    process.stdout.write(lines.map((l) => `${l}\n`).join(''));
  }
  if (mate) {
    mate.stopped = true;
    if (!mate.client) await mate.done;
    process.stdout.write(mate.line);
    if (mate.client) mate.client.close();
  }
  if (options.battleReport) process.stdout.write(await battleReport(server));
  if (options.residentRequests) process.stdout.write(await residentRequests(server));
  if (options.joiner) process.stdout.write(await joinAnyRoom(server));
  if (options.scoutInvestor) process.stdout.write(await partnerResults(server));
  if (options.asks.length) process.stdout.write(await askAsHost(server, options.asks));
  if (hostedRoom) process.stdout.write(await countEntrants(server, hostedRoom));
  if (raidHelper) {
    process.stdout.write(await raidPlayers());
    raidHelper.close();
  }
  if (guildResident) {
    process.stdout.write(guildResidentSaw(guildResident));
    guildResident.room.close();
    guildResident.chat.close();
  }
  if (resident) resident.close();
  if (poster) poster.close();
  process.exit(status);
}

main().catch((err) => fail(err && err.stack ? err.stack : String(err)));
