'use strict';
// "test/": endpoints for tests only; the game never calls them.
//
// "test/echo.php" answers the success code, the received parameters as
// "params" and the query (the forced-download version) as "query". When the
// parameters hold a map "_answer", its members are laid over the answer, so
// one request can script any answer (its own "code", a "key_palet", common
// update members, ...).

module.exports = {
  'test/echo.php': (req) => {
    const answer = req.ok({ params: req.params, query: req.query });
    const extra = req.params._answer;
    if (extra !== null && typeof extra === 'object' && !Array.isArray(extra)) {
      for (const key of Object.keys(extra)) {
        if (key === '__proto__' || key === 'constructor' || key === 'prototype') continue;
        answer[key] = extra[key];
      }
    }
    return answer;
  },
};
