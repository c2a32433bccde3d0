'use strict';
// "gacha/": the gacha top's start request and the draw (lib/gachas.js).
// - download_gacha_start needs "chk", a map of the client's check strings:
//   each offered gacha ("gacha" + id), the cautions ("gacha_common") and the
//   exchange line-up ("recycle_trade") whose string matches answers
//   {"chk_ok": 1} (a gacha with its "gacha_id"), anything else in full with
//   its new string in "chk_data". It also answers the avatar's event chips
//   and the footer's badge data.
// - gacha_run draws once per price block check string; see lib/gachas.js.
// - download_gacha_contents answers one gacha's contents list; an event box
//   is asked for with its id's bit 30 flipped and "event_flg" 1.
// A missing or malformed parameter is BAD_REQUEST and changes nothing.

const gachas = require('../lib/gachas');
const players = require('../lib/players');

function start(req) {
  const { chk } = req.params;
  if (chk === null || typeof chk !== 'object' || Array.isArray(chk)) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_chk' });
  }
  return players.withAvatar(req, () => {
    const state = gachas.avatarState(req);
    const fixture = gachas.world(req);
    const chkData = {};
    const gachaData = {};
    fixture.gachas.forEach((gacha, position) => {
      const key = gachas.gachaKey(gacha.gacha_id);
      const version = gachas.gachaVersion(state, gacha.gacha_id);
      if (chk[key] === version) {
        gachaData[String(position)] = { gacha_id: gacha.gacha_id, chk_ok: 1 };
      } else {
        gachaData[String(position)] = gachas.gachaMap(req, state, gacha);
        chkData[key] = version;
      }
    });
    const section = (key, version, full) => {
      if (chk[key] === version) return { chk_ok: 1 };
      chkData[key] = version;
      return full;
    };
    return req.ok({
      chk_data: chkData,
      gacha_data: gachaData,
      recycle_trade_data: section('recycle_trade', gachas.tradeVersion(state), gachas.lineUp(req, state)),
      gacha_common_data: section('gacha_common', gachas.COMMON_VERSION, fixture.gacha_common),
      event_chip: gachas.chipMap(state),
      gacha_footer_data: gachas.footerData(req, state),
    });
  });
}

module.exports = {
  'gacha/download_gacha_start.php': start,
  'gacha/gacha_run.php': (req) => gachas.draw(req, false),
  'gacha/download_gacha_contents.php': gachas.contents,
};
