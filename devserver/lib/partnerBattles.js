'use strict';
// "partner/battle/": the partner battle of the partner world
// (fixtures/partner/battle.json). The pair's PP and the two rankings; the
// reward tables with the avatar's reward states; the receipt, which grants
// each earned reward once per avatar (into the grants ledger) and refuses a
// list naming a reward already received, an unearned one or an unknown one,
// granting nothing of it.

const players = require('./players');
const partners = require('./partners');
const holdings = require('./holdings');

const KINDS = { pp: 'DEF_PARTNER_BATTLE_REWARD_PP', ranking: 'DEF_PARTNER_BATTLE_REWARD_RANKING' };

function battle(req) {
  const w = partners.world(req.state, req.fixtures);
  if (!w.battle) {
    w.battle = { fixture: req.fixtures.json('partner/battle.json'), received: new Map() };
  }
  return w.battle;
}

// A ranked pair as the rankings carry it: the world's pairs with their
// members, the others from the battle fixture.
function rankedPair(w, b, pairId) {
  const standing = b.fixture.pairs[pairId];
  const pair = w.pairs.get(pairId);
  const user = (avatarId) => {
    const p = partners.playerOf(w, avatarId);
    return { own_id: p.own_id, avatar_id: Number(avatarId), name: p.name, avatar_appear_data: {} };
  };
  const other = (m) => ({ ...m, avatar_appear_data: {} });
  return {
    partner_id: Number(pairId),
    tag_name: pair ? pair.tag_name : standing.tag_name,
    request_user: pair ? user(pair.request) : other(standing.request),
    invite_user: pair ? user(pair.invite) : other(standing.invite),
    total_pp: standing.total_pp,
    rank: standing.rank,
  };
}

// The ranking keyed by place, first places first: every pair (top) or the
// pairs within two places of the avatar's pair (private).
function ranking(w, b, around) {
  const ids = Object.keys(b.fixture.pairs).sort((x, y) => b.fixture.pairs[x].rank - b.fixture.pairs[y].rank);
  const chosen = around === undefined ? ids
    : ids.filter((id) => Math.abs(b.fixture.pairs[id].rank - around) <= 2);
  return Object.fromEntries(chosen.map((id) => [String(b.fixture.pairs[id].rank), rankedPair(w, b, id)]));
}

function standingOf(req, w, b) {
  const pairId = partners.pairOf(w, String(req.avatarId));
  return pairId ? b.fixture.pairs[String(pairId)] || null : null;
}

// Each reward of the two tables with its kind: earned or not by the
// avatar's pair, received or not by the avatar.
function rewards(req, w, b) {
  const standing = standingOf(req, w, b);
  const received = b.received.get(String(req.avatarId)) || new Set();
  const record = req.fixtures.json('define/general.json');
  const list = [];
  for (const [id, r] of Object.entries(b.fixture.pp_reward_data)) {
    list.push({ kind: record[KINDS.pp], id: Number(id), reward: r.reward,
      earned: Boolean(standing) && standing.total_pp >= r.need_num });
  }
  for (const [id, r] of Object.entries(b.fixture.ranking_reward_data)) {
    list.push({ kind: record[KINDS.ranking], id: Number(id), reward: r.reward,
      earned: Boolean(standing) && standing.rank <= r.rank });
  }
  return list.map((r) => ({ ...r, received: received.has(`${r.kind}:${r.id}`) }));
}

function states(list) {
  const earned = list.filter((r) => r.earned);
  return Object.fromEntries(earned.map((r, at) => [String(at), { reward_kind: r.kind, id: r.id, flg: r.received ? 1 : 0 }]));
}

const isIdList = (v) => typeof v === 'string' && /^\d{1,10}(,\d{1,10})*$/.test(v);
const isDecimal = (v) => typeof v === 'string' && /^\d{1,3}$/.test(v);

module.exports = {
  'partner/battle/download_battle.php': (req) => players.withAvatar(req, () => {
    const w = partners.world(req.state, req.fixtures);
    const b = battle(req);
    const standing = standingOf(req, w, b);
    return req.ok({
      partner_battle_data: { total_pp: standing ? standing.total_pp : 0 },
      private_ranking_data: standing ? ranking(w, b, standing.rank) : {},
      top_ranking_data: ranking(w, b),
    });
  }),
  'partner/battle/download_reward.php': (req) => players.withAvatar(req, () => {
    const w = partners.world(req.state, req.fixtures);
    const b = battle(req);
    return req.ok({
      user_partner_battle_reward_data: states(rewards(req, w, b)),
      reward_data: { pp_reward_data: b.fixture.pp_reward_data, ranking_reward_data: b.fixture.ranking_reward_data },
    });
  }),
  'partner/battle/reward.php': (req) => players.withAvatar(req, () => {
    const { get_id_data: idText, reward_kind: kindText } = req.params;
    if (!isIdList(idText) || !isDecimal(kindText)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_reward_params' });
    const w = partners.world(req.state, req.fixtures);
    const b = battle(req);
    const kind = Number(kindText);
    const list = rewards(req, w, b);
    const ids = [...new Set(idText.split(',').map(Number))];
    const chosen = ids.map((id) => list.find((r) => r.kind === kind && r.id === id));
    if (chosen.some((r) => !r || !r.earned)) return req.fail(req.codes.BAD_REQUEST, { error: 'reward_not_earned' });
    if (chosen.some((r) => r.received)) return req.fail(req.codes.BAD_REQUEST, { error: 'reward_already_received' });
    const avatarId = String(req.avatarId);
    if (!b.received.has(avatarId)) b.received.set(avatarId, new Set());
    for (const r of chosen) {
      b.received.get(avatarId).add(`${r.kind}:${r.id}`);
      holdings.grant(req, 'partner_battle', `${r.kind}:${r.id}`, r.reward, avatarId);
    }
    return req.ok({
      user_partner_battle_reward_data: states(rewards(req, w, b)),
      reward_data: Object.fromEntries(chosen.map((r, at) => [String(at), r.reward])),
      ...holdings.update(req),
    });
  }),
};
