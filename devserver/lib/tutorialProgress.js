'use strict';
// Each avatar's tutorial progress of the run ("user_avatar_tutorial"): the
// fixture's (tutorial/progress.json) at the first request, the guardian
// battle's tour marked done for a known avatar under --guardian-tour-done,
// a new avatar's beginning tutorial finished up to --begin-tutorial-at,
// and the tours --tours-done names marked taken for every avatar.

function progressOf(req) {
  if (!req.state.tutorialProgress) req.state.tutorialProgress = new Map();
  const all = req.state.tutorialProgress;
  if (!all.has(req.avatarId)) {
    const fixture = req.fixtures.json('tutorial/progress.json');
    const known = Object.hasOwn(fixture.avatars, req.avatarId);
    const progress = { ...(known ? fixture.avatars[req.avatarId] : fixture.new_avatar) };
    const at = req.app.options['begin-tutorial-at'];
    if (!known && at) progress.tutorial_begin_flg = at;
    if (known && req.app.options['guardian-tour-done']) {
      const bit = req.fixtures.json('define/general.json').DEF_TUTORIAL_EACH_GUARDIAN_BATTLE;
      progress.tutorial_each_flg = ((progress.tutorial_each_flg | bit) >>> 0);
    }
    // The tours --tours-done marks taken stay taken in every later answer.
    const tours = req.app.options['tours-done'];
    if (tours) progress.tutorial_each_flg = (((progress.tutorial_each_flg | 0) | tours) >>> 0);
    all.set(req.avatarId, progress);
  }
  return all.get(req.avatarId);
}

module.exports = { progressOf };
