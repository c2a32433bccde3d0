'use strict';
// "partner/": the partner download over the run's partner world
// (lib/partners.js). A paired avatar gets its pair under "partner_data"; an
// avatar without a partner gets the requests other players sent it and
// those it sent. Beside them: the partner and partner battle quests, the
// partner battle's setting and quest rules, and the exchange's catalogue
// and the avatar's counters.

const players = require('../lib/players');
const partners = require('../lib/partners');

module.exports = {
  'partner/download_start.php': (req) => players.withAvatar(req, () => {
    const w = partners.world(req.state, req.fixtures);
    const f = w.fixture;
    const avatarId = String(req.avatarId);
    const answer = { user_partner: partners.userPartner(w, avatarId) };
    const pairId = partners.pairOf(w, avatarId);
    if (pairId) {
      answer.partner_data = partners.pairData(w, pairId);
    } else {
      answer.partner_invite_data = partners.invitations(w, avatarId);
      answer.partner_request_data = partners.sentRequests(w, avatarId);
    }
    return req.ok({
      ...answer,
      partner_quest_data: f.partner_quest_data,
      partner_battle_quest_data: f.partner_battle_quest_data,
      partner_battle_data: f.partner_battle_data,
      partner_battle_quest_rule_data: f.partner_battle_quest_rule_data,
      user_partner_trade_data: f.user_partner_trade_data[avatarId] || {},
      partner_trade_master_data: f.partner_trade_master_data,
    });
  }),
};
