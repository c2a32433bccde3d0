'use strict';
// "recycle_trade/": one exchange of recycle points for an offer of the
// line-up (fixtures/gacha/world.json). trade_conf needs "u_id" (a decimal
// text, an offer's id) and "check_str", the offer's check string. The
// exchange takes the price, counts down the player's stock of a limited
// offer, turns the offer's check string and the line-up's version, and
// answers "reward_update", "avatar_data" (the balance), the new line-up
// and "result_reward_data". A resend of a used check string answers the
// first result; an unknown one is refused with "relode_err"; a used-up
// offer or a balance short of the price is BAD_REQUEST.

const gachas = require('../lib/gachas');
const holdings = require('../lib/holdings');
const players = require('../lib/players');
const profiles = require('../lib/profiles');

const DECIMAL = /^\d{1,10}$/;

module.exports = {
  'recycle_trade/trade_conf.php': (req) => {
    const { u_id: uid, check_str: checkStr } = req.params;
    if (typeof uid !== 'string' || !DECIMAL.test(uid)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_u_id' });
    if (typeof checkStr !== 'string' || checkStr === '') {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_check_str' });
    }
    return players.withAvatar(req, (player) => {
      const state = gachas.avatarState(req);
      if (state.answered.has(checkStr)) return state.answered.get(checkStr);
      const contents = gachas.world(req).recycle_trade.contents;
      const key = Object.keys(contents).find((k) => contents[k].u_id === Number(uid));
      if (key === undefined) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_u_id' });
      const offer = contents[key];
      const own = state.offers.get(key);
      if (own.check_str !== checkStr) {
        return req.fail(req.codes.BAD_REQUEST, { error: 'stale_check_str', relode_err: true });
      }
      if (offer.stock !== 0 && own.user_stock <= 0) return req.fail(req.codes.BAD_REQUEST, { error: 'no_stock' });
      if (state.recyclePt < offer.price) return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough' });
      state.recyclePt -= offer.price;
      if (offer.stock !== 0) own.user_stock -= 1;
      const serial = gachas.nextSerial(state);
      own.check_str = `t${offer.u_id}-${serial}`;
      state.tradeVersion += 1;
      // What it gives lands in the holdings (gold, items, tickets, records) once:
      // a resend answers the first result above.
      holdings.grant(req, 'recycle_trade', offer.u_id, offer.reward_data);
      const answer = req.ok({
        reward_update: { user_item: holdings.itemsAnswer(req) },
        avatar_data: profiles.avatarData(req, player, req.avatarId),
        recycle_trade_data: gachas.lineUp(req, state),
        result_reward_data: offer.reward_data,
      });
      state.answered.set(checkStr, answer);
      return answer;
    });
  },
};
