'use strict';
// "event/": the regular events. The list is the fixture's
// (fixtures/event/event_list.json); it takes no parameters of its own. Its
// "resource_data" lists the banners that the download host serves, so that
// the list shows them.

const resourceList = require('../lib/resourceList');

const BANNERS = ['img/regular_event/banner/'];

module.exports = {
  'event/get_event_list.php': (req) => {
    const list = req.fixtures.json('event/event_list.json');
    list.resource_data = resourceList.resourceData(req, BANNERS);
    return req.ok(list);
  },
};
