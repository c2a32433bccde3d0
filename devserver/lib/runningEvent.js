'use strict';
// Which special event runs (--special-event): the world's area-conquest event
// of login/download_event_quest.php by default, or the multi-difficulty
// event of fixtures/special_event/difficulty_multi_running.json with its
// quests, which then replaces it in the login's and the event download's
// answers, or the raid (fixtures/special_event/raid.json's dates).
// specialEventData is the running events as the avatar's answers carry them
// ("special_event_data"): the event download's, and a raid battle's result's.

const players = require('./players');
const raids = require('./raids');

// lib/gachas.js reads the running event here: required when first used.
const gachas = () => require('./gachas');

function multiDifficultyRunning(req) {
  return req.app.options['special-event'] === 'difficulty_multi';
}

// The running multi-difficulty event's entry; null while the area-conquest event runs.
function runningMultiDifficulty(req) {
  if (!multiDifficultyRunning(req)) return null;
  const { _comment, ...entry } = req.fixtures.json('special_event/difficulty_multi_running.json');
  return entry;
}

// The running multi-difficulty event as answers carry it; its chips are the
// gachas' record of them, which draws spend. Null as above.
function multiDifficultyAnswer(req) {
  const multi = runningMultiDifficulty(req);
  if (!multi) return null;
  const chip = gachas().avatarState(req).chips.get(String(multi.event_data.special_event_id)) || 0;
  return { ...multi, user_special_event_data: { ...multi.user_special_event_data, chip } };
}

// Whether the raid event runs in place of the area-conquest event.
function raidRunning(req) {
  return req.app.options['special-event'] === 'raid';
}

// The run's state, the raid's part made with the run's options.
function raidState(req) {
  raids.configure(req.state,
    { startNorap: req.app.options['raid-norap'], ownBattle: req.app.options['raid-own-battle'], now: req.now() });
  return req.state;
}

function raidEventData(req) {
  const kinds = req.fixtures.json('special_event/download_start.json');
  const eventData = kinds.raid_data.event_data;
  return raidRunning(req) ? { ...eventData, ...raids.fixture(req.fixtures).event_data } : eventData;
}

// The four kinds for the requesting avatar: the area-conquest event the
// login's event-quest download runs (with its quests, as the world holds
// them) unless another runs, and the raid with the avatar's standing now.
function specialEventData(req, player) {
  const login = players.fill(players.world(req).downloads['login/download_event_quest.php'] || {}, player, req.avatarId);
  const running = (login.special_event_data || {}).area_aggression_data || {};
  const { _comment, ...kinds } = req.fixtures.json('special_event/download_start.json');
  const multi = runningMultiDifficulty(req);
  const { area_aggression_data: area, ...others } = kinds;
  const raid = { ...kinds.raid_data, ...raids.eventEntry(raidState(req), req.fixtures, req.avatarId),
    event_data: raidEventData(req) };
  if (multi) {
    return { ...others, difficulty_multi_data: { ...others.difficulty_multi_data, ...multiDifficultyAnswer(req) },
      raid_data: raid };
  }
  if (raidRunning(req)) return { ...others, raid_data: raid };
  return { ...kinds, area_aggression_data: { ...running, ...area }, raid_data: raid };
}

module.exports = { runningMultiDifficulty, multiDifficultyAnswer, raidRunning, raidState, raidEventData, specialEventData };
