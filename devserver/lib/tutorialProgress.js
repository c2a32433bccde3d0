'use strict';
// Each avatar's tutorial progress of the run ("user_avatar_tutorial"): the
// fixture's (tutorial/progress.json) at the first request, else, for a known
// player's avatar, the login's tutorial download (past the beginning tutorial),
// else a new avatar's; the guardian battle's tour marked done for a known
// avatar under --guardian-tour-done, the beginning tutorial finished up to
// --begin-tutorial-at's step for a known or a new avatar, and the tours
// --tours-done names marked taken for every avatar.

function knownAvatar(req) {
  const world = req.fixtures.json('login/world.json');
  return world.known_players.some((p) => Object.values(p.avatars).map(String).includes(String(req.avatarId)));
}

function startOf(req) {
  const fixture = req.fixtures.json('tutorial/progress.json');
  if (Object.hasOwn(fixture.avatars, req.avatarId)) return { known: true, progress: { ...fixture.avatars[req.avatarId] } };
  if (knownAvatar(req)) {
    const login = req.fixtures.json('login/world.json').downloads['login/download_tutorial.php'].user_avatar_tutorial;
    return { known: true, progress: { ...fixture.new_avatar, ...login } };
  }
  return { known: false, progress: { ...fixture.new_avatar } };
}

function progressOf(req) {
  if (!req.state.tutorialProgress) req.state.tutorialProgress = new Map();
  const all = req.state.tutorialProgress;
  if (!all.has(req.avatarId)) {
    const { known, progress } = startOf(req);
    const at = req.app.options['begin-tutorial-at'];
    if (at) progress.tutorial_begin_flg = at;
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

module.exports = { progressOf, knownAvatar };
