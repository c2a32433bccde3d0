'use strict';
// The partner world of one run (fixtures/partner/world.json): each avatar's
// partner state, the pairs by id and the partner requests, so that what a
// request changes is what the next download shows. The answers' shapes are
// those of the client's partner records.

const { japanDate } = require('./friends');

// lib/equipWorld.js reads the partner world's players: required when first used.
const equipWorld = () => require('./equipWorld');

function world(state, fixtures) {
  if (!state.partners) {
    const fixture = fixtures.json('partner/world.json');
    state.partners = {
      fixture,
      players: new Map(Object.entries(fixture.players).map(([id, p]) => [id, { ...p }])),
      pairs: new Map(Object.entries(fixture.pairs).map(([id, p]) => [id, { ...p }])),
      requests: fixture.requests.map((r) => ({ ...r })),
      logs: new Map(Object.entries(fixture.pair_logs || {}).map(([id, list]) => [id, list.map((e) => ({ ...e }))])),
    };
  }
  return state.partners;
}

function playerOf(w, avatarId) {
  return w.players.get(String(avatarId)) || { own_id: 0, name: '', user_rank: 1, now_pc: 500, leave_date: '' };
}

// Partner coins earned (a partner quest's result).
function addCoins(state, fixtures, avatarId, amount) {
  const w = world(state, fixtures);
  const key = String(avatarId);
  if (!w.players.has(key)) w.players.set(key, { ...playerOf(w, key) });
  w.players.get(key).now_pc += amount;
}

// The pair id of the avatar, or 0.
function pairOf(w, avatarId) {
  const id = String(avatarId);
  for (const [pairId, pair] of w.pairs) if (pair.request === id || pair.invite === id) return Number(pairId);
  return 0;
}

function userPartner(w, avatarId) {
  const p = playerOf(w, avatarId);
  return {
    partner_id: pairOf(w, avatarId), now_pc: p.now_pc, invite_flg: p.invite_flg || 0,
    battle_stance_id: p.battle_stance_id || 0, chat_stance_id: p.chat_stance_id || 0,
    leave_date: p.leave_date || '', teaser_recovery_date: '',
  };
}

// An avatar's total strength, as its equipment makes it now (0 for an
// avatar no player of the run holds).
function totalPoint(req, avatarId) {
  const totals = req ? equipWorld().equippedTotals(req, avatarId) : null;
  return totals ? totals.total : 0;
}

// An avatar's look as others see it: its equipment world's, or the base look
// for one no player of the run holds (an empty look would leave the figure
// on its loading mannequin, its parts having no packs).
function lookOf(req, p, avatarId) {
  return req ? equipWorld().appearanceOf(req, p.own_id, avatarId) : {};
}

function member(w, avatarId, req) {
  const p = playerOf(w, avatarId);
  return {
    own_id: p.own_id, avatar_id: Number(avatarId), name: p.name, user_rank: p.user_rank, total_point: totalPoint(req, avatarId),
    user_last_login_date: '2026-12-01 09:00:00', equip_kind: 1, avatar_appear_data: lookOf(req, p, avatarId), avatar_equip_data: {},
    guardian_data: {},
  };
}

// A pending breakup is the pair's leave_flg, the avatar that asked for it
// (leave_avatar) and its moment.
function pairData(w, pairId, req) {
  const pair = w.pairs.get(String(pairId));
  const leaving = pair.leave_avatar ? playerOf(w, pair.leave_avatar) : null;
  return {
    partner_id: pairId, tag_name: pair.tag_name, own_id_leave_request: leaving ? leaving.own_id : 0,
    avatar_id_leave_request: leaving ? Number(pair.leave_avatar) : 0, leave_flg: pair.leave_flg || 0,
    regist_date: pair.regist_date, request_leave_date: pair.request_leave_date || '',
    request_user: member(w, pair.request, req), invite_user: member(w, pair.invite, req),
  };
}

// The pair's log, newest first; addLog puts an entry in front.
function logsOf(w, pairId) {
  return w.logs.get(String(pairId)) || [];
}

function addLog(w, pairId, text, seconds) {
  const list = logsOf(w, pairId);
  const top = list.reduce((max, e) => Math.max(max, e.u_id), 0);
  w.logs.set(String(pairId), [{ u_id: top + 1, text, regist_date: japanDate(seconds) }, ...list]);
}

// The other player of a request, as the unpartnered lists show players.
function listed(w, avatarId, req) {
  const p = playerOf(w, avatarId);
  return {
    own_id: p.own_id, avatar_id: Number(avatarId), user_name: p.name, user_rank: p.user_rank,
    user_total_point: totalPoint(req, avatarId), avatar_appear_data: lookOf(req, p, avatarId), battle_stance_id: p.battle_stance_id || 0,
    chat_stance_id: p.chat_stance_id || 0, comment: p.comment || '', user_usual_login_time: p.user_usual_login_time || 0,
    user_last_login_date: '2026-12-01 09:00:00',
  };
}

function keyed(list) {
  return Object.fromEntries(list.map((entry, at) => [String(at), entry]));
}

function invitations(w, avatarId, req) {
  return keyed(w.requests.filter((r) => r.to === String(avatarId)).map((r) => listed(w, r.from, req)));
}

function sentRequests(w, avatarId, req) {
  return keyed(w.requests.filter((r) => r.from === String(avatarId)).map((r) => listed(w, r.to, req)));
}

// The unpartnered lists of an avatar, as every not_entry answer carries them.
function lists(w, avatarId, req) {
  return { partner_invite_data: invitations(w, avatarId, req), partner_request_data: sentRequests(w, avatarId, req) };
}

// Players of the world without a pair, other than the searcher, for which
// the test holds, as the search lists them.
function searchable(w, avatarId, test, req) {
  const found = [];
  for (const [id, p] of w.players) {
    if (id !== String(avatarId) && pairOf(w, id) === 0 && test(id, p)) found.push(listed(w, id, req));
  }
  return keyed(found);
}

// A new pair of the request's two members; every request to or from either goes.
function formPair(w, requestMember, inviteMember, registDate) {
  const ids = [...w.pairs.keys()].map(Number);
  const pairId = (ids.length ? Math.max(...ids) : 7000) + 1;
  w.pairs.set(String(pairId), { request: requestMember, invite: inviteMember, tag_name: '', regist_date: registDate });
  w.requests = w.requests.filter((r) => ![r.from, r.to].some((id) => id === requestMember || id === inviteMember));
  return pairId;
}

module.exports = {
  lookOf,
  world, pairOf, playerOf, addCoins, userPartner, pairData, invitations, sentRequests, lists, searchable, formPair, logsOf, addLog,
};
