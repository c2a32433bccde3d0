'use strict';
// The avatar's sent letters as "user_letter_send_history" answers them (the
// letter send's and the user download's), from the run's letter boxes of
// endpoints/letter.js; null while the avatar has sent nothing this run.

function sentHistory(state, avatarId) {
  const box = state.letters && state.letters.boxes.get(String(avatarId));
  if (!box) return null;
  const history = {};
  for (const [key, entry] of box.sent) history[String(key)] = { ...entry };
  return history;
}

module.exports = { sentHistory };
