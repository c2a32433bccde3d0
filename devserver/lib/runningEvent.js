'use strict';
// Which special event runs (--special-event): the world's area-conquest event
// of login/download_event_quest.php by default, or the multi-difficulty
// event of fixtures/special_event/difficulty_multi_running.json with its
// quests, which then replaces it in the login's and the event download's
// answers, or the raid (fixtures/special_event/raid.json's dates).

function multiDifficultyRunning(req) {
  return req.app.options['special-event'] === 'difficulty_multi';
}

// The running multi-difficulty event's entry; null while the area-conquest event runs.
function runningMultiDifficulty(req) {
  if (!multiDifficultyRunning(req)) return null;
  const { _comment, ...entry } = req.fixtures.json('special_event/difficulty_multi_running.json');
  return entry;
}

// Whether the raid event runs in place of the area-conquest event.
function raidRunning(req) {
  return req.app.options['special-event'] === 'raid';
}

module.exports = { runningMultiDifficulty, raidRunning };
