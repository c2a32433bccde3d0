'use strict';
// "event/": the regular events. The list is the fixture's
// (fixtures/event/event_list.json); it takes no parameters of its own. A
// week event of the stand-in opens every day: it is listed as the server
// day's (Japan time), that day's weekday and window from 00:00:00 to
// 23:59:59, as a server lists the week events open today, so the list
// tells how long it stays open. Its "resource_data" lists the banners that
// the download host serves, so that the list shows them.

const resourceList = require('../lib/resourceList');
const { japanText, japanDay } = require('../lib/loginBonus');

const BANNERS = ['img/regular_event/banner/'];
const DAY = 86400;
// 1970-01-01 was a Thursday.
const THURSDAY = 4;

// The week event as the server day has it.
function today(stage, now) {
  const day = japanDay(now);
  const start = day * DAY - 9 * 3600;
  return {
    ...stage,
    week: String((day + THURSDAY) % 7),
    start_date: japanText(start),
    end_date: japanText(start + DAY - 1),
  };
}

module.exports = {
  'event/get_event_list.php': (req) => {
    const list = req.fixtures.json('event/event_list.json');
    const week = String(req.fixtures.json('define/general.json').DEF_EVENT_KIND_WEEK);
    const stages = {};
    for (const [key, stage] of Object.entries(list.regular_event_stage || {})) {
      stages[key] = String(stage.kind) === week ? today(stage, req.now()) : stage;
    }
    list.regular_event_stage = stages;
    list.resource_data = resourceList.resourceData(req, BANNERS);
    return req.ok(list);
  },
};
