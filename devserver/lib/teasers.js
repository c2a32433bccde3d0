'use strict';
// The teasers of one run (state.teasers): when each avatar last sent its
// guild and partner teaser, and every friend teaser received, in order.
// The guilds and partners come from fixtures/battle/teasers.json.

function world(state, fixtures) {
  if (!state.teasers) {
    const fixture = fixtures.json('battle/teasers.json');
    state.teasers = {
      guilds: fixture.guilds,
      partners: fixture.partners,
      partnerPushFlg: fixture.partner_push_flg,
      guildSent: new Map(),
      partnerSent: new Map(),
      friendTeasers: [],
    };
  }
  return state.teasers;
}

module.exports = { world };
