'use strict';
// The gacha lesson of the beginning tutorial ("tutorial/gacha/"), on the
// gachas of fixtures/gacha/world.json and the avatar's gacha state of
// lib/gachas.js.
//
// "tutorial_download_gacha_start.php": sends nothing; answers every gacha in
// full as the list "gacha_data" (no check strings asked) and the cautions as
// "gacha_common_data".
//
// "tutorial_gacha_run.php": the lesson's draw, free: "gacha_id" (a decimal
// text of a gacha with a multi draw, not "0"), "multi_flg" (the integer 1),
// "check_str" (the multi draw's current check string) and
// "update_tutorial_id" (an integer 0..255, the step, which becomes the last
// finished one). As the shop's draw, the check string serves one draw: a
// resend of a used one gets the first answer and grants nothing more; one
// never handed out is refused with "relode_err". The hits land in the
// avatar's holdings (lib/holdings.js) as the shop's draws do. Answers
// "avatar_data" (as the grant left it),
// "user_guardian" (the guardians drawn: none in this world) and
// "gacha_run_result" ("event_box_flg" 0, "hit_items"). Anything missing or
// malformed is BAD_REQUEST and changes nothing.

const gachas = require('./gachas');
const holdings = require('./holdings');
const players = require('./players');
const profiles = require('./profiles');

const DECIMAL = /^\d{1,10}$/;

function start(req) {
  return players.withAvatar(req, () => {
    const state = gachas.avatarState(req);
    const fixture = gachas.world(req);
    return req.ok({
      gacha_data: fixture.gachas.map((gacha) => gachas.gachaMap(req, state, gacha)),
      gacha_common_data: fixture.gacha_common,
    });
  });
}

// progressOf: the avatar's tutorial progress map (endpoints/tutorial.js).
function run(req, progressOf) {
  const { params } = req;
  if (typeof params.gacha_id !== 'string' || !DECIMAL.test(params.gacha_id) || Number(params.gacha_id) === 0) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_gacha_id' });
  }
  if (params.multi_flg !== 1) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_multi_flg' });
  if (typeof params.check_str !== 'string' || params.check_str === '') {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_check_str' });
  }
  const step = params.update_tutorial_id;
  if (!Number.isInteger(step) || step < 0 || step > 255) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_update_tutorial_id' });
  }
  const gachaId = Number(params.gacha_id);
  const gacha = gachas.gachaOf(req, gachaId);
  if (!gacha || gacha.kind === 4 || !gacha.multi_flg || !gacha.multi) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_gacha' });
  }
  return players.withAvatar(req, (player) => {
    const state = gachas.avatarState(req);
    if (state.answered.has(params.check_str)) return state.answered.get(params.check_str);
    if (params.check_str !== state.blocks.get(gachaId).multi) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'stale_check_str', relode_err: true });
    }
    const serial = gachas.nextSerial(state);
    const hits = gachas.drawHits(state, gacha, gacha.multi.gacha_num);
    state.blocks.get(gachaId).multi = `g${gachaId}-multi-${serial}`;
    state.versions.set(gachaId, state.versions.get(gachaId) + 1);
    holdings.grant(req, `tutorial_gacha/${gachaId}`, serial, hits);
    progressOf(req).tutorial_begin_flg = step;
    const answer = req.ok({
      avatar_data: profiles.avatarData(req, player, req.avatarId),
      user_guardian: {},
      gacha_run_result: {
        event_box_flg: 0,
        hit_items: Object.fromEntries(hits.map((hit, i) => [String(i), hit])),
      },
    });
    state.answered.set(params.check_str, answer);
    return answer;
  });
}

module.exports = { start, run };
