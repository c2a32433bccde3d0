'use strict';
// "special_event/": the running special events. download_start answers the
// four kinds: the area-conquest event the login's event-quest download runs
// (with its quests, as the world holds them), with its rewards and the
// player's points from fixtures/special_event/download_start.json, and the
// fixture's point-collection, raid and multi-difficulty events. Its
// "resource_data" lists the event pictures that the download host serves.
// It takes no parameters of its own.

const players = require('../lib/players');
const resourceList = require('../lib/resourceList');

const PICTURES = ['img/special_event/', 'img/info/banner/'];

module.exports = {
  'special_event/download_start.php': (req) => players.withAvatar(req, (player) => {
    const login = players.fill(players.world(req).downloads['login/download_event_quest.php'] || {}, player, req.avatarId);
    const running = (login.special_event_data || {}).area_aggression_data || {};
    const { _comment, ...kinds } = req.fixtures.json('special_event/download_start.json');
    const special = { ...kinds, area_aggression_data: { ...running, ...kinds.area_aggression_data } };
    return req.ok({ special_event_data: special, resource_data: resourceList.resourceData(req, PICTURES) });
  }),
};
