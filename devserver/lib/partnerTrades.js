'use strict';
// The partner exchange of the run: the catalogue of fixtures/partner/world.json
// ("partner_trade_master_data"), each avatar's counters (the fixture's
// "user_partner_trade_data" at the start) and the partner coins of the
// partner world. A trade for oneself or as a gift to the partner checks the
// period (PERIOD_END), the offer's limit, its stock and the coins, spends the
// price and grants the reward once: for oneself into the own box, a gift into
// the partner's.
//
// A trade carries "trade_cnt_before", the used count of the offer (its gift
// count for a gift) as the client knew it: the same request again after a
// lost answer is answered as it was and spends nothing; a second trade
// carries the count the first one's answer gave.

const partners = require('./partners');
const holdings = require('./holdings');

const isDecimal = (v) => typeof v === 'string' && /^\d{1,10}$/.test(v);
const japanSeconds = (text) => Date.parse(`${text.replace(' ', 'T')}+09:00`) / 1000;

function trades(req) {
  if (!req.state.partnerTrades) req.state.partnerTrades = { counts: new Map(), last: new Map() };
  return req.state.partnerTrades;
}

function catalogue(w) {
  return Object.values(w.fixture.partner_trade_master_data || {});
}

// The avatar's counters by whole offer id: { trade_kind, id, cnt, present_cnt }.
function countsOf(req, w, avatarId) {
  const all = trades(req).counts;
  if (!all.has(avatarId)) {
    const start = new Map();
    for (const c of Object.values((w.fixture.user_partner_trade_data || {})[avatarId] || {})) start.set(Number(c.id), { ...c });
    all.set(avatarId, start);
  }
  return all.get(avatarId);
}

function countersMap(req, w, avatarId) {
  const map = {};
  [...countsOf(req, w, avatarId).values()].forEach((c, i) => { map[String(i)] = { ...c }; });
  return map;
}

function open(offer, now) {
  if (!offer.start_date && !offer.end_date) return true;
  const start = offer.start_date ? japanSeconds(offer.start_date) : -Infinity;
  const end = offer.end_date ? japanSeconds(offer.end_date) : Infinity;
  return start <= now && now <= end;
}

function trade(req, w, avatarId) {
  const { partner_trade_id: id, present_flg: present, trade_cnt_before: before } = req.params;
  if (!isDecimal(id) || (present !== '0' && present !== '1') || (before !== undefined && !isDecimal(before))) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_trade_params' });
  }
  const gift = present === '1';
  const key = `${id}:${present}:${before}`;
  const last = trades(req).last.get(avatarId);
  if (before !== undefined && last && last.key === key) return req.ok(last.answer);
  const offer = catalogue(w).find((o) => String(o.partner_trade_id) === id);
  if (!offer) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_offer' });
  if (!open(offer, req.now())) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PERIOD_END);
  const general = req.fixtures.json('define/general.json');
  const refused = gift ? general.DEF_TRADE_LIMIT_MY : general.DEF_TRADE_LIMIT_PRESENT;
  if (offer.trade_limit === refused) return req.fail(req.codes.BAD_REQUEST, { error: 'limited_offer' });
  const partner = partners.pairOf(w, avatarId);
  const pair = partner ? w.pairs.get(String(partner)) : null;
  if (gift && !pair) return req.fail(req.codes.BAD_REQUEST, { error: 'no_partner' });
  const counts = countsOf(req, w, avatarId);
  const row = counts.get(Number(id)) || { trade_kind: offer.trade_kind, id: Number(id), cnt: 0, present_cnt: 0 };
  const used = gift ? row.present_cnt : row.cnt;
  const stock = gift ? offer.present_stock : offer.stock;
  if (stock !== 0 && used >= stock) return req.fail(req.codes.BAD_REQUEST, { error: 'out_of_stock' });
  const price = gift ? offer.present_price : offer.price;
  const p = w.players.get(avatarId);
  if (!p || p.now_pc < price) return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_coins' });
  p.now_pc -= price;
  counts.set(Number(id), { ...row, [gift ? 'present_cnt' : 'cnt']: used + 1 });
  const to = gift ? (pair.request === avatarId ? pair.invite : pair.request) : avatarId;
  holdings.grant(req, 'partner/entry/trade', Number(id), offer.reward_data, to);
  const answer = {
    user_partner_trade_data: countersMap(req, w, avatarId),
    user_partner: partners.userPartner(w, avatarId),
    reward_data: { ...offer.reward_data, reward_present_flg: gift ? 1 : offer.reward_data.reward_present_flg || 0 },
  };
  trades(req).last.set(avatarId, { key, answer });
  return req.ok(answer);
}

module.exports = { countersMap, trade };
