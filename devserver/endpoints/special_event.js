'use strict';
// "special_event/": the running special events. download_start answers the
// four kinds: the area-conquest event the login's event-quest download runs
// (with its quests, as the world holds them), with its rewards and the
// player's points from fixtures/special_event/download_start.json, and the
// fixture's point-collection, raid and multi-difficulty events. Its
// "resource_data" lists the event pictures that the download host serves.
// It takes no parameters of its own. Under --special-event difficulty_multi
// the running event is the multi-difficulty one (lib/runningEvent.js), laid
// over the fixture's, and no area-conquest event runs; under --special-event
// raid the raid runs (fixtures/special_event/raid.json's dates) and no
// area-conquest event does. The raid entry always carries the avatar's raid
// standing, trades and the help requests (lib/raids.js).
//
// trade.php takes "special_event_trade_id" (decimal): outside the raid's
// trade period DEF_RETURN_CODE_ERROR_PERIOD_END; an unknown, sold-out or
// unaffordable line is refused. The five raid/ paths answer
// "help_request_data" ({"0": request, ...}, the state the asking avatar's):
// get_help_request every request, get_join_battle_help_request_data those
// the avatar joined; check_help_request takes "organizer_avatar_id" and
// "help_request_kind" (decimal) and joins the organizer's request, or answers
// DEF_RETURN_CODE_ERROR_QUEST_END when it has none; success_help_request and
// failure_help_request take "room_name" and end the avatar's part in it.

const players = require('../lib/players');
const raids = require('../lib/raids');
const resourceList = require('../lib/resourceList');
const { raidState, raidEventData, specialEventData } = require('../lib/runningEvent');

const DECIMAL = /^\d+$/;

function decimalParams(req, keys) {
  const bad = keys.find((key) => typeof req.params[key] !== 'string' || !DECIMAL.test(req.params[key]));
  return bad === undefined ? null : req.fail(req.codes.BAD_REQUEST, { error: `bad_${bad}` });
}

function roomParam(req) {
  const room = req.params.room_name;
  return typeof room === 'string' && room !== '' ? null : req.fail(req.codes.BAD_REQUEST, { error: 'bad_room_name' });
}

const helpAnswer = (pick) => (req) => players.withAvatar(req, () => req.ok({
  help_request_data: pick(req),
}));

const PICTURES = ['img/special_event/', 'img/info/banner/'];

module.exports = {
  'special_event/download_start.php': (req) => players.withAvatar(req, (player) => req.ok({
    special_event_data: specialEventData(req, player), resource_data: resourceList.resourceData(req, PICTURES),
  })),
  'special_event/trade.php': (req) => decimalParams(req, ['special_event_trade_id']) || players.withAvatar(req, () => {
    if (!raids.tradePeriodOpen(raidEventData(req), req.now())) {
      return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PERIOD_END, { error: 'period_end' });
    }
    const { answer, error } = raids.trade(req, raidState(req), req.avatarId, req.params.special_event_trade_id);
    return error ? req.fail(req.codes.BAD_REQUEST, { error }) : req.ok(answer);
  }),
  'special_event/raid/get_help_request.php': helpAnswer((req) => raids.helpList(raidState(req), req.fixtures, req.avatarId, () => true)),
  'special_event/raid/get_join_battle_help_request_data.php': helpAnswer((req) => raids.joinedList(raidState(req), req.fixtures, req.avatarId)),
  'special_event/raid/check_help_request.php': (req) => decimalParams(req, ['organizer_avatar_id', 'help_request_kind'])
    || players.withAvatar(req, () => {
      const outcome = raids.check(raidState(req), req.fixtures, req.avatarId, req.params.organizer_avatar_id);
      if (outcome === 'quest_end') return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_QUEST_END, { error: outcome });
      return outcome === 'joined' ? req.ok({}) : req.fail(req.codes.BAD_REQUEST, { error: outcome });
    }),
  'special_event/raid/success_help_request.php': (req) => roomParam(req) || players.withAvatar(req, () => {
    raids.leave(req.state, req.avatarId, req.params.room_name);
    return req.ok({ help_request_data: raids.helpList(raidState(req), req.fixtures, req.avatarId, () => true) });
  }),
  'special_event/raid/failure_help_request.php': (req) => roomParam(req) || players.withAvatar(req, () => {
    raids.leave(req.state, req.avatarId, req.params.room_name);
    return req.ok({ help_request_data: raids.helpList(raidState(req), req.fixtures, req.avatarId, () => true) });
  }),
};
