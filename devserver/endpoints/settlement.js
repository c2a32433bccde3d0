'use strict';
// "settlement/": the paid-stone packs and their purchase.
// - get_settlement_list: the packs of fixtures/settlement/packs.json, the
//   running campaigns and the player's first-limited offer ("" once bought).
// - settlement_limit_check: "settlement_id" (a pack's store product id);
//   SETTLEMENT_LIMIT_OVER when the pack would take the player's yen this
//   month past the fixture's limit.
// - googleplay/apply_point: the store's receipt post (a `receipt` handler,
//   lib/api.js): the signed account ids, and "product_id", "order_id" and
//   "purchase_token" beside them. Each order id settles once: the first post
//   adds the pack's stones to the avatar's wallet (lib/stones.js) and the
//   grants ledger (source "settlement", the order id) and answers
//   {add_point, campaign_flg, avatar_data}. A later post of the same receipt
//   (the store posts again when an answer was lost) adds nothing and answers
//   the same grant with the avatar's data as it is now; one that names the
//   order with another avatar, product or token is refused with
//   SETTLEMENT_RECEIPT. A campaign pack's bonus goes to the present box
//   (campaign_flg 1) and is not added to the wallet.

const grants = require('../lib/grants');
const players = require('../lib/players');
const stones = require('../lib/stones');

function packs(req) {
  return req.fixtures.json('settlement/packs.json');
}

function packOf(req, productId) {
  return Object.values(packs(req).packs).find((pack) => pack.id === productId);
}

function campaignOf(req, pack) {
  return Object.values(packs(req).campaigns).find((campaign) => campaign.product_id === pack.no);
}

const applyPoint = (req) => players.withAvatar(req, (player) => {
  const record = req.codes.record;
  const { product_id: productId, order_id: orderId, purchase_token: token } = req.receipt;
  for (const [name, value] of Object.entries({ product_id: productId, order_id: orderId, purchase_token: token })) {
    if (typeof value !== 'string' || value === '') return req.fail(req.codes.BAD_REQUEST, { error: `missing_${name}` });
  }
  const pack = packOf(req, productId);
  if (!pack) return req.fail(record.DEF_RETURN_CODE_SETTLEMENT_RECEIPT, { error: 'unknown_product' });
  const ledger = stones.ledger(req.state);
  const settled = ledger.receipts.get(orderId);
  if (settled) {
    if (settled.avatar_id !== req.avatarId || settled.product_id !== productId || settled.purchase_token !== token) {
      return req.fail(record.DEF_RETURN_CODE_SETTLEMENT_RECEIPT, { error: 'receipt_settled' });
    }
    return req.ok({
      add_point: settled.add_point, campaign_flg: settled.campaign_flg,
      avatar_data: stones.avatarData(req, player, req.avatarId),
    });
  }
  const campaign = campaignOf(req, pack);
  const added = pack.pt + (campaign ? 0 : pack.bonus);
  const wallet = stones.wallet(req, player, req.avatarId);
  wallet.purchase_point += pack.pt;
  if (!campaign) wallet.give_point += pack.bonus;
  ledger.receipts.set(orderId, {
    avatar_id: req.avatarId, product_id: productId, purchase_token: token, add_point: added, campaign_flg: campaign ? 1 : 0,
  });
  grants.grant(req.state, req.avatarId, 'settlement', orderId, { purchase_point: pack.pt, give_point: campaign ? 0 : pack.bonus });
  const month = stones.monthKey(player.own_id, req.now());
  ledger.spent.set(month, (ledger.spent.get(month) || 0) + pack.pr);
  if (pack.no === packs(req).first_limited_no) ledger.firstLimitedBought.add(String(player.own_id));
  return req.ok({
    add_point: added, campaign_flg: campaign ? 1 : 0, avatar_data: stones.avatarData(req, player, req.avatarId),
  });
});
applyPoint.receipt = true;

module.exports = {
  'settlement/get_settlement_list.php': (req) => players.withAvatar(req, (player) => {
    const fixture = packs(req);
    const bought = stones.ledger(req.state).firstLimitedBought.has(String(player.own_id));
    return req.ok({
      settlement_list: fixture.packs,
      payment_campaign_data: fixture.campaigns,
      user_first_limited_buy_data: { first_limited_id: bought ? '' : String(fixture.first_limited_no) },
    });
  }),

  'settlement/settlement_limit_check.php': (req) => players.withAvatar(req, (player) => {
    const id = req.params.settlement_id;
    if (typeof id !== 'string' || id === '') return req.fail(req.codes.BAD_REQUEST, { error: 'missing_settlement_id' });
    const pack = packOf(req, id);
    if (!pack) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_settlement_id' });
    const spent = stones.ledger(req.state).spent.get(stones.monthKey(player.own_id, req.now())) || 0;
    if (spent + pack.pr > packs(req).monthly_limit_yen) {
      return req.fail(req.codes.record.DEF_RETURN_CODE_SETTLEMENT_LIMIT_OVER, {});
    }
    return req.ok({});
  }),

  'settlement/googleplay/apply_point.php': applyPoint,
};
