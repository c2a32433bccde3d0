'use strict';
// "special_event/": the running special events. download_start answers the
// four kinds: the area-conquest event the login's event-quest download runs
// (with its quests, as the world holds them), with its rewards and the
// player's points from fixtures/special_event/download_start.json, and the
// fixture's point-collection, raid and multi-difficulty events. Its
// "resource_data" lists the event pictures that the download host serves.
// It takes no parameters of its own. Under --special-event difficulty_multi
// the running event is the multi-difficulty one (lib/runningEvent.js), laid
// over the fixture's, and no area-conquest event runs.

const players = require('../lib/players');
const resourceList = require('../lib/resourceList');
const { runningMultiDifficulty } = require('../lib/runningEvent');

const PICTURES = ['img/special_event/', 'img/info/banner/'];

module.exports = {
  'special_event/download_start.php': (req) => players.withAvatar(req, (player) => {
    const login = players.fill(players.world(req).downloads['login/download_event_quest.php'] || {}, player, req.avatarId);
    const running = (login.special_event_data || {}).area_aggression_data || {};
    const { _comment, ...kinds } = req.fixtures.json('special_event/download_start.json');
    const multi = runningMultiDifficulty(req);
    const { area_aggression_data: area, ...others } = kinds;
    const special = multi
      ? { ...others, difficulty_multi_data: { ...others.difficulty_multi_data, ...multi } }
      : { ...kinds, area_aggression_data: { ...running, ...area } };
    return req.ok({ special_event_data: special, resource_data: resourceList.resourceData(req, PICTURES) });
  }),
};
