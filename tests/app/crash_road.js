'use strict';
// The host killed where a phone's system may kill it, then started again on
// the same folder, every record sync slowed to 150 ms as on a phone's flash
// (tools/with-devserver.sh runs this script):
//
//   node crash_road.js --host=VELMORA_HOST --work=DIR [--moments=NAME,...] [--window]
//
// Each moment is one of the client's crash points (engine/CrashPoint.h),
// armed for the first run only:
//   registration        a fresh device, killed once the own id the server
//                       made is staged and its sync waits ("ids-staged");
//   purchase-posting    the known player buys 5 stones, killed with the
//                       receipt kept and not yet posted;
//   purchase-answered   the same, killed once the server answered for the
//                       receipt and before the client forgot it;
//   record-renaming:N   the known player's login and purchase, killed at the
//                       Nth record whose sync is done and rename is not;
//   present-accept:MS   the known player accepts its newest present, killed
//                       MS milliseconds after the tap (the request on its
//                       way, answered or taken in);
//   download:N          the known player's first login, killed once the
//                       Nth file of its resource download is taken in
//                       ("resource-taken");
//   unpacking:N         the same, killed after the Nth file unpacked of a
//                       pack ("pack-unpacking");
//   avatar-switch       the player of two avatars, logged in once, switches
//                       to the second from the title's support menu, killed
//                       once its ids are staged ("ids-staged"); the restart
//                       logs in as the second avatar;
//   equip-change        the known player, logged in once, changes a sub
//                       weapon in a quest's room, killed once the change
//                       is answered and its worn set written, the avatar's
//                       record not ("equip-writing:2"); the killed run's
//                       record, the server's worn set and the restart's
//                       record each hold the set before or after the
//                       change, never a mix, the last two the same;
//   battle-download:N   the known player, logged in once, starts a quest
//                       battle, killed once the Nth file of the battle's
//                       download is taken in ("resource-taken"); the
//                       restart's battle draws every file it needs;
//   transfer            a fresh device takes over another player's account
//                       from the title's support menu, killed once the
//                       account's ids are staged ("ids-staged"); the
//                       restart logs in as the account the server bound to
//                       the device.
// After each restart: the same player logs in (no second registration; the
// known player reaches the lobby, a downloaded pack whole: its marker in
// place, no archive or half-unpacked folder left, no missing resource), the server granted each receipt once
// (none for a purchase the store never completed) and each present once
// however often the restart asks, the restart's login
// answer holds the stones granted, no receipt is kept and no temporary file
// of the writers or the downloader is left in the folder.
//
// The host's output goes to standard output under "[NAME] "; this script's
// own lines start with "[crash] ". A failure goes to standard error with its
// reason and ends the run with status 1.

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const {
  PUSHED, RoadHost, SCENE, TOP, controlRequest, gatherRequests, makeFail, parseOptions, realSleep, seed, serverInfo,
  step,
} = require('./road_host');

const fail = makeFail('crash_road.js');

const KNOWN = { ownId: '1001', avatarId: '2001' };
const TWO_AVATARS = { ownId: '1002', first: '2002', second: '2003' };
const TAKEN_OVER = { ownId: '1003', avatarId: '3003', pass: 'velmora3' };
const SYNC_DELAY_MS = '150';
const PACK_STONES = 5;

const TITLE_TAP = '@TitleScene/TitleScene';
const TITLE_SUPPORT = '@TitleScene/title_support_menu';
const SWITCH_YES = '@SupportMenuAvatarChangeCheckPopup/yButton/yButton';
const NEWS_CLOSE = '"閉じる"';
const STATUS_STONES = '@LobbyScene/lobby_stone_plus';
const PACK_120 = '@PointBuyListScene/listFrame/MyTableViewLayer[0]/TableView[0]/Node[0]/TableViewCell[1]/Node[0]/Node[0]/plate';
const WARNING_YES = '@PointBuyWarningPopup/yButton/yButton';
const LOBBY_PRESENTS = '@LobbyScene/LobbyScene/lobby_present';
const PRESENT_ACCEPT = '@PresentScene/PresentScene[1]/TableView[3]/Node[0]/TableViewCell[0]/ViewPresentEx';

const LOBBY = TOP('LobbyScene');

const FOOTER_QUEST = '@LobbyScene/footer_quest';
const STAGE_MAP = '@MyScene/quest_chapter';
const FIRST_QUEST = '@MyScene/QuestSelectScene[1]/TableView[2]/Node[0]/TableViewCell[0]/Menu[0]/itemSprite';
const WEAPON_SLOT_2 = '@EquipChangeScene/equip_slot_4';
const STEEL_SWORD = '"160"';
const CHANGE_YES = '@EquipChangePopupScene/yButton/yButton';
const MIGRATION_FORM = '@MigrationScene/MigrationScene[1]/PopupBase[3]/TitlePopupBranch/base_popup';
const MIGRATION_ID = `${MIGRATION_FORM}/EditBox[10]`;
const MIGRATION_PASS = `${MIGRATION_FORM}/EditBox[12]`;
const MIGRATION_DECIDE = `${MIGRATION_FORM}/yButton`;
const MIGRATION_YES = '@MyScene/yButton/yButton';

function say(line) {
  process.stdout.write(`[crash] ${line}\n`);
}

// A host on the folder of `name`, with the crash point armed or not.
function startHost(options, name, point, own = {}) {
  const saved = { point: process.env.VELMORA_CRASH_POINT, delay: process.env.VELMORA_SYNC_DELAY_MS };
  process.env.VELMORA_SYNC_DELAY_MS = SYNC_DELAY_MS;
  if (point) process.env.VELMORA_CRASH_POINT = point;
  else delete process.env.VELMORA_CRASH_POINT;
  const host = new RoadHost(name, { ...options, fail }, ['--fast'], own);
  for (const [key, value] of [['VELMORA_CRASH_POINT', saved.point], ['VELMORA_SYNC_DELAY_MS', saved.delay]]) {
    if (value === undefined) delete process.env[key];
    else process.env[key] = value;
  }
  // A run killed on purpose may leave half a line on standard error; kept
  // to tell why, should it end by itself.
  host.expectKill = Boolean(point);
  host.errors = '';
  if (host.expectKill) host.child.stderr.on('data', (chunk) => { host.errors += chunk.toString('utf8'); });
  return host;
}

// A run that never reaches its point is stopped and fails: the work the
// point sits in was skipped.
async function killedAt(host, point, withinMs = 30000) {
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(() => resolve(null), withinMs); });
  const ended = await Promise.race([host.exited, late]);
  clearTimeout(timer);
  if (!ended) {
    host.child.kill('SIGKILL');
    await host.exited;
    fail(`${host.name} never reached ${point} within ${withinMs / 1000} s of its last tap`);
  }
  const { signal } = ended;
  if (signal !== 'SIGKILL') {
    fail(`${host.name} ended by ${signal || 'itself'}, not at ${point}${host.errors ? `: ${host.errors.trim()}` : ''}`);
  }
  say(`${host.name} killed at ${point}`);
}

// The writers' and the downloader's temporary files, and kept receipts.
function leftovers(dir) {
  const found = [];
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const full = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (/\.(part|staged)-\d+-\d+/.test(entry.name) || entry.name.endsWith('.receipt')) found.push(full);
    }
  };
  if (fs.existsSync(dir)) walk(dir);
  return found;
}

async function granted(info, source) {
  const ledger = (await controlRequest(info, 'GET', 'grants')).grants[KNOWN.avatarId] || [];
  return ledger.filter((entry) => entry.source === source);
}

const settlements = (info) => granted(info, 'settlement');

async function toLobby(host) {
  await step(host, SCENE('TitleScene'), 'the title', [[3, TITLE_TAP]]);
  await step(host, /push MyScene#\d+ over MyScene#\d+ "LobbyScene"/, 'the news', [[4, NEWS_CLOSE]]);
  await host.waitFor(LOBBY, 'the lobby');
}

async function buyStones(host) {
  await step(host, null, '', [[2, STATUS_STONES]]);
  await step(host, PUSHED('PointBuyListScene'), 'the purchase list', [[2, PACK_120]]);
  await step(host, PUSHED('PointBuyWarningPopup'), 'the warning', [[1.5, WARNING_YES]]);
  await step(host, PUSHED('PointBuyListConnectScene'), 'the purchase run', [[3, 'store complete']]);
}

async function registration(options, info, gathered, name) {
  const point = 'ids-staged:1';
  fs.rmSync(path.join(options.work, name), { recursive: true, force: true });
  const first = startHost(options, name, point);
  await step(first, SCENE('TitleScene'), 'the title', [[3, TITLE_TAP]]);
  await killedAt(first, point);
  const again = startHost(options, name, null);
  await step(again, SCENE('TitleScene'), 'the title again', [[3, TITLE_TAP]]);
  await again.waitFor(SCENE('TutorialRuleScene'), 'the tutorial\'s terms');
  // Its picture once the terms stand, not in their fade.
  await realSleep(1500);
  await again.stop();
  again.checkPictures(say);
  await gathered.caughtUp();
  const made = gathered.entries.filter((e) => e.path === 'regist/regist_user.php' && e.status === 200
    && e.answer && e.answer.code === info.codes.success);
  if (made.length !== 1) fail(`${name}: the server made ${made.length} accounts, not 1`);
  const record = fs.readFileSync(path.join(options.work, name, 'UserDefault.xml'), 'utf8');
  const own = /<key>ownId<\/key>\s*<integer>(\d+)<\/integer>/.exec(record);
  if (!own || own[1] !== String(made[0].answer.own_id)) {
    fail(`${name}: the device knows own id ${own && own[1]}, the server made ${made[0].answer.own_id}`);
  }
  say(`${name}: one account (${own[1]}), and the restart goes on as it`);
}

// completes: whether the store's purchase was complete when the kill came
// (null: a kill anywhere on the road, maybe before the purchase).
async function purchase(options, info, gathered, name, point, completes) {
  seed(path.join(options.work, name), 'known_player');
  const before = (await settlements(info)).length;
  if (completes === null) {
    const ended = new Error('ended');
    const first = startHost(options, name, point, { fail: () => { throw ended; } });
    try {
      await toLobby(first);
      await buyStones(first);
      await first.waitFor(/never comes/, 'the kill', 20000);
    } catch (err) {
      if (err !== ended) throw err;
    }
    if (first.ended) {
      await killedAt(first, point);
    } else {
      say(`${name}: the road made fewer records than ${point} counts; stopped`);
      await first.stop();
    }
  } else {
    const first = startHost(options, name, point);
    await toLobby(first);
    await buyStones(first);
    await killedAt(first, point);
  }
  const again = startHost(options, name, null);
  await toLobby(again);
  await again.stop();
  again.checkPictures(say);
  await gathered.caughtUp();
  const granted = (await settlements(info)).slice(before);
  const wanted = completes === null ? [0, 1] : [completes ? 1 : 0];
  if (!wanted.includes(granted.length) || granted.some((e) => e.reward.purchase_point !== PACK_STONES)) {
    fail(`${name}: the server granted ${JSON.stringify(granted)}, not ${wanted.join(' or ')} pack of ${PACK_STONES}`);
  }
  const logins = gathered.taken('login/download_user.php', KNOWN.avatarId);
  const shown = logins[logins.length - 1].answer.avatar_data;
  say(`${name}: ${granted.length} grant; the restart's login holds ${shown.purchase_point} bought stones`);
  return Number(shown.purchase_point);
}

async function presentAccept(options, info, gathered, name, delayMs) {
  seed(path.join(options.work, name), 'known_player');
  const first = startHost(options, name, null);
  first.expectKill = true;
  await toLobby(first);
  await step(first, null, '', [[2, LOBBY_PRESENTS]]);
  await first.waitFor(SCENE('PresentScene'), 'the present box');
  first.tap(PRESENT_ACCEPT, 2);
  await first.waitFor(new RegExp(`live line \\d+: 2 tap ${PRESENT_ACCEPT.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}`), 'the accept');
  await realSleep(delayMs);
  first.child.kill('SIGKILL');
  await killedAt(first, `${delayMs} ms after the accept`);
  const again = startHost(options, name, null);
  await toLobby(again);
  await again.stop();
  again.checkPictures(say);
  const presents = (await controlRequest(info, 'GET', 'grants')).grants[KNOWN.avatarId] || [];
  const twice = Object.entries(presents.filter((e) => e.source.startsWith('present/'))
    .reduce((counts, e) => ({ ...counts, [`${e.source} ${e.id}`]: (counts[`${e.source} ${e.id}`] || 0) + 1 }), {}))
    .filter(([, count]) => count > 1);
  if (twice.length) fail(`${name}: presents granted twice: ${twice.map(([key]) => key).join(', ')}`);
  say(`${name}: ${presents.filter((e) => e.source.startsWith('present/')).length} presents granted, none twice`);
}

// Packs left unfinished: an archive at its own path (never empty, unlike a
// marker) or a folder an unpacking was filling.
function unfinishedPacks(dir) {
  const found = [];
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const full = path.join(folder, entry.name);
      if (entry.isDirectory()) {
        if (/^\..*\.(unpacking|replaced)$/.test(entry.name)) found.push(full);
        else walk(full);
      } else if (entry.name.endsWith('.zip') && fs.statSync(full).size > 0) {
        found.push(full);
      }
    }
  };
  if (fs.existsSync(dir)) walk(dir);
  return found;
}

// The known player's first login killed inside its resource download; the
// restart reaches the lobby with every pack whole (a missing resource fails
// the host).
async function download(options, info, gathered, name, point) {
  const dir = path.join(options.work, name);
  seed(dir, 'known_player');
  // The killed run's waits end with the kill; what it missed is the restart's to mend.
  const ended = new Error('ended');
  const first = startHost(options, name, point, {
    fail: (why) => {
      if (/missed the resource/.test(why)) say(`${name}: the killed run: ${why}`);
      else throw ended;
    },
  });
  try {
    await toLobby(first);
    await first.waitFor(/never comes/, 'the kill', 5000);
  } catch (err) {
    if (err !== ended) throw err;
  }
  if (!first.ended) fail(`${name}: the login's download never reached ${point}`);
  await killedAt(first, point);
  await restartWhole(options, name);
  say(`${name}: the restart's download left every pack whole`);
}

// The restart after a kill reaches the lobby and draws its thumbnails from
// the packs (a missing resource fails the host); it must leave every pack
// whole, the avatar thumbnails' pack in place.
async function restartWhole(options, name) {
  const dir = path.join(options.work, name);
  const again = startHost(options, name, null);
  await toLobby(again);
  await realSleep(1500);
  await again.stop();
  again.checkPictures(say);
  const left = unfinishedPacks(dir);
  if (left.length) fail(`${name}: unfinished packs after the restart: ${left.join(', ')}`);
  const marker = path.join(dir, 'Avatar/AvatarThum/AvatarThum.zip');
  if (!fs.existsSync(marker)) fail(`${name}: the avatar thumbnails' pack is not in place after the restart`);
}

// The support menu's avatar switch killed with the new ids staged: the
// restart's login runs as the avatar the server now holds as main.
async function avatarSwitch(options, info, gathered, name) {
  const point = 'ids-staged:1';
  const dir = path.join(options.work, name);
  seed(dir, 'two_avatar_player');
  const once = startHost(options, name, null);
  await toLobby(once);
  await once.stop();
  const first = startHost(options, name, point);
  await step(first, SCENE('TitleScene'), 'the title', [[3, TITLE_SUPPORT]]);
  await step(first, PUSHED('SupportMenuScene'), 'the support menu', [[2, '"アバター切替"']]);
  await step(first, PUSHED('SupportMenuAvatarChangePopup'), 'the avatar list', [[2, '"Rank3"']]);
  await step(first, PUSHED('SupportMenuAvatarChangeCheckPopup'), 'the confirmation', [[1.5, SWITCH_YES]]);
  await killedAt(first, point);
  await restartWhole(options, name);
  await gathered.caughtUp();
  const logins = gathered.entries.filter((e) => e.path === 'login/download_user.php' && e.params && e.status === 200);
  const last = logins.length ? String(logins[logins.length - 1].params.avatar_id) : 'none';
  if (last !== TWO_AVATARS.second) fail(`${name}: the restart logged in as avatar ${last}, not ${TWO_AVATARS.second}`);
  say(`${name}: the restart logs in as the second avatar, every pack whole`);
}

// The known player logged in once on the folder, so that the armed run's
// own login downloads nothing and its crash point counts the moment's work.
async function loggedInOnce(options, name) {
  seed(path.join(options.work, name), 'known_player');
  const once = startHost(options, name, null);
  await toLobby(once);
  await once.stop();
}

// From the lobby to the first quest's waiting room; a device that was there
// before comes back to the area it left.
async function toQuestRoom(host, been = false) {
  const map = been ? [] : [[2, STAGE_MAP], [2, '"第1章"'],
    // point: the area map takes a flick by where it falls
    [2, 'drag 200 300 280 300 0.3']];
  await step(host, null, '', [[2, FOOTER_QUEST], ...map, [2, '"はじまりの草原"'], [1.5, FIRST_QUEST]]);
  await host.waitFor(/QuestStartingWait/, 'the waiting room');
}

// A worn set as one comparable line: "kind/slot:uid" of every slot, sorted.
function wornLine(rows) {
  return rows.map((r) => `${r.equip_kind}/${r.slot_id}:${r.equip_u_id}`).sort().join(' ');
}

// The worn set of an answer's "avatar_equip_data".
function wornAnswered(entry) {
  const data = entry && entry.answer && entry.answer.avatar_equip_data;
  if (!data || typeof data !== 'object') fail(`no worn set in the answer to ${entry && entry.path}`);
  return wornLine(Object.values(data));
}

// A record as the next start reads it: a killed run's newest staged write
// ("<file>.staged-<pid>-<n>-<size>-<crc32 hex>") whose size and checksum
// hold is put in place of the file, as RecordFileWriter::recover does.
function recordAsRead(file) {
  const staged = fs.readdirSync(path.dirname(file))
    .map((entry) => ({ entry, parts: /^(.*)\.staged-(\d+)-(\d+)-(\d+)-([0-9a-f]+)$/.exec(entry) }))
    .filter(({ parts }) => parts && parts[1] === path.basename(file))
    .map(({ entry, parts }) => {
      const full = path.join(path.dirname(file), entry);
      return { full, order: Number(parts[3]), size: Number(parts[4]), crc: parseInt(parts[5], 16), at: fs.statSync(full).mtimeMs };
    })
    .sort((a, b) => b.at - a.at || b.order - a.order);
  for (const write of staged) {
    const bytes = fs.readFileSync(write.full);
    if (bytes.length === write.size && zlib.crc32(bytes) === write.crc) return bytes.toString('utf8');
  }
  if (!fs.existsSync(file)) fail(`no record ${file}`);
  return fs.readFileSync(file, 'utf8');
}

// The worn set the avatar's record holds, as the client reads it.
function wornInRecord(dir, avatarId) {
  const rows = [];
  const text = recordAsRead(path.join(dir, 'sysFiles', `AEDa${avatarId}.plist`));
  for (const [, body] of text.matchAll(/<key>\d+<\/key>\s*<dict>([\s\S]*?)<\/dict>/g)) {
    const row = {};
    for (const [, key, value] of body.matchAll(/<key>(\w+)<\/key>\s*<integer>(-?\d+)<\/integer>/g)) row[key] = value;
    rows.push(row);
  }
  return wornLine(rows);
}

// The equipment change killed inside the writes of its answer, with the
// worn set written and the avatar's record not yet: the device's record
// holds the set before or after the change, never a mix, and so do the
// server and the restart, which holds what the server holds.
async function equipChange(options, info, gathered, name) {
  const point = 'equip-writing:2';
  const dir = path.join(options.work, name);
  await loggedInOnce(options, name);
  // The server's worn set comes with the login's equipment download.
  const wornLogins = () => gathered.taken('login/download_equip.php', KNOWN.avatarId);
  await gathered.caughtUp();
  const before = wornLogins();
  if (!before.length) fail(`${name}: the first login fetched no worn set`);
  const old = wornAnswered(before[before.length - 1]);
  const first = startHost(options, name, point);
  await toLobby(first);
  await toQuestRoom(first);
  await step(first, null, '', [[3, '"装備変更"']]);
  await step(first, PUSHED('EquipChangeScene'), 'the equipment change', [[2, WEAPON_SLOT_2], [2, STEEL_SWORD]]);
  await step(first, PUSHED('EquipChangePopupScene'), 'the change\'s confirmation', [[1.5, CHANGE_YES]]);
  await killedAt(first, point);
  await gathered.caughtUp();
  const change = gathered.taken('equip/change_equip_update.php', KNOWN.avatarId);
  if (change.length !== 1) fail(`${name}: ${change.length} equipment changes answered, not 1`);
  const changed = wornAnswered(change[0]);
  if (changed === old) fail(`${name}: the change left the worn set as it was (${old})`);
  const sets = { old, new: changed };
  const which = (line) => Object.keys(sets).find((key) => sets[key] === line);
  const killed = wornInRecord(dir, KNOWN.avatarId);
  if (!which(killed)) fail(`${name}: the killed run's record holds ${killed}, neither the old set ${old} nor the new ${changed}`);
  const seen = wornLogins().length;
  const again = startHost(options, name, null);
  await toLobby(again);
  await again.stop();
  again.checkPictures(say);
  await gathered.caughtUp();
  const restart = wornLogins().slice(seen);
  if (!restart.length) fail(`${name}: the restart fetched no worn set`);
  const held = wornAnswered(restart[restart.length - 1]);
  if (!which(held)) fail(`${name}: the server holds the worn set ${held}, neither the old ${old} nor the new ${changed}`);
  const device = wornInRecord(dir, KNOWN.avatarId);
  if (device !== held) fail(`${name}: the restart's record holds ${device}, the server ${held}`);
  say(`${name}: the killed run's record held the ${which(killed)} set; the server and the restart hold the ${which(held)} one`);
}

// A quest battle's download killed after its Nth file: the restart's battle
// fetches what the killed run had not and draws every file.
async function battleDownload(options, info, gathered, name, point) {
  const dir = path.join(options.work, name);
  await loggedInOnce(options, name);
  const first = startHost(options, name, point);
  await toLobby(first);
  await toQuestRoom(first);
  await step(first, null, '', [[3, '"戦闘開始"']]);
  await killedAt(first, point);
  const again = startHost(options, name, null);
  await toLobby(again);
  await toQuestRoom(again, true);
  await step(again, null, '', [[3, '"戦闘開始"']]);
  await again.waitFor(SCENE('BattleScene'), 'the battle scene');
  await realSleep(1500);
  await again.stop();
  again.checkPictures(say);
  const left = unfinishedPacks(dir);
  if (left.length) fail(`${name}: unfinished packs after the restart: ${left.join(', ')}`);
  say(`${name}: the restart's battle drew every file of its download`);
}

// A fresh device takes over another player's account, killed with the ids
// staged: the restart logs in as that account, which the server bound to
// the device.
async function transfer(options, info, gathered, name) {
  const point = 'ids-staged:1';
  const dir = path.join(options.work, name);
  fs.rmSync(dir, { recursive: true, force: true });
  const first = startHost(options, name, point);
  await step(first, SCENE('TitleScene'), 'the title', [[3, TITLE_SUPPORT]]);
  await step(first, PUSHED('SupportMenuScene'), 'the support menu', [[2, '"データ引継ぎ"']]);
  await step(first, PUSHED('MigrationScene'), 'the transfer', [[1.5, MIGRATION_ID], [0.5, `text ${TAKEN_OVER.ownId}\\n`],
    [1, MIGRATION_PASS], [0.5, `text ${TAKEN_OVER.pass}\\n`], [1, MIGRATION_DECIDE], [3, MIGRATION_YES]]);
  await killedAt(first, point);
  await restartWhole(options, name);
  await gathered.caughtUp();
  const bound = gathered.entries.filter((e) => e.path === 'migration/set_migration.php' && e.status === 200
    && e.answer && e.answer.code === info.codes.success);
  if (bound.length !== 1) fail(`${name}: the server bound ${bound.length} transfers, not 1`);
  const agent = bound[0].params.user_agent;
  const logins = gathered.entries.filter((e) => e.path === 'login/download_user.php' && e.params && e.status === 200);
  const last = logins[logins.length - 1];
  if (!last || String(last.params.avatar_id) !== TAKEN_OVER.avatarId
    || !last.answer || last.answer.code !== info.codes.success) {
    fail(`${name}: the restart logged in as avatar ${last && last.params.avatar_id}, not ${TAKEN_OVER.avatarId}`);
  }
  const record = fs.readFileSync(path.join(dir, 'UserDefault.xml'), 'utf8');
  const own = /<key>ownId<\/key>\s*<integer>(\d+)<\/integer>/.exec(record);
  const kept = /<key>userAgent<\/key>\s*<string>([^<]*)<\/string>/.exec(record);
  if (!own || own[1] !== TAKEN_OVER.ownId) fail(`${name}: the device holds own id ${own && own[1]}, not ${TAKEN_OVER.ownId}`);
  if (kept && kept[1] !== agent) fail(`${name}: the device's user agent ${kept[1]} is not the one the server bound (${agent})`);
  say(`${name}: the restart logs in as the account the server bound (${TAKEN_OVER.ownId}), every pack whole`);
}

const MOMENTS = {
  'avatar-switch': (o, i, g) => avatarSwitch(o, i, g, 'avatar-switch'),
  'equip-change': (o, i, g) => equipChange(o, i, g, 'equip-change'),
  transfer: (o, i, g) => transfer(o, i, g, 'transfer'),
  registration: (o, i, g) => registration(o, i, g, 'registration'),
  'purchase-posting': (o, i, g) => purchase(o, i, g, 'purchase-posting', 'settlement-posting', true),
  'purchase-answered': (o, i, g) => purchase(o, i, g, 'purchase-answered', 'settlement-answered', true),
};

async function main() {
  const options = parseOptions(process.argv.slice(2), ['host', 'work', 'moments'], fail);
  const info = serverInfo(fail);
  fs.mkdirSync(options.work, { recursive: true });
  const names = (options.moments || Object.keys(MOMENTS).join(',')).split(',');
  const gathered = gatherRequests(info, options.work, fail);
  let bought = null;
  for (const name of names) {
    const renaming = /^record-renaming:(\d+)$/.exec(name);
    const accept = /^present-accept:(\d+)$/.exec(name);
    const fetching = /^(download|unpacking):(\d+)$/.exec(name);
    const battle = /^battle-download:(\d+)$/.exec(name);
    const folder = renaming ? `renaming-${renaming[1]}` : accept ? `present-${accept[1]}`
      : fetching ? `${fetching[1]}-${fetching[2]}` : battle ? `battle-download-${battle[1]}` : name;
    let run = MOMENTS[name];
    if (renaming) run = (o, i, g) => purchase(o, i, g, folder, name, null);
    if (accept) run = (o, i, g) => presentAccept(o, i, g, folder, Number(accept[1]));
    if (fetching) {
      const point = `${fetching[1] === 'download' ? 'resource-taken' : 'pack-unpacking'}:${fetching[2]}`;
      run = (o, i, g) => download(o, i, g, folder, point);
    }
    if (battle) run = (o, i, g) => battleDownload(o, i, g, folder, `resource-taken:${battle[1]}`);
    if (!run) fail(`no moment ${name}`);
    say(`moment ${name}`);
    const stones = await run(options, info, gathered, name);
    // The server's stones only grow by the packs it granted.
    if (typeof stones === 'number') {
      if (bought !== null && stones < bought) fail(`${name}: the stones went down from ${bought} to ${stones}`);
      bought = stones;
    }
    const left = leftovers(path.join(options.work, folder));
    if (left.length) fail(`${name}: left behind ${left.join(', ')}`);
  }
  gathered.stopped = true;
  await gathered.done;
  say(`${names.length} moments: the same players, each receipt granted once, nothing left behind`);
}

main().catch((err) => fail(err && err.stack ? err.stack : String(err)));
