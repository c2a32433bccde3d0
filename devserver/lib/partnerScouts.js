'use strict';
// The guardian scout of each pair (fixtures/partner/scout.json): the area,
// both members' investments towards the goal, the guardians each placed,
// and per avatar the finished scouts not yet viewed. When the investments
// reach the goal the scout departs: each member's partner box gets the
// rewards (the ledger and the holdings of lib/holdings.js), the partner gets
// a log to view, the investor sees his at once, and the next scout starts
// with the same guardians.
//
// An investment carries "investment_before", the investor's own investment
// as his client knew it: the same request again after a lost answer (its
// key unchanged, the investment already made) is answered as it was and
// spends nothing (after a departure, an equal investment into the untouched
// next scout reads as that resend too). "log_num" below the avatar's
// unviewed count means the partner's investment departed the scout first:
// PARTNER_INVESTMENT.

const players = require('./players');
const partners = require('./partners');
const holdings = require('./holdings');
const guardianCare = require('./guardianCare');

const isDecimal = (v) => typeof v === 'string' && /^\d{1,10}$/.test(v);

function fixture(req) { return req.fixtures.json('partner/scout.json'); }

function scouts(req) {
  if (!req.state.partnerScouts) req.state.partnerScouts = { pairs: new Map(), logs: new Map(), last: new Map() };
  return req.state.partnerScouts;
}

// An avatar's guardian rows by u_id, as the login download gives them.
function rowsOf(req, ownId, avatarId) {
  const download = players.world(req).downloads['login/download_guardian.php'] || {};
  const rows = players.fill(download, { own_id: ownId }, String(avatarId)).guardian_data || {};
  return new Map(Object.values(rows).map((row) => [Number(row.u_id), row]));
}

function scoutOf(req, w, pairId) {
  const all = scouts(req).pairs;
  if (!all.has(pairId)) {
    const f = fixture(req);
    const pair = w.pairs.get(String(pairId));
    const slots = {};
    for (const id of [pair.request, pair.invite]) {
      const first = [...rowsOf(req, partners.playerOf(w, id).own_id, id).keys()][0] || 0;
      slots[id] = Array.from({ length: f.slot_count }, (_, at) => (at === 0 ? first : 0));
    }
    all.set(pairId, { serial: 0, area: 0, invest: { [pair.request]: 0, [pair.invite]: 0 }, slots });
  }
  return all.get(pairId);
}

const areaOf = (req, scout) => { const { areas } = fixture(req); return areas[scout.serial % areas.length]; };

function sideRows(req, w, avatarId, uids) {
  const rows = rowsOf(req, partners.playerOf(w, avatarId).own_id, avatarId);
  const keyed = {};
  uids.forEach((uid, at) => { keyed[String(at)] = uid && rows.has(uid) ? { ...rows.get(uid), scout_flg: 1 } : { u_id: 0, guardian_id: 0 }; });
  return keyed;
}

function guardianData(req, w, pair, scout) {
  const req0 = partners.playerOf(w, pair.request);
  const inv0 = partners.playerOf(w, pair.invite);
  return {
    request_own_id: req0.own_id, request_avatar_id: Number(pair.request),
    request_guardian_data: sideRows(req, w, pair.request, scout.slots[pair.request]),
    invite_own_id: inv0.own_id, invite_avatar_id: Number(pair.invite),
    invite_guardian_data: sideRows(req, w, pair.invite, scout.slots[pair.invite]),
  };
}

function scoutData(req, pair, scout) {
  return {
    area_id: areaOf(req, scout), request_investment: scout.invest[pair.request],
    invite_investment: scout.invest[pair.invite], investment_max: fixture(req).investment_max,
  };
}

function judge(req, pair, scout) {
  const total = scout.invest[pair.request] + scout.invest[pair.invite];
  return {
    area_id: areaOf(req, scout), riddle_rate: fixture(req).riddle_rate,
    scout_rate: Math.floor((total * 100) / fixture(req).investment_max),
    cooperation_flg: scout.invest[pair.request] > 0 && scout.invest[pair.invite] > 0 ? 1 : 0,
  };
}

const logsOf = (req, avatarId) => {
  const all = scouts(req).logs;
  if (!all.has(avatarId)) all.set(avatarId, []);
  return all.get(avatarId);
};

// A paired avatar's request: answer(world, pair, scout, avatar id, player).
function paired(req, answer) {
  return players.withAvatar(req, (player) => {
    const w = partners.world(req.state, req.fixtures);
    const avatarId = String(req.avatarId);
    const pairId = partners.pairOf(w, avatarId);
    if (!pairId) return req.fail(req.codes.BAD_REQUEST, { error: 'no_partner' });
    const pair = w.pairs.get(String(pairId));
    return answer(w, pair, scoutOf(req, w, pairId), avatarId, player);
  });
}

// The log of a departure as one member sees it: his side's new motivations.
function logFor(req, w, pair, scout, avatarId, cooperation) {
  const g = guardianData(req, w, pair, scout);
  const own = avatarId === pair.request ? g.request_guardian_data : g.invite_guardian_data;
  return {
    area_id: areaOf(req, scout), request_guardian_data: g.request_guardian_data, invite_guardian_data: g.invite_guardian_data,
    change_motivation_id_data: Object.values(own).map((row) => (row.guardian_id ? 1 : 0)).join(':'),
    cooperation_flg: cooperation, reward_data: fixture(req).reward_data,
  };
}

function invest(req, w, pair, scout, avatarId) {
  const { investment, log_num: logNum, investment_before: before } = req.params;
  if (!isDecimal(investment) || Number(investment) < 1 || !isDecimal(logNum) || (before !== undefined && !isDecimal(before))) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_investment_params' });
  }
  const key = `${investment}:${logNum}:${before}`;
  const last = scouts(req).last.get(avatarId);
  if (before !== undefined && last && last.key === key && last.serial === scout.serial) {
    return req.ok(last.answer);
  }
  if (Number(logNum) < logsOf(req, avatarId).length) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PARTNER_INVESTMENT);
  const p = w.players.get(avatarId);
  const max = fixture(req).investment_max;
  const missing = max - scout.invest[pair.request] - scout.invest[pair.invite];
  const spent = Math.min(Number(investment), missing);
  if (!p || Number(investment) > p.now_pc) return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_coins' });
  p.now_pc -= spent;
  scout.invest[avatarId] += spent;
  let log = {};
  const departed = spent === missing;
  if (departed) {
    const other = avatarId === pair.request ? pair.invite : pair.request;
    const cooperation = scout.invest[pair.request] > 0 && scout.invest[pair.invite] > 0 ? 1 : 0;
    log = logFor(req, w, pair, scout, avatarId, cooperation);
    logsOf(req, other).push(logFor(req, w, pair, scout, other, cooperation));
    for (const id of [pair.request, pair.invite]) {
      for (const reward of Object.values(fixture(req).reward_data)) holdings.grant(req, 'partner_scout', scout.serial, reward, id);
    }
    scout.serial += 1;
    scout.invest = { [pair.request]: 0, [pair.invite]: 0 };
  }
  const answer = {
    user_partner: partners.userPartner(w, avatarId), partner_scout_data: scoutData(req, pair, scout),
    partner_scout_guardian_data: guardianData(req, w, pair, scout), user_partner_scout_logs: log,
    result_flg: departed, partner_npc_judge_data: judge(req, pair, scout),
  };
  scouts(req).last.set(avatarId, { key, serial: scout.serial, answer });
  return req.ok(answer);
}

// "guardian_u_id_data": one owned guardian's u_id or 0 per slot, joined by
// ","; at least one placed, none twice.
function setGuardian(req, w, pair, scout, avatarId, player) {
  const text = req.params.guardian_u_id_data;
  const parts = typeof text === 'string' ? text.split(',') : [];
  const owned = guardianCare.rowsNow(req, player);
  const uids = parts.map(Number);
  const placed = uids.filter((uid) => uid !== 0);
  if (parts.length !== fixture(req).slot_count || !parts.every(isDecimal) || placed.length === 0
    || new Set(placed).size !== placed.length || !placed.every((uid) => owned.has(uid))) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_guardian_u_id_data' });
  }
  scout.slots[avatarId] = uids;
  const ownRows = {};
  [...owned.values()].forEach((row, at) => { ownRows[String(at)] = { ...row, scout_flg: placed.includes(Number(row.u_id)) ? 1 : 0 }; });
  return req.ok({
    partner_scout_guardian_data: guardianData(req, w, pair, scout), partner_npc_judge_data: judge(req, pair, scout),
    user_guardian: ownRows,
  });
}

const endpoints = {
  'partner/entry/download_scout.php': (req) => paired(req, (w, pair, scout, avatarId) => req.ok({
    partner_scout_data: scoutData(req, pair, scout), partner_scout_guardian_data: guardianData(req, w, pair, scout),
    user_partner_scout_logs_cnt: logsOf(req, avatarId).length, partner_npc_data: fixture(req).partner_npc_data,
    partner_npc_judge_data: judge(req, pair, scout),
  })),
  'partner/entry/scout_guardian_update.php': (req) => paired(req, (w, pair, scout) => req.ok({
    partner_scout_guardian_data: guardianData(req, w, pair, scout), partner_npc_judge_data: judge(req, pair, scout),
  })),
  'partner/entry/scout_investment.php': (req) => paired(req, (w, pair, scout, avatarId) => invest(req, w, pair, scout, avatarId)),
  // The oldest unviewed log; none left: no result.
  'partner/entry/scout_result_look.php': (req) => paired(req, (w, pair, scout, avatarId) => {
    const logs = logsOf(req, avatarId);
    const log = logs.shift();
    return req.ok({ result_flg: Boolean(log), user_partner_scout_logs: log || {}, user_partner_scout_logs_cnt: logs.length });
  }),
  'partner/entry/scout_result_skip.php': (req) => paired(req, (w, pair, scout, avatarId) => {
    logsOf(req, avatarId).length = 0;
    return req.ok({ user_partner_scout_logs_cnt: 0 });
  }),
  'partner/entry/scout_set_guardian.php': (req) => paired(req, (w, pair, scout, avatarId, player) => setGuardian(req, w, pair, scout, avatarId, player)),
};

module.exports = { endpoints };
