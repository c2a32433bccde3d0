'use strict';
// "client_database/": the table synchronisation. check_table answers the
// version tag and reset tag of every table of the world; get_table answers
// the SQL text of the tables named in "table_list" (names joined with ",").
// The tables live in the server's state, first copied from the fixture
// "client_database/tables.json".

const NAME = /^[A-Za-z0-9_]+$/;

function tables(req) {
  if (!req.state.clientDatabase) req.state.clientDatabase = req.fixtures.json('client_database/tables.json');
  return req.state.clientDatabase;
}

module.exports = {
  'client_database/check_table.php': (req) => {
    const fileCheckSecond = {};
    for (const [name, table] of Object.entries(tables(req))) {
      fileCheckSecond[name] = { update_key: table.update_key, reset_key: table.reset_key };
    }
    return req.ok({ file_check_second: fileCheckSecond });
  },
  'client_database/get_table.php': (req) => {
    const list = req.params.table_list;
    if (typeof list !== 'string' || list === '') return req.fail(req.codes.BAD_REQUEST, { error: 'missing_table_list' });
    const names = list.split(',');
    const world = tables(req);
    if (!names.every((n) => NAME.test(n) && Object.hasOwn(world, n))) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_table' });
    }
    const tableData = {};
    for (const name of names) tableData[name] = world[name].sql;
    return req.ok({ table_data: tableData });
  },
};
