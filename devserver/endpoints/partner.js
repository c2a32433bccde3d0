'use strict';
// "partner/": the partner download and the unpartnered requests over the
// run's partner world (lib/partners.js). A paired avatar gets its pair under
// "partner_data"; an avatar without a partner gets the requests other
// players sent it and those it sent, searches the single players, sends,
// withdraws, refuses and consents to requests; a consent forms a pair. Beside them: the partner and partner battle quests, the
// partner battle's setting and quest rules, and the exchange's catalogue
// and the avatar's counters (lib/partnerTrades.js), its download and its
// trades.

const players = require('../lib/players');
const partners = require('../lib/partners');
const profiles = require('../lib/profiles');
const { japanDate } = require('../lib/friends');
const partnerBattles = require('../lib/partnerBattles');
const partnerScouts = require('../lib/partnerScouts');
const partnerPairs = require('../lib/partnerPairs');
const partnerTrades = require('../lib/partnerTrades');

const isDecimal = (v) => typeof v === 'string' && /^\d{1,10}$/.test(v);

// A not_entry request of an avatar without a pair: answer(world, avatar id)
// or the failure (a paired avatar ALREADY_PARTNER).
function unpartnered(req, answer) {
  return players.withAvatar(req, () => {
    const w = partners.world(req.state, req.fixtures);
    const avatarId = String(req.avatarId);
    if (partners.pairOf(w, avatarId)) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PARTNER_ALREADY_PARTNER);
    return answer(w, avatarId);
  });
}

// The other player a request names ("opponent_own_id", "opponent_avatar_id"):
// an avatar of the world whose account matches; else a failure answer.
function opponentOf(req, w) {
  const { opponent_own_id: own, opponent_avatar_id: avatar } = req.params;
  if (!isDecimal(own) || !isDecimal(avatar)) return { error: req.fail(req.codes.BAD_REQUEST, { error: 'bad_opponent' }) };
  const p = w.players.get(avatar);
  if (!p || String(p.own_id) !== own) return { error: req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST) };
  return { id: avatar };
}

// A not_entry request about one other player: change(world, own avatar id,
// other's id) returns a failure answer or nothing; then both lists.
function aboutOpponent(req, change) {
  return unpartnered(req, (w, avatarId) => {
    const { id, error } = opponentOf(req, w);
    if (error) return error;
    const failed = change(w, avatarId, id);
    return failed || req.ok(partners.lists(w, avatarId, req));
  });
}

const hasRequest = (w, from, to) => w.requests.some((r) => r.from === from && r.to === to);
const dropRequest = (w, from, to) => { w.requests = w.requests.filter((r) => !(r.from === from && r.to === to)); };

module.exports = {
  // The guardian scout under "partner/entry/" (lib/partnerScouts.js).
  ...partnerScouts.endpoints,
  // The pair's name, breakup and log, and the desired stances (lib/partnerPairs.js).
  ...partnerPairs,
  // By player id (exact, when given), a part of the name (JSON-escaped, when
  // given) and the usual login hours (0 any); a given id of no single player
  // USER_NOT_EXIST.
  'partner/not_entry/get_request_user_search.php': (req) => unpartnered(req, (w, avatarId) => {
    const { search_avatar_id: id, search_user_name: escaped, search_usual_login_time: hours } = req.params;
    const name = profiles.unescape(escaped);
    if (typeof id !== 'string' || name === null || !isDecimal(hours)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_search_params' });
    }
    const found = partners.searchable(w, avatarId, (other, p) => (id === '' || other === id)
      && (name === '' || p.name.includes(name)) && (hours === '0' || String(p.user_usual_login_time || 0) === hours), req);
    if (id !== '' && Object.keys(found).length === 0) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST);
    return req.ok({ search_data: found });
  }),
  // By the two desired stances (0 any).
  'partner/not_entry/get_request_stance_search.php': (req) => unpartnered(req, (w, avatarId) => {
    const { search_battle_stance_id: battle, search_chat_stance_id: chat } = req.params;
    if (!isDecimal(battle) || !isDecimal(chat)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_search_params' });
    const matches = (wanted, has) => wanted === '0' || String(has || 0) === wanted;
    return req.ok({
      search_data: partners.searchable(w, avatarId,
        (other, p) => matches(battle, p.battle_stance_id) && matches(chat, p.chat_stance_id), req),
    });
  }),
  // A request to another single player; it takes the place of the one pending.
  'partner/not_entry/request_and_invite_set.php': (req) => aboutOpponent(req, (w, avatarId, other) => {
    if (other === avatarId) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST);
    if (partners.pairOf(w, other)) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PARTNER_ALREADY_PARTNER);
    w.requests = w.requests.filter((r) => r.from !== avatarId);
    w.requests.push({ from: avatarId, to: other });
    return null;
  }),
  // Consent to a received request: the pair forms (its sender the request
  // member); a request no longer there PARTNER_REQUEST_CANCEL, a sender with
  // a partner by now PARTNER_REQUEST_CONSENT.
  'partner/not_entry/consent.php': (req) => aboutOpponent(req, (w, avatarId, other) => {
    if (!hasRequest(w, other, avatarId)) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CANCEL);
    if (partners.pairOf(w, other)) {
      dropRequest(w, other, avatarId);
      return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT);
    }
    partners.formPair(w, other, avatarId, japanDate(req.now()));
    return null;
  }),
  // Refusal of a received request and withdrawal of a sent one; one already
  // gone changes nothing.
  'partner/not_entry/invite_delete.php': (req) => aboutOpponent(req, (w, avatarId, other) => {
    dropRequest(w, other, avatarId);
    return null;
  }),
  'partner/not_entry/request_delete.php': (req) => aboutOpponent(req, (w, avatarId, other) => {
    dropRequest(w, avatarId, other);
    return null;
  }),
  'partner/download_start.php': (req) => players.withAvatar(req, () => {
    const w = partners.world(req.state, req.fixtures);
    const f = w.fixture;
    const avatarId = String(req.avatarId);
    const answer = { user_partner: partners.userPartner(w, avatarId) };
    const pairId = partners.pairOf(w, avatarId);
    if (pairId) {
      answer.partner_data = partners.pairData(w, pairId, req);
    } else {
      answer.partner_invite_data = partners.invitations(w, avatarId, req);
      answer.partner_request_data = partners.sentRequests(w, avatarId, req);
    }
    return req.ok({
      ...answer,
      partner_quest_data: f.partner_quest_data,
      partner_battle_quest_data: f.partner_battle_quest_data,
      partner_battle_data: f.partner_battle_data,
      partner_battle_quest_rule_data: f.partner_battle_quest_rule_data,
      user_partner_trade_data: partnerTrades.countersMap(req, w, avatarId),
      partner_trade_master_data: f.partner_trade_master_data,
    });
  }),
  'partner/entry/download_trade.php': (req) => players.withAvatar(req, () => {
    const w = partners.world(req.state, req.fixtures);
    return req.ok({
      user_partner_trade_data: partnerTrades.countersMap(req, w, String(req.avatarId)),
      partner_trade_master_data: w.fixture.partner_trade_master_data,
    });
  }),
  'partner/entry/trade.php': (req) => players.withAvatar(req, () => (
    partnerTrades.trade(req, partners.world(req.state, req.fixtures), String(req.avatarId)))),
  ...partnerBattles,
};
