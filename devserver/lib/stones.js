'use strict';
// The ledger of paid stones: each avatar's wallet ({purchase_point,
// give_point}), seeded from the user download's avatar data, the receipts
// settled (order id -> what it granted), each player's yen spent per month
// and whether the first-limited pack was bought. It lives in the run's
// state, so a receipt settles once for the run, whoever posts it again.

const players = require('./players');

function ledger(state) {
  if (!state.stones) {
    state.stones = {
      wallets: new Map(), receipts: new Map(), spent: new Map(), firstLimitedBought: new Set(),
    };
  }
  return state.stones;
}

// The user download's avatar data of the avatar, with its wallet laid over it.
function avatarData(req, player, avatarId) {
  const user = players.world(req).downloads['login/download_user.php'] || {};
  const base = players.ownAvatarData(req, avatarId, players.fill(user.avatar_data || {}, player, String(avatarId)));
  const wallet = ledger(req.state).wallets.get(String(avatarId));
  return wallet ? { ...base, ...wallet } : base;
}

function wallet(req, player, avatarId) {
  const { wallets } = ledger(req.state);
  const key = String(avatarId);
  if (!wallets.has(key)) {
    const base = avatarData(req, player, avatarId);
    wallets.set(key, { purchase_point: Number(base.purchase_point) || 0, give_point: Number(base.give_point) || 0 });
  }
  return wallets.get(key);
}

function monthKey(ownId, now) {
  const date = new Date(now * 1000);
  return `${ownId}:${date.getUTCFullYear()}-${date.getUTCMonth() + 1}`;
}

module.exports = { ledger, avatarData, wallet, monthKey };
