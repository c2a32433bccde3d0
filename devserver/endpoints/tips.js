'use strict';
// "tips/": the loading tips. The client posts "kind" (an integer) and
// "view_data" (a map from info id to its view flag: 0 or missing never
// counted, 1 seen once, 2 more often). The answer's "tips_data_new" holds up
// to per_answer tips of the kind from fixtures/tips/tips.json ("0", "1",
// ...), those not seen yet first, then those seen least; when every tip of
// the kind has been seen, "tips_data_reset" is the kind (the client then
// lowers its view flags), else 0. A missing or malformed member, or an
// unknown kind, answers BAD_REQUEST.

function isMap(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

module.exports = {
  'tips/tips_data_download.php': (req) => {
    const { kind, view_data: viewData } = req.params;
    const fixture = req.fixtures.json('tips/tips.json');
    if (!Number.isInteger(kind) || !isMap(viewData) || !Object.hasOwn(fixture.kinds, String(kind))) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'kind and view_data expected' });
    }
    const seen = (tip) => {
      const flag = Number(viewData[String(tip.info_id)]);
      return Number.isFinite(flag) ? flag : 0;
    };
    const tips = fixture.kinds[String(kind)];
    const chosen = tips.map((tip, order) => ({ tip, order }))
      .sort((a, b) => seen(a.tip) - seen(b.tip) || a.order - b.order)
      .slice(0, fixture.per_answer);
    const tipsDataNew = {};
    chosen.forEach(({ tip }, n) => {
      tipsDataNew[String(n)] = { title: tip.title, message: tip.message, img_id: tip.img_id, info_id: tip.info_id, kind };
    });
    const allSeen = tips.every((tip) => seen(tip) > 0);
    return req.ok({ tips_data_new: tipsDataNew, tips_data_reset: allSeen ? kind : 0 });
  },
};
