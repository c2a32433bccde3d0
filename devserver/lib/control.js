'use strict';
// The control surface for tests, on the API host's ports (HTTP and HTTPS),
// plain JSON both ways (no envelope). Answers {"ok": true, ...} or, with
// HTTP 400/404/405/413, {"ok": false, "error": "..."}.
//
//   GET  /_control/health                 {"ok", "pid"}
//   POST /_control/fault     fault | [fault] | {"faults": [fault]}  -> {"ok", "faults": [stored]}
//   GET  /_control/faults                 {"ok", "faults": [remaining]}
//   POST /_control/reset  {"state"?}       faults and log emptied, settings restored; with
//                                         "state": true also the players, rooms and every
//                                         record the endpoints keep, back to the start
//   GET  /_control/log?since=N&kind=http|socket&namespace=NS&path=P  {"ok", "entries", "last"}
//   GET  /_control/settings, POST /_control/settings {"heartbeat_ms", "piece_size", "time_offset"}
//   GET  /_control/sockets                {"ok", "sockets": [...]}
//   GET  /_control/results                {"ok", "results": {avatar id: {"rank", "exp"}}}, what battle results granted
//   GET  /_control/grants                 {"ok", "grants": {avatar id: [{"source", "id", "reward"}]}}, what presents, missions, draws, exchanges and stone purchases granted, and the stones draws spent
//   GET  /_control/stones                 {"ok", "wallets": {avatar id: {"purchase_point", "give_point"}}, "receipts": {order id: {"avatar_id", "product_id", "add_point", ...}}}, the paid-stone ledger (a wallet once the avatar bought or spent)
//   GET  /_control/holdings?avatar_id=N  {"ok", "avatar_id", "avatar", "stones", "items", "equipment", "guardians",
//                                         "equipment_count", "guardian_count", "chat_stamps", "guild"}:
//                                         what the avatar holds right now, as a download would answer it
//                                         (built by the download endpoints themselves, so a grant booked
//                                         in a ledger alone does not show): "avatar" the user download's
//                                         avatar data (money, friend_pt, rank, exp, ...), "stones" the paid
//                                         and free stones together as the game shows them, "items" {item
//                                         id: row with "num"}, "equipment" and "guardians" {u_id: row with
//                                         "lv", ...} and their counts, "chat_stamps" the owned stamp ids of the
//                                         chat download, "guild" the guild world's record of the avatar
//                                         (guild_id, now_gc, ...); "guild_battle" the guild battle
//                                         download's standing (total_gp), "partner" and
//                                         "partner_battle" the partner downloads' (now_pc,
//                                         total_pp), "chips" {event id: chips} and "event_gacha"
//                                         the footer's event's chips, as the gacha download
//                                         answers them, "special_event" the running event as
//                                         its header counts it (point, norap, chip)
//   POST /_control/emit {"namespace", "event", "payload", "socket"?}  {"ok", "sent": [socket ids]}
//   POST /_control/disconnect {"namespace" | "*", "socket"?}  {"ok", "disconnected": [ids]}
//   POST /_control/shutdown               answers, then the server exits

const battleResult = require('./battleResult');
const guilds = require('./guilds');
const players = require('./players');
const { makeRequestContext } = require('./api');
const grants = require('./grants');
const stones = require('./stones');
const { FaultError } = require('./faults');
const { japanSeconds } = require('./raids');
const { BodyTooLarge, readBody, sendJson } = require('./httputil');

const SETTINGS = {
  heartbeat_ms: [0, 3600000],
  piece_size: [1, 1 << 24],
  time_offset: [-(2 ** 31), 2 ** 31 - 1],
};

class ControlError extends Error {
  constructor(message, status = 400) {
    super(message);
    this.status = status;
  }
}

function isObject(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

// One download's answer for the avatar, as its endpoint builds it; null
// when the endpoint refuses.
async function downloaded(app, player, avatarId, path, extra = {}) {
  const handler = app.endpoints.get(path);
  if (!handler) return null;
  const params = { own_id: String(player.own_id), avatar_id: avatarId, ...extra };
  const headers = { 'user-agent': player.user_agent === null || player.user_agent === undefined ? '' : player.user_agent };
  const answer = await handler(makeRequestContext(app, { path, query: {}, params, headers }));
  return answer && answer.code === app.codes.SUCCESS ? answer : null;
}

function keyedBy(rows, key) {
  const out = {};
  for (const row of Object.values(rows || {})) if (row && row[key] !== undefined) out[String(row[key])] = row;
  return out;
}

async function holdingsOf(app, avatarId) {
  const probe = makeRequestContext(app, { path: '', query: {}, params: {}, headers: {} });
  const player = players.ownerOf(probe, avatarId);
  if (!player) throw new ControlError(`no player holds avatar ${avatarId}`, 404);
  const user = await downloaded(app, player, avatarId, 'login/download_user.php');
  if (!user || !user.avatar_data) throw new ControlError(`the user download of avatar ${avatarId} failed`, 500);
  const item = await downloaded(app, player, avatarId, 'login/download_item.php');
  const equip = await downloaded(app, player, avatarId, 'login/download_equip.php');
  const guardian = await downloaded(app, player, avatarId, 'login/download_guardian.php');
  const chat = await downloaded(app, player, avatarId, 'login/download_chat.php');
  const avatar = user.avatar_data;
  const guildBattle = await downloaded(app, player, avatarId, 'guild/battle/download_battle.php');
  const partner = await downloaded(app, player, avatarId, 'partner/download_start.php');
  const partnerBattle = await downloaded(app, player, avatarId, 'partner/battle/download_battle.php');
  const event = await downloaded(app, player, avatarId, 'special_event/download_start.php');
  const gacha = await downloaded(app, player, avatarId, 'gacha/download_gacha_start.php', { chk: {} });
  const chips = (gacha && gacha.event_chip) || {};
  const footer = (gacha && gacha.gacha_footer_data) || {};
  return {
    avatar_id: avatarId,
    avatar,
    stones: (Number(avatar.purchase_point) || 0) + (Number(avatar.give_point) || 0),
    items: keyedBy(item && item.user_item, 'item_id'),
    equipment: keyedBy(equip && equip.user_equipment, 'u_id'),
    guardians: keyedBy(guardian && guardian.guardian_data, 'u_id'),
    equipment_count: Object.keys((equip && equip.user_equipment) || {}).length,
    guardian_count: Object.keys((guardian && guardian.guardian_data) || {}).length,
    chat_stamps: Object.values((chat && chat.all_chat_stamp) || {}).map((row) => Number(row.chat_stamp_id)),
    // The guild world's record: the guild download's "user_guild" stays the fixture's.
    guild: guilds.userGuild(probe, Number(avatarId)),
    // Only a guild's member has a battle standing.
    ...(guildBattle && guildBattle.user_guild_battle_data ? { guild_battle: guildBattle.user_guild_battle_data } : {}),
    ...(partner && partner.user_partner ? { partner: partner.user_partner } : {}),
    ...(partnerBattle && partnerBattle.partner_battle_data ? { partner_battle: partnerBattle.partner_battle_data } : {}),
    chips,
    // The chips of the event whose event gacha the footer offers.
    event_gacha: { special_event_id: Number(footer.special_event_id) || 0,
      chip: Number(chips[String(footer.special_event_id)]) || 0 },
    ...(event ? { special_event: runningEvent(event.special_event_data, chips, probe.now()) } : {}),
  };
}

// The running special event as its header counts it: the first kind (in the
// answer's order, as the client stores them) whose period or trade period holds now;
// its points (a raid's own points, the others' totals), its Norap and its
// chips. Only "running": 0 when none is.
function runningEvent(kinds, chips, now) {
  const open = (data) => {
    const start = japanSeconds(data.start_date);
    return start !== null && start <= now
      && [data.end_date, data.trade_end_date].some((end) => japanSeconds(end) !== null && now <= japanSeconds(end));
  };
  for (const key of Object.keys(kinds || {})) {
    const entry = kinds[key] || {};
    const data = entry.event_data || {};
    if (!open(data)) continue;
    const user = entry.user_special_event_data || {};
    const raid = key === 'raid_data';
    const id = Number(data.special_event_id) || 0;
    return {
      running: 1, kind: key, special_event_id: id, quest_kind: Number(data.quest_kind) || 0,
      point: Number(raid ? user.point : user.total_point) || 0,
      ...(raid ? { norap: Number(user.norap) || 0 } : {}),
      chip: Number(chips[String(id)]) || 0,
    };
  }
  return { running: 0 };
}

function createControlHandler(app) {
  async function body(req) {
    let bytes;
    try {
      bytes = await readBody(req, Math.min(app.options['max-body'], 1024 * 1024));
    } catch (err) {
      if (err instanceof BodyTooLarge) throw new ControlError('body too large', 413);
      throw err;
    }
    if (bytes.length === 0) return {};
    try {
      return JSON.parse(bytes.toString('utf8'));
    } catch {
      throw new ControlError('the body is not JSON');
    }
  }

  const routes = {
    'GET health': () => ({ pid: process.pid }),

    'POST fault': (b) => {
      let list;
      if (Array.isArray(b)) list = b;
      else if (isObject(b) && Array.isArray(b.faults)) list = b.faults;
      else list = [b];
      if (list.length === 0 || list.length > 1000) throw new ControlError('give one to 1000 faults');
      // Check all before adding any.
      const probe = new (app.faults.constructor)(app.namespaces);
      for (const desc of list) probe.add(desc);
      return { faults: list.map((desc) => app.faults.add(desc)) };
    },

    'GET faults': () => ({ faults: app.faults.snapshot() }),

    'POST reset': (b) => {
      const state = b && typeof b === 'object' ? b.state : undefined;
      if (state !== undefined && typeof state !== 'boolean') throw new ControlError('"state" must be true or false');
      app.faults.clear();
      app.log.clear();
      Object.assign(app.settings, app.initialSettings);
      // Each keeper of state builds its part again from the fixtures on first use.
      if (state) for (const key of Object.keys(app.state)) delete app.state[key];
      return { settings: { ...app.settings } };
    },

    'GET log': (b, url) => {
      const q = url.searchParams;
      const since = q.has('since') ? Number(q.get('since')) : 0;
      if (!Number.isInteger(since) || since < 0) throw new ControlError('"since" must be a sequence number');
      const entries = app.log.query({
        since,
        kind: q.get('kind') || undefined,
        namespace: q.get('namespace') || undefined,
        path: q.get('path') || undefined,
      });
      return { entries, last: app.log.seq };
    },

    'GET settings': () => ({ settings: { ...app.settings } }),

    'POST settings': (b) => {
      if (!isObject(b)) throw new ControlError('settings must be an object');
      for (const [key, value] of Object.entries(b)) {
        const range = SETTINGS[key];
        if (!range) throw new ControlError(`unknown setting ${JSON.stringify(key)}`);
        if (!Number.isInteger(value) || value < range[0] || value > range[1]) {
          throw new ControlError(`${key} must be an integer from ${range[0]} to ${range[1]}`);
        }
      }
      Object.assign(app.settings, b);
      return { settings: { ...app.settings } };
    },

    'GET sockets': () => ({ sockets: app.realtime.describe() }),

    'GET results': () => ({ results: battleResult.standings(app.state) }),
    'GET grants': () => ({ grants: grants.all(app.state) }),
    'GET stones': () => {
      const ledger = stones.ledger(app.state);
      return { wallets: Object.fromEntries(ledger.wallets), receipts: Object.fromEntries(ledger.receipts) };
    },

    'GET holdings': (b, url) => {
      const id = url.searchParams.get('avatar_id');
      if (!id || !/^[1-9][0-9]{0,15}$/.test(id)) throw new ControlError('"avatar_id" must be an avatar id');
      return holdingsOf(app, id);
    },

    'POST emit': (b) => {
      if (!isObject(b)) throw new ControlError('emit needs an object');
      let ns = b.namespace;
      if (typeof ns === 'string' && ns.startsWith('/')) ns = ns.slice(1);
      if (!app.namespaces.includes(ns)) throw new ControlError(`unknown namespace ${JSON.stringify(b.namespace)}`);
      if (typeof b.event !== 'string' || b.event === '') throw new ControlError('"event" must be a non-empty text');
      const payload = b.payload === undefined ? {} : b.payload;
      if (!isObject(payload)) throw new ControlError('"payload" must be an object');
      if (b.socket !== undefined && typeof b.socket !== 'string') throw new ControlError('"socket" must be a text');
      return { sent: app.realtime.emit(ns, b.event, payload, b.socket) };
    },

    'POST disconnect': (b) => {
      if (!isObject(b)) throw new ControlError('disconnect needs an object');
      let ns = b.namespace === undefined ? '*' : b.namespace;
      if (typeof ns === 'string' && ns.startsWith('/')) ns = ns.slice(1);
      if (ns !== '*' && !app.namespaces.includes(ns)) throw new ControlError(`unknown namespace ${JSON.stringify(b.namespace)}`);
      return { disconnected: app.realtime.disconnect(ns, b.socket) };
    },

    'POST shutdown': () => {
      setTimeout(() => app.shutdown('control'), 20);
      return {};
    },
  };

  return async function handleControl(req, res, url) {
    const name = url.pathname.replace(/^\/_control\/?/, '');
    const route = routes[`${req.method} ${name}`];
    try {
      if (!route) {
        const known = Object.keys(routes).some((k) => k.endsWith(` ${name}`));
        throw new ControlError(known ? 'method not allowed' : `unknown control ${JSON.stringify(name)}`, known ? 405 : 404);
      }
      const b = req.method === 'POST' ? await body(req) : {};
      const result = await route(b, url);
      sendJson(res, 200, { ok: true, ...result });
    } catch (err) {
      if (err instanceof ControlError || err instanceof FaultError) {
        sendJson(res, err.status || 400, { ok: false, error: err.message });
      } else {
        process.stderr.write(`devserver: control ${name} failed: ${err && err.stack ? err.stack : err}\n`);
        sendJson(res, 500, { ok: false, error: String(err && err.message ? err.message : err) });
      }
    }
  };
}

module.exports = { createControlHandler };
