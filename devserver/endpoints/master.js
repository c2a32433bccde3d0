'use strict';
// "master/": one master as a value map. The client posts "master_name" and
// "pri_id" (a decimal text, "0" for the whole master).

const PRI_ID = /^(0|[1-9][0-9]{0,9})$/;

module.exports = {
  'master/download.php': (req) => {
    const name = req.params.master_name;
    const priId = req.params.pri_id;
    if (typeof name !== 'string' || name === '') return req.fail(req.codes.BAD_REQUEST, { error: 'missing_master_name' });
    if (typeof priId !== 'string' || !PRI_ID.test(priId)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_pri_id' });
    const masters = req.fixtures.json('master/masters.json');
    if (!Object.hasOwn(masters, name)) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_master' });
    let master = masters[name];
    if (priId !== '0') master = Object.hasOwn(master, priId) ? { [priId]: master[priId] } : {};
    return req.ok({ master });
  },
};
