'use strict';
// "event/": the regular events. The list is the fixture's
// (fixtures/event/event_list.json); it takes no parameters of its own.

module.exports = {
  'event/get_event_list.php': (req) => req.ok(req.fixtures.json('event/event_list.json')),
};
